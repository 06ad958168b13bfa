// Pedestals and their cards: the card's 3 s after the player leaves, one card drawn at a time,
// a pedestal with both a weapon and a bow, and pedestals or stands with nothing to offer.
#include <gtest/gtest.h>

#include <cmath>

#include "LootFixture.h"
#include "engine/ui/UIText.h"
#include "loot/ShopEquip.h"

namespace uc {
namespace {

using test::LootWorld;

// Writes both fields on every call, with an empty reference for null, because the template keeps
// what the last call put in it. The pedestal has run no frame yet when it is returned.
DisplayEquip& PlacePedestal(LootWorld& w, Vec3 at, const Weapon* weapon, const Bow* bow) {
  Template& t = w.tw.engine().Templates().GetMutable("loot/display_weapon");
  auto* d = t.Root().GetComponent<DisplayEquip>();
  d->weapon = weapon ? RecordRef<Weapon>{weapon, "weapons/x"} : RecordRef<Weapon>{};
  d->bow = bow ? RecordRef<Bow>{bow, "bows/x"} : RecordRef<Bow>{};
  Entity* e = w.tw.world().Spawn(t, at);
  return *e->GetComponent<DisplayEquip>();
}

void MovePlayer(LootWorld& w, Vec3 to) {
  w.Player().SetPosition(to);
  // Without this the player would carry falling or walking speed into the new place.
  w.Player().GetComponent<RigidBody2D>()->SetVelocity({0, 0});
}

TEST(PedestalTest, TheCardStaysThreeSecondsAfterThePlayerLeavesAndReturnsAtOnce) {
  LootWorld w;
  w.Load();
  DisplayEquip& p = PlacePedestal(w, {6, 0.5f}, w.WeaponWithID(4), nullptr);
  w.tw.Seconds(1);
  EXPECT_FALSE(p.UI->ActiveSelf());
  MovePlayer(w, {6, 0.7f});
  w.tw.Frames(3);
  EXPECT_TRUE(p.UI->ActiveSelf());
  EXPECT_EQ(p.nameText->text, w.WeaponWithID(4)->name);
  // Literal figures of the shipped weapon 4, which pin the text format as well; a change to that
  // record has to be followed here.
  EXPECT_EQ(p.damageText->text, "18");
  EXPECT_EQ(p.speedText->text, "0.45");

  MovePlayer(w, {-8, 0.7f});
  // With the 0.4 s below this makes 3.2 s, so the two checks close in on the 3 s limit from both
  // sides.
  w.tw.Seconds(2.8f);
  EXPECT_TRUE(p.UI->ActiveSelf()) << "still up 2.8 s after leaving";
  w.tw.Seconds(0.4f);
  EXPECT_FALSE(p.UI->ActiveSelf()) << "down 3.2 s after leaving";
  MovePlayer(w, {6, 0.7f});
  w.tw.Frames(3);
  EXPECT_TRUE(p.UI->ActiveSelf());
}

TEST(PedestalTest, OfSeveralCardsOnlyTheNearestIsDrawnAndTheKeyTakesIt) {
  LootWorld w;
  w.Load();
  DisplayEquip& near = PlacePedestal(w, {5.4f, 0.5f}, w.WeaponWithID(3), nullptr);
  DisplayEquip& far = PlacePedestal(w, {6.6f, 0.5f}, w.WeaponWithID(8), nullptr);
  w.tw.Seconds(1.5f);  // both have hopped and settled
  // Read after the hop rather than taken from the spawn points, as the pedestals may have shifted.
  const float nearX = near.GetEntity().Position().x, farX = far.GetEntity().Position().x;
  // Half a unit from the near pedestal, on the side away from the far one. With the two at 5.4 and
  // 6.6 the player stands at 4.9, 0.5 from one and 1.7 from the other.
  MovePlayer(w, {nearX + (nearX < farX ? -0.5f : 0.5f), 0.7f});
  w.tw.Frames(3);
  DisplayEquip& closer =
      std::fabs(nearX - w.Player().Position().x) < std::fabs(farX - w.Player().Position().x) ? near : far;
  DisplayEquip& other = &closer == &near ? far : near;
  EXPECT_TRUE(closer.UI->ActiveSelf());
  EXPECT_FALSE(other.UI->ActiveSelf());
  // Read before the key, which uses the pedestal up.
  const float taken = closer.weapon->ID;
  w.tw.Tap("E");
  w.tw.Frames(1);
  EXPECT_EQ(w.inventory->weapon->ID, taken);
  EXPECT_TRUE(other.weapon) << "the other pedestal is untouched";
  EXPECT_FALSE(other.GetEntity().IsDestroying());
}

TEST(PedestalTest, APedestalWithBothShowsTheBowAndEquipsBoth) {
  LootWorld w;
  w.Load();
  DisplayEquip& p = PlacePedestal(w, {6, 0.5f}, w.WeaponWithID(2), w.BowWithID(5));
  w.tw.Frames(3);
  EXPECT_EQ(p.nameText->text, w.BowWithID(5)->name);
  EXPECT_EQ(p.GetEntity().Find("Item")->GetComponent<SpriteRenderer>()->sprite, w.BowWithID(5)->artwork);
  p.Equip();
  EXPECT_EQ(w.inventory->weapon->ID, 2);
  EXPECT_EQ(w.inventory->bow->ID, 5);
}

TEST(PedestalTest, NothingToOfferRemovesItself) {
  LogCapture quiet;
  LootWorld w;
  w.Load();
  DisplayEquip& empty = PlacePedestal(w, {6, 0.5f}, nullptr, nullptr);
  // A stand whose tables are empty draws nothing and goes at its first physics step.
  w.randomizer->lootTableW.clear();
  // One table left filled could still give the stand a ware.
  w.randomizer->lootTableB.clear();
  Entity* stand = w.tw.world().Spawn(w.tw.engine().Templates().Get("loot/shop_stand"), {8, 0.5f});
  // Handles are taken while both entities exist. After the frames below, empty and stand refer to
  // removed entities, and only the handles can still be asked.
  const EntityRef pedestalRef = empty.GetEntity().Handle(), standRef = stand->Handle();
  w.tw.Frames(3);
  EXPECT_FALSE(pedestalRef.Get());
  EXPECT_FALSE(standRef.Get());
}

}  // namespace
}  // namespace uc
