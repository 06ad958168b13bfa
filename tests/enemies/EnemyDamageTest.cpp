// An enemy's blows and elements: resistances, the stun, the knock-back side, burning and
// poison over time, and dying (collider off, body frozen, gone 1.5 s later; not while asleep).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "EnemyFixture.h"
#include "loot/CoinDispencer.h"
#include "loot/DisplayItem.h"
#include "player/PlayerAttack.h"
#include "player/PlayerStats.h"

namespace uc {
namespace {

using test::EnemyFixture;

// One entry of a case's list of blows. It stays a plain aggregate so that the tables can write
// {Hit::Fire, 3}.
struct Hit {
  enum Kind { Plain, Fire, Poison } kind;
  float amount;
};

// Sends a plain hit through TakeDamage and the elements through ElementalDamage, which takes the
// element's name as text. Any kind that is neither Plain nor Fire goes in as poison.
void Apply(EnemyAI& ai, const Hit& h) {
  if (h.kind == Hit::Plain)
    ai.TakeDamage(h.amount);
  else
    ai.ElementalDamage(h.kind == Hit::Fire ? "Fire" : "Poison", h.amount);
}

// Every case starts from the walker's 20 health. With both elements on the sword, 20 - 5 - 3 - 3
// leaves 9; with poison resisted, 20 - 5 - 3 leaves 12. On the dying enemy the first blow takes
// all 20 and the later two must not push it below 0.
TEST(EnemyDamageTest, BlowsElementsAndResistances) {
  struct Case {
    const char* name;
    const char* resistance;
    std::vector<Hit> hits;
    float healthAfter;
    bool stunned, turnsOnPlayer;
  };
  const Case cases[] = {
      {"a blow costs its damage, stuns and turns an idle enemy on the player",
       "",
       {{Hit::Plain, 5}},
       15,
       true,
       true},
      {"a resisted element does nothing at all", "Fire", {{Hit::Fire, 4}}, 20, false, false},
      {"the other element still lands", "Fire", {{Hit::Poison, 4}}, 16, true, true},
      {"a sword with both elements deals damage plus twice the element",
       "",
       {{Hit::Plain, 5}, {Hit::Fire, 3}, {Hit::Poison, 3}},
       9,
       true,
       true},
      {"... and once when one of them is resisted",
       "Poison",
       {{Hit::Plain, 5}, {Hit::Fire, 3}, {Hit::Poison, 3}},
       12,
       true,
       true},
      {"\"None\" or any other text resists nothing",
       "None",
       {{Hit::Fire, 4}, {Hit::Poison, 4}},
       12,
       true,
       true},
      {"blows on a dying enemy are ignored",
       "",
       {{Hit::Plain, 20}, {Hit::Plain, 5}, {Hit::Fire, 5}},
       0,
       true,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EnemyFixture f;
    // The walker's sight box is 8 wide and so reaches 4 to each side. At x = 30 the player is out
    // of it, and only a blow can make him the target.
    Entity& player = f.Player({30, 0});
    EnemyAI& ai = f.Enemy(EnemyFixture::Walker({{"resistance", c.resistance}}), {0, 0.5f});
    f.Steps(1);
    // All hits land without a step between them, so a burn or poison that takes hold has no time
    // to cost extra health before the check.
    for (const Hit& h : c.hits) Apply(ai, h);
    EXPECT_FLOAT_EQ(ai.health, c.healthAfter);
    EXPECT_EQ(ai.isStunned, c.stunned);
    EXPECT_EQ(ai.knockBack, c.stunned) << "every blow that lands knocks back";
    EXPECT_EQ(ai.target == &player, c.turnsOnPlayer);
  }
}

// The second blow comes 1 s into a stun of 1.5 s. At 1.56 s the stun must be over; had that blow
// restarted it, it would last until 2.5 s.
TEST(EnemyDamageTest, AHitDuringAStunDoesNotLengthenIt) {
  EnemyFixture f;
  f.Player({30, 0});
  EnemyAI& ai = f.Enemy(EnemyFixture::Walker(), {0, 0.5f});
  f.Steps(1);
  ai.TakeDamage(1);
  f.Seconds(1.0f);
  ASSERT_TRUE(ai.isStunned);
  ai.TakeDamage(1);
  f.Seconds(0.56f);
  EXPECT_FALSE(ai.isStunned) << "the stun ends 1.5 s after the first blow";
  // The timer is back at its full length, ready for the next stun.
  EXPECT_FLOAT_EQ(ai.stunTime, ai.stunDuration);
  ai.TakeDamage(1);
  EXPECT_TRUE(ai.isStunned) << "a blow after the stun starts a new one";
}

TEST(EnemyDamageTest, KnockBackThrowsAwayFromTheLastSwordHitAndUpward) {
  // Before any sword hit the blow's origin is x = 0 (an arrow does not move it).
  for (float x : {-3.0f, 3.0f}) {
    SCOPED_TRACE(x);
    EnemyFixture f;
    f.Block(-10, -1, 10, -1);
    f.Player({30, 0});
    EnemyAI& ai = f.Enemy(EnemyFixture::Walker(), {x, 0.5f});
    f.Steps(10);
    ai.TakeDamage(1);
    f.Steps(1);
    Vec2 v = ai.GetEntity().GetComponent<RigidBody2D>()->Velocity();
    // The product is positive only when both signs agree: at x = -3 the speed must be negative, at
    // x = 3 positive.
    EXPECT_GT(v.x * x, 0) << "thrown away from the origin";
    EXPECT_GT(v.y, 0);
    // With the step above this makes 0.14 s, just past the knock-back's 0.1 s.
    f.Seconds(0.12f);
    EXPECT_FALSE(ai.knockBack) << "a knock-back lasts 0.1 s";
    EXPECT_FLOAT_EQ(ai.knockBackTime, 0.1f);
  }
}

// Sets the element flags directly, because a hit only starts an element by chance. The 40 health
// outlasts the dearest case, which costs 21, so death does not cut the effects short.
TEST(EnemyDamageTest, BurningAndPoisonRunThreeSecondsEach) {
  struct Case {
    const char* name;
    bool fire, poison;
    float cost;
  };
  const Case cases[] = {{"a burn costs about 15", true, false, 15},
                        {"poison about 6", false, true, 6},
                        {"both add up", true, true, 21}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EnemyFixture f;
    f.Player({30, 0});
    EnemyAI& ai = f.Enemy(EnemyFixture::Walker({{"health", 40}}), {0, 0.5f});
    f.Steps(1);
    ai.onFire = c.fire;
    ai.isPoisoned = c.poison;
    f.Seconds(1);
    if (c.fire) {
      EXPECT_TRUE(ai.fireFX->ActiveSelf()) << "the flames show while burning";
    }
    if (c.poison) {
      EXPECT_TRUE(ai.poisonFX->ActiveSelf());
    }
    // 3.2 s in all, enough for a 3 s element to end and its timer to be refilled.
    f.Seconds(2.2f);
    EXPECT_NEAR(ai.health, 40 - c.cost, 0.25f);
    EXPECT_FALSE(ai.onFire);
    EXPECT_FALSE(ai.isPoisoned);
    EXPECT_FALSE(ai.fireFX->ActiveSelf());
    EXPECT_FALSE(ai.poisonFX->ActiveSelf());
    EXPECT_FLOAT_EQ(ai.fireTime, 3);
    EXPECT_FLOAT_EQ(ai.poisonTime, 3);
  }
}

// Two seconds of burning and 1.2 s more pass the 3 s mark. If one of the hits had restarted the
// burn, it would go on until 5 s.
TEST(EnemyDamageTest, ARunningElementIsNotRestartedByAnotherHit) {
  EnemyFixture f(3);
  f.Player({30, 0});
  EnemyAI& ai = f.Enemy(EnemyFixture::Walker({{"health", 200}}), {0, 0.5f});
  f.Steps(1);
  ai.onFire = true;
  f.Seconds(2);
  // Enough fire hits that one surely takes hold again; the burn keeps its remaining second.
  for (int i = 0; i < 20; ++i) ai.ElementalDamage("Fire", 0);
  f.Seconds(1.2f);
  EXPECT_FALSE(ai.onFire);
}

TEST(EnemyDamageTest, DeathFreezesTheBodyAndRemovesItAfterOneAndAHalfSeconds) {
  EnemyFixture f;
  f.Block(-10, -1, 10, -1);
  f.Player({30, 0});
  EnemyAI& ai = f.Enemy(EnemyFixture::Walker(), {0, 0.5f});
  Entity& body = ai.GetEntity();
  // The handle can still be asked after the entity is removed, when the reference to the body may
  // no longer be used.
  EntityRef handle = body.Handle();
  f.Steps(10);
  ASSERT_TRUE(ai.UI->ActiveSelf()) << "the health bar shows while alive";
  // The enemy dies with a burn still running, so the freeze and the removal are checked under that
  // condition too.
  ai.onFire = true;
  ai.TakeDamage(25);
  f.Steps(1);
  EXPECT_FALSE(body.GetComponent<CapsuleCollider2D>()->IsEnabled());
  auto* rb = body.GetComponent<RigidBody2D>();
  EXPECT_TRUE(rb->freezeX && rb->freezeY && rb->freezeRotation);
  EXPECT_FALSE(ai.UI->ActiveSelf());
  // About 1.42 s after the blow, shortly before the removal; the 0.2 s that follow carry it past
  // 1.5 s.
  f.Seconds(1.4f);
  EXPECT_TRUE(handle.Get()) << "the death plays out";
  f.Seconds(0.2f);
  EXPECT_FALSE(handle.Get()) << "removed 1.5 s after the first dying frame";
}

TEST(EnemyDamageTest, ASleepingEnemyDiesOnlyOnceWoken) {
  EnemyFixture f;
  f.Block(-10, -1, 10, -1);
  f.Player({30, 0});
  EnemyAI& ai = f.Enemy(EnemyFixture::Walker(), {0, 0.5f});
  EntityRef handle = ai.GetEntity().Handle();
  f.Steps(1);
  ai.isSleep = true;
  // 30 is more than the walker's 20 health, so from here on only sleep holds the death back.
  ai.TakeDamage(30);
  // Twice the normal time of dying. The collider still being on shows that dying has not even
  // begun, rather than being slow.
  f.Seconds(3);
  ASSERT_TRUE(handle.Get());
  EXPECT_TRUE(ai.GetEntity().GetComponent<CapsuleCollider2D>()->IsEnabled());
  // Dying starts on waking, so the full 1.5 s count from here and not from the blow.
  ai.isSleep = false;
  f.Seconds(1.6f);
  EXPECT_FALSE(handle.Get());
}

// The sword's contract through the real player and a shipped enemy: the attack's figures at the
// moment of contact, one elemental blow per enchantment, the wielder's x as the blow's origin.
TEST(EnemyDamageTest, ASwordHitAppliesTheAttacksFiguresAndThrowsAwayFromTheWielder) {
  struct Case {
    const char* name;
    bool fire, poison;
    float cost;
  };
  const Case cases[] = {{"a plain blade", false, false, 10},
                        {"fire: plus the element once", true, false, 13},
                        {"both: the brute shrugs off the poison", true, true, 13}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EnemyFixture f;
    f.Block(-10, -1, 10, -1);
    f.Scan();
    Entity& player = f.tw.Spawn({{"base", "template:player/player"}}, {-1, 0.63f});
    player.GetComponent<PlayerStats>()->SetEnabled(false);
    Entity& brute = f.tw.Spawn({{"base", "template:enemies/brute"}}, {0.2f, 1.0f});
    auto* ai = brute.GetComponent<EnemyAI>();
    f.Steps(5);
    ai->isSleep = true;  // keeps it where it stands; blows land all the same
    auto* attack = player.GetComponent<PlayerAttack>();
    // The figures are set by hand so that the costs can be told beforehand: 10 for the blade and 3
    // for each element that lands, which makes 13 with fire.
    attack->damage = 10;
    attack->eDamage = 3;
    attack->fireDmg = c.fire;
    attack->poisonDmg = c.poison;
    // The brute's health comes from its shipped template, so the cost is measured as a difference
    // and not against a fixed figure.
    float before = ai->health;
    // The button is down for a single step, to ask for one attack; the 30 steps after it give the
    // swing 0.6 s to make contact.
    f.tw.Hold("Fire1", true);
    f.Steps(1);
    f.tw.Hold("Fire1", false);
    f.Steps(30);
    EXPECT_FLOAT_EQ(before - ai->health, c.cost);
    // Read through the component's dump because it is private state. It holds the wielder's x, not
    // a direction.
    EXPECT_FLOAT_EQ(test::FieldOf(*ai, "knockDirection").get<float>(), player.Position().x);
    EXPECT_TRUE(ai->target == &player);
  }
}

// The death loot: one consumable draw at 20 and one gold draw at 60 (21 and 61 chances in 101),
// made once although the dying frames run for 1.5 s; the pedestal lands a unit above the body.
TEST(EnemyDamageTest, DeathLootIsDrawnOnceAtItsChances) {
  int pedestals = 0, gold = 0;
  const int kDeaths = 300;
  // Each death has its own world and its own seed from 1 to 300, so the draws differ between
  // deaths but repeat from run to run.
  for (int seed = 1; seed <= kDeaths; ++seed) {
    EnemyFixture f(static_cast<uint64_t>(seed));
    f.tw.Spawn({{"base", "template:loot/loot_tables"}});
    f.Block(-10, -1, 10, -1);
    f.Player({30, 0});
    Json node = EnemyFixture::Walker({{"displayC", "template:loot/display_item"}});
    EnemyAI& ai = f.Enemy(node, {0, 0.5f});
    f.Steps(2);
    ai.TakeDamage(100);
    // Covers the whole time of dying, so a draw repeated on later frames would show up as a second
    // pedestal or coin dispenser.
    f.Seconds(1.6f);
    auto shown = f.tw.world().FindAllByType<DisplayItem>();
    auto coins = f.tw.world().FindAllByType<CoinDispencer>(true);
    ASSERT_LE(shown.size(), 1u) << "seed " << seed;
    ASSERT_LE(coins.size(), 1u) << "seed " << seed;
    pedestals += static_cast<int>(shown.size());
    gold += static_cast<int>(coins.size());
    if (!shown.empty()) {
      EXPECT_TRUE(shown[0]->consumable) << "the pedestal carries the drawn consumable";
    }
  }
  // 21 in 101 is about 62 of 300 deaths; the tolerance accepts 42 to 83 pedestals.
  EXPECT_NEAR(pedestals / double(kDeaths), 21.0 / 101, 0.07);
  // 61 in 101 is about 181 of 300; 158 to 205 pass.
  EXPECT_NEAR(gold / double(kDeaths), 61.0 / 101, 0.08);
}

}  // namespace
}  // namespace uc
