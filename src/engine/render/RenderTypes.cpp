/*
 * Enters the presentation components into the one shared TypeRegistry, each under a name string
 * equal to its class name.
 */
#include "engine/TypeRegistry.h"
#include "engine/render/Camera2D.h"
#include "engine/render/Light2D.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UIText.h"

namespace uc {

/// The presentation components: camera, lights, particles and the screen-space UI.
void RegisterRenderTypes() {
  auto& r = TypeRegistry::Instance();
  r.Register<Camera2D>("Camera2D");
  r.Register<Light2D>("Light2D");
  r.Register<ParticleEmitter>("ParticleEmitter");
  r.Register<UIRect>("UIRect");
  r.Register<UIImage>("UIImage");
  r.Register<UISlider>("UISlider");
  r.Register<UIText>("UIText");
  r.Register<UIButton>("UIButton");
  // TouchControls has no include named after it here; its declaration arrives through one of the
  // engine headers above.
  r.Register<TouchControls>("TouchControls");
}

}  // namespace uc
