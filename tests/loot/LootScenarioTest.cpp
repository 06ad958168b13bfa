// A player with nothing but the controls: walks to a chest, opens it with the action key, takes
// the weapon off its pedestal by touching the card's equip control, walks out through the
// exit, and the next stage starts with that weapon in hand.
#include <gtest/gtest.h>

#include "LootFixture.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISystem.h"
#include "loot/Chest.h"
#include "loot/ShopEquip.h"
#include "run/Exit.h"

namespace uc {
namespace {

constexpr float kScreenW = 480, kScreenH = 270;

// A finger's tap at the middle of a control, through the same UI input the window feeds.
void TouchControl(test::TestWorld& tw, Entity& control) {
  const ScreenRect r = control.GetComponent<UIRect>()->ComputeRect(kScreenW, kScreenH);
  UISystem& ui = tw.engine().Pointers().UI();
  ui.PointerDown(tw.world(), 7, r.Center(), kScreenW, kScreenH);
  ui.PointerUp(tw.world(), 7, r.Center(), kScreenW, kScreenH);
  tw.Frames(1);
}

// Holds a direction until `done` holds or `seconds` have passed.
template <class F>
bool WalkUntil(test::TestWorld& tw, const char* control, F done, float seconds = 4) {
  tw.Hold(control, true);
  bool ok = false;
  for (int i = 0; i < seconds * 60 && !(ok = done()); ++i) tw.Frames(1);
  tw.Hold(control, false);
  tw.Frames(10);
  return ok;
}

TEST(LootScenarioTest, FromAChestToTheNextStageWithItsWeapon) {
  const Json chestAndExit = {{{"name", "Chest"}, {"base", "template:loot/chest"}, {"position", {4, 0.5}}},
                             {{"name", "Exit"}, {"base", "template:run/exit"}, {"position", {-5, 1.6}}}};
  // The chest's weapon draw goes ahead 21 times in 101: play seeds until one chest has a weapon.
  for (uint64_t seed = 1; seed <= 60; ++seed) {
    SCOPED_TRACE(seed);
    LogCapture quiet;
    test::LootWorld w(seed);
    w.Load(chestAndExit);
    w.tw.Seconds(0.5f);
    Chest& chest = *w.tw.world().FindByType<Chest>();
    ASSERT_TRUE(WalkUntil(w.tw, "Horizontal+", [&] { return chest.chestUI->ActiveSelf(); }))
        << "the chest's prompt shows when the player comes near";
    w.tw.Tap("E");
    w.tw.Seconds(1.5f);
    ASSERT_FALSE(chest.chestUI->ActiveSelf()) << "an open chest hides its prompt";
    auto pedestals = w.All<DisplayEquip>();
    if (pedestals.empty() || !pedestals[0]->weapon) continue;

    DisplayEquip& pedestal = *pedestals[0];
    const float found = pedestal.weapon->ID;
    ASSERT_NE(found, w.inventory->weapon->ID);
    ASSERT_TRUE(pedestal.UI->ActiveSelf()) << "the card is up while the player stands by";
    TouchControl(w.tw, *pedestal.UI->Find("EquipButton"));
    ASSERT_EQ(w.inventory->weapon->ID, found);
    ASSERT_EQ(w.stats->weaponID, found);

    Exit& exit = *w.tw.world().FindByType<Exit>();
    ASSERT_TRUE(WalkUntil(
        w.tw, "Horizontal-", [&] { return exit.openUI->ActiveSelf(); }, 6))
        << "the exit's prompt shows at the door";
    TouchControl(w.tw, *exit.openUI);
    for (int i = 0; i < 60 && w.tw.world().SceneIndex() != 2; ++i) w.tw.Frames(1);
    ASSERT_EQ(w.tw.world().SceneIndex(), 2);

    // The next stage places its player at 0.05 s and equips it from the save.
    w.tw.Seconds(0.5f);
    Inventory* next = w.tw.world().FindByType<Inventory>();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->weapon->ID, found);
    EXPECT_EQ(w.tw.world().FindByType<PlayerStats>()->weaponID, found);
    return;
  }
  FAIL() << "no chest in 60 gave a weapon";
}

// A stand sells by its card's buy control: refused while the player is a coin short, sold once
// the player has enough, and the ware lies on a pedestal that the action key then equips.
TEST(LootScenarioTest, BuyingAtAStandWithTooFewCoinsAndWithEnough) {
  LogCapture quiet;
  test::LootWorld w(4);
  w.Load({{{"name", "Stand"}, {"base", "template:loot/shop_stand"}, {"position", {4, 0.5}}}});
  w.tw.Seconds(0.5f);
  ShopEquip& stand = *w.tw.world().FindByType<ShopEquip>();
  ASSERT_TRUE(stand.weapon || stand.bow) << "the stand drew its ware";
  const bool sellsWeapon = static_cast<bool>(stand.weapon);
  const float wareID = sellsWeapon ? stand.weapon->ID : stand.bow->ID;
  ASSERT_NE(wareID, sellsWeapon ? w.inventory->weapon->ID : w.inventory->bow->ID)
      << "a ware the player lacks";
  ASSERT_TRUE(WalkUntil(w.tw, "Horizontal+", [&] { return stand.UI->ActiveSelf(); }))
      << "the stand's card shows when the player comes near";
  Entity& buy = *stand.UI->Find("BuyButton");
  ASSERT_GT(stand.price, 1);
  w.stats->coinAmmout = stand.price - 1;
  TouchControl(w.tw, buy);
  w.tw.Frames(2);
  EXPECT_EQ(w.stats->coinAmmout, stand.price - 1) << "a coin short: nothing is taken";
  EXPECT_TRUE(w.All<DisplayEquip>().empty());
  ASSERT_FALSE(stand.GetEntity().IsDestroying());

  const int price = stand.price;
  w.tw.Tap("C");  // the debug key: 100 coins to the run
  const int coins = w.stats->coinAmmout;
  ASSERT_GE(coins, price);
  TouchControl(w.tw, buy);
  w.tw.Seconds(1.0f);
  EXPECT_EQ(w.stats->coinAmmout, coins - price);
  auto pedestals = w.All<DisplayEquip>();
  ASSERT_EQ(pedestals.size(), 1u) << "the ware lies on a pedestal";
  w.tw.Tap("E");
  w.tw.Frames(2);
  EXPECT_EQ(sellsWeapon ? w.inventory->weapon->ID : w.inventory->bow->ID, wareID) << "and the key equips it";
}

}  // namespace
}  // namespace uc
