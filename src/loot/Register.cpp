/*
 * Enters the loot behaviours in the one shared TypeRegistry, each under its class name as text;
 * RegisterLoot has to run before anything looks one of them up by name.
 */
#include "engine/TypeRegistry.h"
#include "loot/Chest.h"
#include "loot/Coin.h"
#include "loot/CoinDispencer.h"
#include "loot/DisplayEquip.h"
#include "loot/DisplayItem.h"
#include "loot/Randomizer.h"
#include "loot/ShopEquip.h"

namespace uc {

void RegisterLoot() {
  auto& r = TypeRegistry::Instance();
  r.Register<Randomizer>("Randomizer");
  r.Register<Coin>("Coin");
  r.Register<CoinDispencer>("CoinDispencer");
  r.Register<DisplayEquip>("DisplayEquip");
  r.Register<DisplayItem>("DisplayItem");
  r.Register<Chest>("Chest");
  r.Register<ShopEquip>("ShopEquip");
}

}  // namespace uc
