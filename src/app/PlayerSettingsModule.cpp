// The player's settings reach the engine before the first scene: volumes, touch controls and
// the picture as the settings panel last left them.
#include "app/AppHooks.h"
#include "engine/Engine.h"
#include "menus/PlayerSettings.h"

namespace uc {

void InstallPlayerSettings() {
  AppHooks::Instance().setup.push_back(
      [](Engine& engine, const AppOptions&) { PlayerSettings::Read(engine.Settings()).Apply(engine); });
}

}  // namespace uc
