#include "engine/TypeRegistry.h"
#include "menus/AdMobScript.h"
#include "menus/AudioManager.h"
#include "menus/CueCaller.h"

namespace uc {

void RegisterMenus() {
  auto& r = TypeRegistry::Instance();
  r.Register<AudioManager>("AudioManager");
  r.Register<CueCaller>("CueCaller");
  r.Register<AdMobScript>("AdMobScript");
}

}  // namespace uc
