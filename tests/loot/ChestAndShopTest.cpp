// Chests (the five draws and what they spawn, the "r" key) and shop stands (the price check).
#include <gtest/gtest.h>

#include "LootFixture.h"
#include "engine/anim/Animator.h"
#include "loot/Chest.h"
#include "loot/Coin.h"
#include "loot/CoinDispencer.h"
#include "loot/DisplayItem.h"
#include "loot/ShopEquip.h"

namespace uc {
namespace {

using test::LootWorld;

// Runs one frame after the spawn, so a caller gets a chest that has been through its first update.
// The reference lasts only as long as the chest entity.
Chest& PlaceChest(LootWorld& w, Vec3 at) {
  Entity* e = w.tw.world().Spawn(w.tw.engine().Templates().Get("loot/chest"), at);
  w.tw.Frames(1);
  return *e->GetComponent<Chest>();
}

TEST(ChestTest, OpeningSpawnsExactlyWhatTheFiveDrawsGave) {
  int weapons = 0, bows = 0, items = 0;
  for (uint64_t seed = 1; seed <= 200; ++seed) {
    SCOPED_TRACE(seed);
    LogCapture quiet;
    LootWorld w(seed);
    w.Load();
    Chest& chest = PlaceChest(w, {8, 0});
    chest.OpenChest();
    // No frame runs between the opening and these reads, so the randomizer still holds this
    // chest's results and the pedestals have not moved.
    const Randomizer& r = *w.randomizer;
    auto equips = w.All<DisplayEquip>();
    const size_t expected = (r.resultWeapon ? 1u : 0u) + (r.resultBow ? 1u : 0u);
    ASSERT_EQ(equips.size(), expected);
    for (DisplayEquip* d : equips) {
      EXPECT_TRUE(d->weapon ? d->weapon == r.resultWeapon : d->bow == r.resultBow);
      EXPECT_EQ(d->GetEntity().Position().x, 8);
    }
    auto consumables = w.All<DisplayItem>();
    ASSERT_EQ(consumables.size(), r.resultConsu ? 1u : 0u);
    if (r.resultConsu) {
      EXPECT_EQ(consumables[0]->consumable, r.resultConsu);
    }
    // Gold has a chance of 100 from a table that is never empty: every chest pays out.
    EXPECT_EQ(w.All<CoinDispencer>().size(), 1u);
    EXPECT_EQ(chest.coinD, r.resultGold);
    weapons += r.resultWeapon ? 1 : 0;
    bows += r.resultBow ? 1 : 0;
    items += r.resultConsu ? 1 : 0;
  }
  // 21, 16 and 51 in 101 chests go ahead.
  EXPECT_NEAR(weapons / 200.0, 21 / 101.0, 0.07);
  // 16/101 is about 0.158, so 18 to 45 bows in the 200 chests pass. The seeds are fixed, which
  // makes the outcome repeatable.
  EXPECT_NEAR(bows / 200.0, 16 / 101.0, 0.07);
  EXPECT_NEAR(items / 200.0, 51 / 101.0, 0.09);
}

TEST(ChestTest, AnOpenChestGivesNothingMoreUntilTheResetKey) {
  LogCapture quiet;
  LootWorld w(3);
  w.Load();
  Chest& chest = PlaceChest(w, {8, 0});
  chest.OpenChest();
  w.tw.Frames(1);
  // The first burst is counted again in the last check, so it has to be still alive there. Keep
  // the frames between the two counts few.
  const size_t bursts = w.All<CoinDispencer>().size();
  chest.OpenChest();
  w.tw.Frames(1);
  EXPECT_EQ(w.All<CoinDispencer>().size(), bursts);
  Animator* look = chest.GetEntity().GetComponentInChildren<Animator>();
  EXPECT_TRUE(look->GetBool("isOpen"));

  w.tw.Tap("R");
  EXPECT_FALSE(look->GetBool("isOpen"));
  chest.OpenChest();
  w.tw.Frames(1);
  EXPECT_EQ(w.All<CoinDispencer>().size(), bursts + 1);
}

TEST(CoinDispencerTest, SpawnsItsCoinsWithinASecondAndThenGoes) {
  for (int n : {0, 3}) {
    SCOPED_TRACE(n);
    LogCapture quiet;
    LootWorld w(9);
    w.Load();
    Template& t = w.tw.engine().Templates().GetMutable("loot/coin_burst");
    // Equal bounds pin the number of coins. The template is edited before the spawn, and each
    // round builds a new world, so the edit does not reach the next one.
    t.Root().GetComponent<CoinDispencer>()->min = n;
    t.Root().GetComponent<CoinDispencer>()->max = n;
    Entity* burst = w.tw.world().Spawn(t, {10, 3});
    w.tw.Seconds(0.15f);
    EXPECT_EQ(w.All<Coin>().size(), 0u);
    // 1.25 s in total since the spawn. At x = 10 the coins appear far from the player near x = 0,
    // who could otherwise collect them before the count.
    w.tw.Seconds(1.1f);
    EXPECT_EQ(w.All<Coin>().size(), static_cast<size_t>(n));
    const EntityRef handle = burst->Handle();
    w.tw.Seconds(4);
    EXPECT_FALSE(handle.Get());
  }
}

TEST(ShopEquipTest, ABuyNeedsTheWholePriceAndLeavesTheWareOnAPedestal) {
  struct Case {
    float price;
    int coins;
    bool sold;
    int left;
  } cases[] = {{30, 30, true, 0}, {30, 29, false, 29}, {12.7f, 12, true, 0}, {12.7f, 11, false, 11}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.price) + " with " + std::to_string(c.coins));
    LogCapture quiet;
    LootWorld w(2);
    w.Load();
    Weapon ware;
    ware.name = "Test Blade";
    ware.ID = 2;
    ware.price = c.price;
    Entity* e = w.tw.world().Spawn(w.tw.engine().Templates().Get("loot/shop_stand"), {6, 0});
    w.tw.Frames(1);
    ShopEquip& shop = *e->GetComponent<ShopEquip>();
    // Replaces whatever the stand drew and clears the bow, so the weapon is the sole ware. The
    // next two frames let the stand work out its price from it.
    shop.weapon = RecordRef<Weapon>{&ware, "test/blade"};
    shop.bow = {};
    w.tw.Frames(2);
    // The price drops its fraction: 12.7 becomes 12, so 12 coins buy and 11 do not.
    EXPECT_EQ(shop.price, static_cast<int>(c.price));
    w.stats->coinAmmout = c.coins;
    shop.Buy();
    w.tw.Frames(1);
    EXPECT_EQ(w.stats->coinAmmout, c.left);
    auto pedestals = w.All<DisplayEquip>();
    ASSERT_EQ(pedestals.size(), c.sold ? 1u : 0u);
    if (c.sold) {
      EXPECT_EQ(pedestals[0]->weapon.record, &ware);
    }
    EXPECT_EQ(e->IsDestroying() || !w.tw.world().FindByType<ShopEquip>(), c.sold);
  }
}

}  // namespace
}  // namespace uc
