// The sounds of the economy: which pickups, equips and chests play a cue, and which stay quiet.
#include <gtest/gtest.h>

#include "LootFixture.h"
#include "loot/Chest.h"
#include "loot/DisplayItem.h"
#include "menus/AudioManager.h"
#include "player/PlayerAttack.h"

namespace uc {
namespace {

using test::LootWorld;

// Throws on an unknown name, so a misspelt or renamed cue fails the test instead of passing as a
// quiet one.
Sound& Cue(LootWorld& w, const std::string& name) {
  for (Sound& s : w.tw.world().FindByType<AudioManager>()->sounds)
    if (s.name == name) return s;
  throw std::runtime_error("no cue " + name);
}
bool Playing(LootWorld& w, const char* name) { return Cue(w, name).source->IsPlaying(); }
// Stops the cues, so that a true Playing afterwards means a cue started since. Sounds without a
// source are passed over.
void Silence(LootWorld& w) {
  for (Sound& s : w.tw.world().FindByType<AudioManager>()->sounds)
    if (s.source) s.source->Stop();
}

TEST(LootCueTest, EquipsAndPickupsPlayTheirCuesAndLoadsStayQuiet) {
  LootWorld w;
  w.Load();
  EXPECT_FALSE(Playing(w, "Equip Weapon")) << "the stage start equips quietly";
  EXPECT_FALSE(Playing(w, "Equip Bow"));
  w.inventory->EquipWeapon(2);
  EXPECT_TRUE(Playing(w, "Equip Weapon"));
  w.inventory->EquipBow(2);
  EXPECT_TRUE(Playing(w, "Equip Bow"));

  const Vec3 at = w.Player().Position();
  Silence(w);
  w.tw.world().Spawn(w.tw.engine().Templates().Get("loot/coin"), at);
  w.tw.Frames(3);
  EXPECT_TRUE(Playing(w, "Coin Pick"));

  Template& item = w.tw.engine().Templates().GetMutable("loot/display_item");
  // The checks after a take come about 0.35 s after the spawn (3 frames and 0.3 s), so a cue has
  // to last longer than that to be seen. The record is held by pointer and must outlive the
  // pedestal.
  auto take = [&](const Consumable& c) {
    Silence(w);
    item.Root().GetComponent<DisplayItem>()->consumable = RecordRef<Consumable>{&c, "test/c"};
    w.tw.world().Spawn(item, at);
    w.tw.Frames(3);
    w.tw.Seconds(0.3f);  // past the pickup cool-down, and the pedestal's own drop sound
  };
  Consumable armour;
  armour.armorModfier = 10;
  Consumable fire;
  fire.fireAttack = true;
  Consumable poison;
  poison.poisonAttack = true;
  take(armour);
  EXPECT_TRUE(Playing(w, "Equip"));
  take(fire);
  EXPECT_TRUE(Playing(w, "Fire Sword")) << "the first fire plays";
  take(fire);
  EXPECT_FALSE(Playing(w, "Fire Sword")) << "a renewal is quiet";
  take(poison);
  // Shows that the poison was really picked up; without this the two quiet checks would also pass
  // on a missed pickup.
  EXPECT_TRUE(w.Player().GetComponent<PlayerAttack>()->poisonDmg);
  EXPECT_FALSE(Playing(w, "Equip"));
  EXPECT_FALSE(Playing(w, "Fire Sword"));
}

TEST(LootCueTest, EveryOpeningPlaysTheChestCue) {
  LogCapture quiet;
  LootWorld w;
  w.Load();
  Entity* e = w.tw.world().Spawn(w.tw.engine().Templates().Get("loot/chest"), {8, 0.5f});
  w.tw.Frames(1);
  Chest& chest = *e->GetComponent<Chest>();
  // No reset key is tapped between the rounds, so the second one opens a chest that is already
  // open: it gives no more loot but still sounds.
  for (int i = 0; i < 2; ++i) {
    Silence(w);
    chest.OpenChest();
    EXPECT_TRUE(Playing(w, "Chest")) << "opening " << i;
  }
}

}  // namespace
}  // namespace uc
