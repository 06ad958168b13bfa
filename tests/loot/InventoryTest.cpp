// The player's equipment: restored by identifier at every stage start, swapped without losing
// the old item, and the pickups of consumable pedestals, coins and bombs.
#include <gtest/gtest.h>

#include "LootFixture.h"
#include "engine/anim/Animator.h"
#include "loot/Coin.h"
#include "loot/DisplayItem.h"
#include "player/PlayerAttack.h"
#include "run/SaveSystem.h"

namespace uc {
namespace {

using test::LootWorld;

// ASSERT_TRUE needs a void function and on failure leaves only this helper; the calling test runs
// on. Call it before Load, since the equipment is restored at stage start.
void Save(const std::string& dir, float weaponID, float bowID) {
  PlayerData d;
  d.health = 100;
  d.weaponID = weaponID;
  d.bowID = bowID;
  ASSERT_TRUE(SaveSystem::Write(dir, d));
}

TEST(InventoryTest, EquipmentComesBackByIdentifierAtEveryStageStart) {
  LootWorld w;
  Save(w.data.Path(), 5, 4);
  w.Load();
  EXPECT_EQ(w.inventory->weapon.record, w.WeaponWithID(5));
  EXPECT_EQ(w.inventory->bow.record, w.BowWithID(4));
  EXPECT_EQ(w.inventory->lastWeapon, w.inventory->weapon);
  EXPECT_EQ(w.inventory->weaponSprite->sprite, w.WeaponWithID(5)->artwork);
  EXPECT_EQ(w.inventory->bowSprite->sprite, w.BowWithID(4)->artwork);
  EXPECT_EQ(w.Player().GetComponent<Animator>()->GetFloat("AttackSpeed"), w.WeaponWithID(5)->speed);
  // The attack figures carry the upgrade bonuses of this stage start.
  const PlayerAttack& attack = *w.Player().GetComponent<PlayerAttack>();
  EXPECT_EQ(attack.damage, w.WeaponWithID(5)->damage + w.stats->bonusDamage);
  EXPECT_EQ(attack.startTimeBtwAttack, w.WeaponWithID(5)->attackDelay);
  EXPECT_EQ(attack.bowDamage, w.BowWithID(4)->damage + w.stats->bonusBdamage);
  EXPECT_EQ(attack.startTimeBtwShoot, w.BowWithID(4)->attackDelay);

  // The next stage (a fresh scene over the same save folder) starts with what the exit saved.
  w.inventory->EquipWeapon(7);
  // EquipWeapon has already put 7 into the stats, and RunRecord carries it into the file. Without
  // this write the reload would bring back weapon 5.
  SaveSystem::Write(w.data.Path(), w.stats->RunRecord());
  // A second Load looks up stats, inventory and the rest again in the new scene. Component
  // references taken before it, such as attack, belong to the old scene and must not be used after
  // it.
  w.Load();
  EXPECT_EQ(w.stats->weaponID, 7);
  EXPECT_EQ(w.inventory->weapon.record, w.WeaponWithID(7));
  EXPECT_EQ(w.inventory->bow.record, w.BowWithID(4));
}

TEST(InventoryTest, UpgradeBonusesAreAddedToTheEquippedFigures) {
  LootWorld w;
  // Set before Load, so that the stage start finds the levels. Each level is worth 2: AttackLvl 3
  // gives 6 and BowLvl 2 gives 4.
  w.tw.engine().Settings().Set("AttackLvl", 3);
  w.tw.engine().Settings().Set("BowLvl", 2);
  Save(w.data.Path(), 2, 3);
  w.Load();
  const PlayerAttack& attack = *w.Player().GetComponent<PlayerAttack>();
  EXPECT_EQ(attack.damage, w.WeaponWithID(2)->damage + 6);
  EXPECT_EQ(attack.bowDamage, w.BowWithID(3)->damage + 4);
  w.inventory->EquipWeapon(8);
  // The bonus goes on top of the new weapon's own damage; it does not pile up over a swap.
  EXPECT_EQ(attack.damage, w.WeaponWithID(8)->damage + 6);
}

TEST(InventoryTest, AnUnknownIdentifierKeepsTheStarterAndSaysSo) {
  LootWorld w;
  Save(w.data.Path(), 99, 42);
  // Opened before Load, because the lines are logged while the stage starts.
  LogCapture log;
  w.Load();
  EXPECT_TRUE(log.Contains("No Weapon"));
  EXPECT_TRUE(log.Contains("No Item"));
  EXPECT_EQ(w.inventory->weapon.record, w.WeaponWithID(1));
  EXPECT_EQ(w.inventory->bow.record, w.BowWithID(1));
  // The stored identifiers follow what is in hand, so the next save is sound again.
  EXPECT_EQ(w.stats->weaponID, 1);
  EXPECT_EQ(w.stats->bowID, 1);
}

TEST(InventoryTest, ASwapDropsTheOldItemOnAPedestalAboveThePlayer) {
  LootWorld w;
  w.Load();
  // Weapon 3 comes twice: equipping the identifier already in hand still drops a pedestal, holding
  // the same record.
  struct Case {
    const char* what;
    float id;
  } cases[] = {{"weapon", 3}, {"weapon", 3}, {"bow", 2}, {"bow", 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.what) + " " + std::to_string(c.id));
    const bool isWeapon = std::string(c.what) == "weapon";
    // Read before the swap, which replaces it. A bow pointer converts to a Weapon pointer, so one
    // variable serves both kinds.
    const Weapon* held = isWeapon ? w.inventory->weapon.record : w.inventory->bow.record;
    const Vec3 at = w.Player().Position();
    if (isWeapon)
      w.inventory->EquipWeapon(c.id);
    else
      w.inventory->EquipBow(c.id);
    auto dropped = w.All<DisplayEquip>();
    ASSERT_EQ(dropped.size(), 1u);
    DisplayEquip& p = *dropped[0];
    EXPECT_EQ(isWeapon ? static_cast<const Weapon*>(p.weapon.record) : p.bow.record, held);
    EXPECT_FALSE(isWeapon ? bool(p.bow) : bool(p.weapon));
    EXPECT_NEAR(p.GetEntity().Position().x, at.x, 1e-4);
    // No frame has run since the swap, so the pedestal is still where it was spawned, before it
    // can hop or fall.
    EXPECT_NEAR(p.GetEntity().Position().y, at.y + 1, 1e-4);
    if (isWeapon) {
      EXPECT_EQ(w.inventory->weapon.record, w.WeaponWithID(c.id));
      EXPECT_EQ(w.stats->weaponID, c.id);
    } else {
      EXPECT_EQ(w.inventory->bow.record, w.BowWithID(c.id));
      EXPECT_EQ(w.stats->bowID, c.id);
    }
    // Clears the pedestal, so that the next round finds only its own. The frame lets the removal
    // finish.
    w.tw.world().Destroy(p.GetEntity());
    w.tw.Frames(1);
  }
}

TEST(InventoryTest, TakingAPedestalEquipsItAndLeavesTheOldOneInItsPlace) {
  LootWorld w;
  w.Load();
  const Weapon* starter = w.inventory->weapon.record;
  Template& t = w.tw.engine().Templates().GetMutable("loot/display_weapon");
  t.Root().GetComponent<DisplayEquip>()->weapon =
      RecordRef<Weapon>{w.WeaponWithID(6), "weapons/knights_blade"};
  Entity* pedestal = w.tw.world().Spawn(t, w.Player().Position() + Vec3{1, 0, 0});
  w.tw.Frames(2);
  pedestal->GetComponent<DisplayEquip>()->Equip();
  w.tw.Frames(1);
  EXPECT_EQ(w.inventory->weapon.record, w.WeaponWithID(6));
  auto left = w.All<DisplayEquip>();
  // All() skips pedestals that are being destroyed, so the count of one holds even if the taken
  // one has not been fully removed.
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0]->weapon.record, starter);
}

TEST(InventoryTest, PickupsOfEachTag) {
  LootWorld w;
  w.Load();
  w.tw.Frames(5);
  const int coins = w.stats->coinAmmout;
  const int bombs = w.stats->bombAmmout;
  // Everything below spawns on this spot, where the player stands, so the pickups touch without
  // any walking.
  const Vec3 at = w.Player().Position();
  w.tw.world().Spawn(w.tw.engine().Templates().Get("loot/coin"), at);
  w.tw.world().Spawn(w.tw.engine().Templates().Get("loot/bomb_pickup"), at);
  w.tw.Frames(3);
  EXPECT_EQ(w.stats->coinAmmout, coins + 1);
  EXPECT_EQ(w.stats->bombAmmout, bombs + 1);
  EXPECT_TRUE(w.All<Coin>().empty());

  // Consumables: the first applies, a second within 0.2 s vanishes without effect.
  Template& item = w.tw.engine().Templates().GetMutable("loot/display_item");
  Consumable hurt;
  hurt.healthModfier = -10;
  hurt.armorModfier = 30;
  hurt.shieldModfier = -5;  // a negative shield or armour is ignored
  item.Root().GetComponent<DisplayItem>()->consumable = RecordRef<Consumable>{&hurt, "test/hurt"};
  const float health = w.stats->health;
  const float shield = w.stats->shield;
  w.tw.world().Spawn(item, at);
  // Both are spawned before the next frame runs. Were the second to apply as well, health would
  // fall by 20 and armour rise to 60.
  w.tw.world().Spawn(item, at);
  w.tw.Frames(3);
  EXPECT_EQ(w.stats->health, health - 10);
  EXPECT_EQ(w.stats->armor, 30);
  EXPECT_EQ(w.stats->shield, shield);
  EXPECT_TRUE(w.All<DisplayItem>().empty());
  // After the cool-down the next one applies again.
  w.tw.Seconds(0.3f);
  w.tw.world().Spawn(item, at);
  w.tw.Frames(3);
  EXPECT_EQ(w.stats->armor, 60);

  // An element: the first grants it, the next restarts its timer.
  PlayerAttack& attack = *w.Player().GetComponent<PlayerAttack>();
  Consumable fire;
  fire.fireAttack = true;
  // The reference holds a pointer to this local record, so the record has to outlive the pedestals
  // spawned with it.
  item.Root().GetComponent<DisplayItem>()->consumable = RecordRef<Consumable>{&fire, "test/fire"};
  ASSERT_FALSE(attack.fireDmg);
  w.tw.Seconds(0.3f);
  w.tw.world().Spawn(item, at);
  w.tw.Frames(3);
  EXPECT_TRUE(attack.fireDmg);
  w.tw.Seconds(2);
  const float left = attack.fireDmgTime;
  EXPECT_LT(left, attack.fireDmgMaxTime);
  w.tw.world().Spawn(item, at);
  w.tw.Frames(3);
  // About 2 s have run off the timer before the second pickup. A restart puts it back near its
  // maximum, roughly 2 s above left; 1.5 leaves room for the frames in between.
  EXPECT_GT(attack.fireDmgTime, left + 1.5f);
}

}  // namespace
}  // namespace uc
