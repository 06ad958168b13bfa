/*
 * Assigns the screenshot and window functions to their AppHooks slots, replacing whatever was
 * there.
 */
#include "app/Presentation.h"

#include "app/AppHooks.h"
#include "app/Window.h"
#include "engine/render/SoftwareCanvas.h"

namespace uc {

void InstallPresentation() {
  auto& hooks = AppHooks::Instance();
  hooks.screenshot = RenderScreenToPng;
  hooks.runWindowed = RunWindowed;
}

}  // namespace uc
