// Arrows and enemy missiles: the side they leave toward for both facings, what an arrow takes
// from the player's figures, the tags they pass through, and their five-second life.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "enemies/Bullet.h"
#include "enemies/Projectile.h"
#include "enemies/TrainingDummy.h"
#include "player/PlayerAttack.h"

namespace uc {
namespace {

// Shoots arrows and missiles from their templates into a small seeded world, steps it by frames,
// and reads the outcome from positions, the dummy's counters and the names of the entities left.
// An arrow takes its damage and look from the attack figures, so the tests about hits and impacts
// call Figures before Arrow. The table tests share one world over their cases: leftovers are
// destroyed and one frame is run before the next case, or the next count by name would include
// them.
struct MissileTest : ::testing::Test {
  MissileTest() { tw.Spawn({{"base", "template:menus/audio_manager"}}); }
  /// A stand-in for the player's attack figures (the arrow reads them when it is shot).
  PlayerAttack& Figures(float bowDamage, bool fire, bool poison) {
    Entity& e = tw.Create("Attack");
    auto* a = e.AddComponent<PlayerAttack>();
    // Switched off, the component just holds figures set by hand; the returned reference lets a
    // test change them between shots.
    a->SetEnabled(false);
    a->bowDamage = bowDamage;
    a->fireDmg = fire;
    a->poisonDmg = poison;
    return *a;
  }
  Entity& Arrow(Vec2 at, Quat facing) {
    // As the bow shoots it: the shooter's facing, then the bow's quarter turn.
    return *tw.world().Spawn(tw.engine().Templates().Get("enemies/arrow"), {at.x, at.y},
                             facing * Quat::Euler(1, 1, -90));
  }
  /// A plain trigger box with a tag, for the pass-through rules.
  Entity& Marker(const std::string& tag, Vec2 at) {
    Entity& e = tw.Create(tag, {at.x, at.y});
    e.tag = tag;
    // At x = 3 the box covers x from 2.75 to 3.25 and 1.5 up and down from its centre, so an arrow
    // at height 0 and a missile at 0.3 both meet it.
    auto* c = e.AddComponent<BoxCollider2D>();
    c->isTrigger = true;
    c->SetSize({0.5f, 3});
    return e;
  }
  int Count(const std::string& name) {
    // An entity marked for destruction can still be in the world's list, so it is left out of the
    // count.
    int n = 0;
    for (const Entity* e : tw.world().Entities())
      if (e->name == name && !e->IsDestroying()) ++n;
    return n;
  }
  test::TestWorld tw{5};
};

const Quat kRight = Quat::Identity();
const Quat kLeft = Quat::Euler(0, 180, 0);
// The same half turn written with the other sign: a facing must not depend on it.
const Quat kLeftNegated = Quat{-kLeft.x, -kLeft.y, -kLeft.z, -kLeft.w};

TEST_F(MissileTest, BothKindsLeaveTowardTheSideTheirShooterFaces) {
  struct Case {
    const char* name;
    Quat facing;
    // Multiplying by the side lets one comparison serve both directions: an arrow shot left that
    // stands at x = -8 gives 8, which is above 5, while one gone wrong to x = 8 gives -8 and
    // fails.
    float side;
  };
  const Case cases[] = {{"right", kRight, 1}, {"left", kLeft, -1}, {"left, negated", kLeftNegated, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Entity& arrow = Arrow({0, 10}, c.facing);
    Entity& missile = *tw.world().Spawn(tw.engine().Templates().Get("enemies/missile"), {0, 20}, c.facing);
    tw.Frames(30);
    EXPECT_GT(arrow.Position().x * c.side, 5) << "the arrow flies along the facing";
    EXPECT_GT(missile.Position().x * c.side, 3) << "the missile flies along the facing";
    EXPECT_GT(arrow.GetComponent<RigidBody2D>()->Velocity().x * c.side, 0);
    tw.world().Destroy(arrow);
    tw.world().Destroy(missile);
    tw.Frames(1);
  }
}

TEST_F(MissileTest, AnArrowTakesItsLookAndDamageWhenShotAndHurtsWithPlainDamageOnly) {
  struct Case {
    const char* name;
    bool fire, poison;
    const char* look;
  };
  const Case cases[] = {{"plain", false, false, "items/arrow"},
                        {"fire", true, false, "items/arrow_fire"},
                        {"poison", false, true, "items/arrow_poison"},
                        {"both: the fire look", true, true, "items/arrow_fire"}};
  PlayerAttack& figures = Figures(7, false, false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous case left 100 and a flipped fire flag behind, so the figures are set again
    // before the next shot.
    figures.bowDamage = 7;
    figures.fireDmg = c.fire;
    figures.poisonDmg = c.poison;
    Entity& dummy = tw.Spawn({{"base", "template:enemies/training_dummy"}}, {4, -0.75f});
    Entity& arrow = Arrow({0, 0}, kRight);
    // In this frame the arrow starts and takes its figures; the changes below must come after it,
    // since the test is whether they still count.
    tw.Frames(1);
    figures.bowDamage = 100;  // later changes do not reach an arrow in flight
    figures.fireDmg = !c.fire;
    EXPECT_EQ(arrow.GetComponent<SpriteRenderer>()->sprite->name, c.look);
    tw.Frames(60);
    auto* d = dummy.GetComponent<TrainingDummy>();
    EXPECT_EQ(d->hits, 1) << "one arrow, one hit";
    EXPECT_EQ(d->damageTaken, 7) << "the element only changes the look";
    EXPECT_EQ(d->fireHits + d->poisonHits, 0);
    EXPECT_EQ(Count("Arrow"), 0) << "it broke on its target";
    tw.world().Destroy(dummy);
    tw.Frames(1);
  }
}

TEST_F(MissileTest, WhatEachKindPassesThroughAndWhatBreaksIt) {
  struct Case {
    const char* tag;
    bool arrowPasses, missilePasses;
  };
  const Case cases[] = {{"EditorOnly", true, true}, {"Finish", true, true}, {"Player", true, false},
                        {"UI", true, true},         {"Web", false, true},   {"Enemy", false, true},
                        {"Untagged", false, false}, {"Tile", false, false}};
  Figures(5, false, false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    Entity& marker = Marker(c.tag, {3, 0});
    Entity& arrow = Arrow({0, 0}, kRight);
    Entity& missile = *tw.world().Spawn(tw.engine().Templates().Get("enemies/missile"), {0, 0.3f}, kRight);
    tw.Frames(40);
    // Passing means still whole and beyond the marker's centre, so a missile that merely survives
    // but stops short does not count.
    EXPECT_EQ(!arrow.IsDestroying() && arrow.Position().x > 3, c.arrowPasses);
    EXPECT_EQ(!missile.IsDestroying() && missile.Position().x > 3, c.missilePasses);
    // A break leaves one impact: Web stops just the arrow, which gives 1, Untagged stops both,
    // which gives 2, and UI stops neither, which gives 0.
    const int impacts = Count("ArrowImpact") + Count("MissileImpact");
    EXPECT_EQ(impacts, (c.arrowPasses ? 0 : 1) + (c.missilePasses ? 0 : 1)) << "an impact where each broke";
    for (Entity* e : tw.world().Entities())
      if (e != &marker &&
          (e->name.find("Impact") != std::string::npos || e->name == "Arrow" || e->name == "Missile"))
        tw.world().Destroy(*e);
    tw.world().Destroy(marker);
    tw.Frames(1);
  }
}

TEST_F(MissileTest, AMissThatTouchesNothingIsGoneAfterFiveSecondsWithoutAnImpact) {
  Figures(5, false, false);
  // Without gravity the two fly level and apart, one right and one left, so time alone can end
  // them.
  tw.world().Physics().SetGravity({0, 0});
  Entity& arrow = Arrow({0, 0}, kRight);
  Entity& missile = *tw.world().Spawn(tw.engine().Templates().Get("enemies/missile"), {0, 2}, kLeft);
  // Handles are kept because plain references would dangle once the entities are gone; Get then
  // gives null.
  EntityRef a = arrow.Handle(), m = missile.Handle();
  // Steps of 4.9 s and then 0.2 s put the two checks at 4.9 and 5.1 s, one on either side of the
  // limit.
  tw.Seconds(4.9f);
  EXPECT_NE(a.Get(), nullptr);
  EXPECT_NE(m.Get(), nullptr);
  tw.Seconds(0.2f);
  EXPECT_EQ(a.Get(), nullptr);
  EXPECT_EQ(m.Get(), nullptr);
  EXPECT_EQ(Count("ArrowImpact") + Count("MissileImpact"), 0);
}

}  // namespace
}  // namespace uc
