/*
 * Enters the menu behaviours in the one shared type registry, each under a string name.
 */
#include "engine/TypeRegistry.h"
#include "menus/AdMobScript.h"
#include "menus/AudioManager.h"
#include "menus/CueCaller.h"
#include "menus/EndAnimation.h"
#include "menus/Intro.h"
#include "menus/MainMenu.h"
#include "menus/SceneMusic.h"
#include "menus/SeedKey.h"
#include "menus/SeedLabel.h"
#include "menus/SeedMenu.h"
#include "menus/SettingsPanel.h"
#include "menus/TutorialRun.h"
#include "menus/TutorialSign.h"

namespace uc {

void RegisterMenus() {
  auto& r = TypeRegistry::Instance();
  // The string is separate from the C++ class name, so renaming a class leaves its registered name
  // as it was. A new behaviour needs both its include above and a line here.
  r.Register<AudioManager>("AudioManager");
  r.Register<CueCaller>("CueCaller");
  r.Register<AdMobScript>("AdMobScript");
  r.Register<EndAnimation>("EndAnimation");
  r.Register<Intro>("Intro");
  r.Register<MainMenu>("MainMenu");
  r.Register<SceneMusic>("SceneMusic");
  r.Register<SeedKey>("SeedKey");
  r.Register<SeedLabel>("SeedLabel");
  r.Register<SeedMenu>("SeedMenu");
  r.Register<SettingsPanel>("SettingsPanel");
  r.Register<TutorialRun>("TutorialRun");
  r.Register<TutorialSign>("TutorialSign");
}

}  // namespace uc
