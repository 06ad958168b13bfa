// The player's vitals: blows by tag, armour, effects over time, knock-back, the health ceiling,
// upgrades, death, the debug coins, bombs and bounce pads.
#include <gtest/gtest.h>

#include <functional>

#include "PlayerFixture.h"
#include "engine/render/Camera2D.h"
#include "player/Attacker.h"
#include "run/GameManager.h"
#include "run/SaveSystem.h"

namespace uc {
namespace {

using test::FieldOf;
using test::PlayerFixture;

// Until the enemies' own controllers are built, a stand-in carries the one figure the vitals read.
class StandInController : public Behaviour, public Attacker {
 public:
  float damage = 0;
  float ContactDamage() const override { return damage; }
  // Lists `damage` under its JSON name, which is how the node built in `Touch` can set it on a
  // spawned attacker.
  static constexpr auto fields = std::tuple{Field("damage", &StandInController::damage)};
};
class StandInEnemy : public StandInController {};
class StandInBoss : public StandInController {};

// The save folder must exist before the fixture's engine is made.
struct SaveFolder {
  test::TempDir data;
};

// Bases are built in the order written, so `data` already exists when `data.Path()` is passed to
// `PlayerFixture`, and it is destroyed after the engine that uses the folder. Swapping the two
// bases would read a folder object that is not built yet.
struct Vitals : SaveFolder, PlayerFixture {
  explicit Vitals(const std::function<void(StoredSettings&)>& settings = {}) : PlayerFixture(5, data.Path()) {
    auto& reg = TypeRegistry::Instance();
    // The registry is a single instance that outlives a test case, so from the second `Vitals` on,
    // the names are already there. The check also leaves any controller registered earlier under
    // the same name in place.
    if (!reg.Find("EnemyAI")) reg.Register<StandInEnemy>("EnemyAI");
    if (!reg.Find("BossAI")) reg.Register<StandInBoss>("BossAI");
    // Runs before the manager and the player are spawned, so that upgrade levels stored here are
    // in place when the vitals read them.
    if (settings) settings(tw.world().Settings());
    Floor(-20, 20, -1);
    manager = tw.Spawn({{"base", "template:run/game_manager"}}).GetComponent<GameManager>();
    Player(0, 0, true);
    stats = player->GetComponent<PlayerStats>();
    // The manager is spawned before there is a player, so the link is made by hand, ahead of the
    // first steps.
    manager->player = stats;
    Steps(2);
    // Past the moment of grace the stage start gives: each case sets up its own blows.
    stats->immuneTime = 0;
  }
  /// An attacker's trigger area appears on the player; its notice arrives at the next step.
  Entity& Touch(const std::string& tag, Vec2 at, const char* controller = nullptr, float damage = 0) {
    // The area is a trigger half a unit wide, centred on `at`. `damage` reaches the entity only
    // along with a controller; without one the argument is ignored. The entity stays in the world
    // until the caller destroys it.
    Json node = {{"name", tag},
                 {"tag", tag},
                 {"components", Json::array({{{"type", "BoxCollider2D"},
                                              {"fields", {{"isTrigger", true}, {"size", {0.5, 0.5}}}}}})}};
    if (controller) node["components"].push_back({{"type", controller}, {"fields", {{"damage", damage}}}});
    return tw.Spawn(node, {at.x, at.y});
  }
  Vec2 At() const { return player->Position().xy(); }

  GameManager* manager = nullptr;
  PlayerStats* stats = nullptr;
};

// ---- blows ----

// The training dummy carries the enemies' tag so that arrows hit it, but it stands still for
// practice: walking into it or through it costs nothing.
TEST(VitalsTest, TheTrainingDummyNeverHurtsThePlayerWhoWalksThroughIt) {
  Vitals v;
  v.tw.Spawn({{"base", "template:enemies/training_dummy"}}, {v.At().x + 1.5f, 0});
  // Sixty steps are 1.2 s of running. The dummy stands 1.5 to the right of the start, so an x
  // beyond 3 means the player went through it and did not stop against it.
  v.tw.Hold("Horizontal+", true);
  v.Steps(60);
  v.tw.Hold("Horizontal+", false);
  EXPECT_GT(v.At().x, 3) << "past the dummy";
  EXPECT_EQ(v.stats->health, 100);
}

TEST(VitalsTest, BlowsByTagWithArmourTakingTheWholeBlow) {
  // Armour pays only the flat 10, however strong the attacker: 150 drops to 140 against a boss's
  // 30, and 5 drops to -5 against 500. The negative figure stands until the next step brings it to
  // 0, hence the two armour columns.
  struct Case {
    const char* name;
    const char* tag;
    const char* controller;
    float attackerDamage, armor, healthAfter, armorAtOnce, armorNextStep;
  };
  const Case cases[] = {
      {"5 armour takes a blow of any size", "Enemy", "EnemyAI", 500, 5, 100, -5, 0},
      {"no armour: the flat 10 plus the enemy's 15", "Enemy", "EnemyAI", 15, 0, 75, 0, 0},
      {"a missile without a controller deals the flat part", "Enemy", nullptr, 0, 0, 90, 0, 0},
      {"a boss's own damage adds up the same way", "Boss", "BossAI", 30, 0, 60, 0, 0},
      {"armour soaks a boss's blow too", "Boss", "BossAI", 30, 150, 100, 140, 140},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Vitals v;
    v.stats->health = 100;
    v.stats->armor = c.armor;
    v.Touch(c.tag, v.At(), c.controller, c.attackerDamage);
    v.Steps(1);  // the blow arrives after this step's own vitals work
    EXPECT_FLOAT_EQ(v.stats->health, c.healthAfter);
    EXPECT_FLOAT_EQ(v.stats->armor, c.armorAtOnce);
    EXPECT_FLOAT_EQ(v.stats->immuneTime, v.stats->maxImmuneTime);
    // The attacker is still there and still overlaps the player, so this step would show a second
    // blow if contact were counted continuously.
    v.Steps(1);
    EXPECT_FLOAT_EQ(v.stats->armor, c.armorNextStep);
    EXPECT_FLOAT_EQ(v.stats->health, c.healthAfter) << "one contact is one blow";
  }
}

TEST(VitalsTest, RightAfterABlowFurtherBlowsAreSparedWhileHazardsStillTakeHold) {
  // The waits lie on both sides of the immune window: a touch 10 steps (0.2 s) after the first
  // blow is spared, one after 16 steps (0.32 s) lands. Each enemy or boss blow costs 10 + 15 = 25,
  // so health reads 75 after one and 50 after two.
  struct Case {
    const char* name;
    const char* secondTag;
    const char* controller;
    int stepsBetween;  // physics steps of 0.02 s between the first blow and the second touch
    float healthAfter;
    bool burning, knockedBack;
  };
  const Case cases[] = {
      {"a second enemy in the same step", "Enemy", "EnemyAI", 0, 75, false, false},
      {"a slime landing again a moment later", "Enemy", "EnemyAI", 10, 75, false, false},
      {"a boss in the window: no blow and no throw", "Boss", "BossAI", 5, 75, false, false},
      {"an enemy after the window", "Enemy", "EnemyAI", 16, 50, false, false},
      {"a boss after the window", "Boss", "BossAI", 16, 50, false, true},
      {"fire in the window still burns", "Fire", nullptr, 5, 75, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Vitals v;
    v.stats->health = 100;
    v.Touch("Enemy", v.At(), "EnemyAI", 15);
    // Both areas are spawned before any step runs, so their notices arrive in the same step and
    // only one of them may cost health.
    if (c.stepsBetween == 0) v.Touch(c.secondTag, v.At(), c.controller, 15);
    v.Steps(1);
    EXPECT_FLOAT_EQ(v.stats->health, 75) << "the first blow lands whole";
    if (c.stepsBetween > 0) {
      v.Steps(c.stepsBetween);
      // Placed to the player's left, so that a boss has a clear side to throw from. The first
      // enemy is still in place, but its contact is an old one and deals nothing more.
      v.Touch(c.secondTag, {v.At().x - 0.3f, v.At().y}, c.controller, 15);
      v.Steps(1);
    }
    // The tolerance leaves room for burning, which takes 5 per second, or 0.1 in one step.
    EXPECT_NEAR(v.stats->health, c.healthAfter, 0.2f);
    EXPECT_EQ(v.stats->onFire, c.burning);
    EXPECT_EQ(v.stats->knockBack, c.knockedBack);
  }
}

TEST(VitalsTest, HealthAboveTheCeilingIsCutBackAtTheNextStep) {
  Vitals v;
  v.stats->health = v.stats->maxHealth + 35;
  // Armour has its own ceiling of 200, applied in the same step as the one on health.
  v.stats->armor = 260;
  v.Steps(1);
  EXPECT_FLOAT_EQ(v.stats->health, v.stats->maxHealth);
  EXPECT_FLOAT_EQ(v.stats->armor, 200);
}

// ---- effects over time ----

struct EffectRun {
  float healthLost = 0;
  float seconds = 0;  // how long the effect showed
};

// Touches the player with one hazard and measures the effect it leaves behind. The hazard is
// destroyed after a single step, so whatever follows comes from the effect alone. The 250 steps
// last 5 s, well beyond the 3 s expected, which would expose an effect that was lengthened. Tags
// other than "Fire" are measured by the poison overlay.
EffectRun RunEffect(const char* tag, bool touchAgainHalfway) {
  Vitals v;
  v.stats->health = 100;
  const char* fx = std::string(tag) == "Fire" ? "FireFX" : "PoisonFX";
  Entity& hazard = v.Touch(tag, v.At());
  v.Steps(1);
  v.tw.world().DestroyImmediate(hazard);
  EffectRun r;
  for (int i = 0; i < 250; ++i) {
    // Step 75 is 1.5 s in, half of the effect's 3 s. Both branches run exactly one step, so runs
    // with and without the second touch cover the same time and can be compared exactly.
    if (touchAgainHalfway && i == 75) {
      Entity& again = v.Touch(tag, v.At());
      v.Steps(1);
      v.tw.world().DestroyImmediate(again);
    } else {
      v.Steps(1);
    }
    // Adds one step's length for each step that ends with the overlay shown; 3 s is 150 such
    // steps.
    if (v.player->Find(fx)->ActiveSelf()) r.seconds += 0.02f;
  }
  r.healthLost = 100 - v.stats->health;
  return r;
}

TEST(VitalsTest, BurningAndPoisonRunAboutThreeSecondsAndAreNotLengthened) {
  const EffectRun burn = RunEffect("Fire", false);
  // Burning takes 5 per second for 3 s, which makes 15; poison below takes 2 per second, which
  // makes 6. The tolerances allow for about two steps more or less.
  EXPECT_NEAR(burn.healthLost, 15.0f, 0.25f);
  EXPECT_NEAR(burn.seconds, 3.0f, 0.05f);
  const EffectRun burnTwice = RunEffect("Fire", true);
  EXPECT_FLOAT_EQ(burnTwice.healthLost, burn.healthLost) << "a second touch neither adds nor lengthens";
  EXPECT_FLOAT_EQ(burnTwice.seconds, burn.seconds);

  const EffectRun poison = RunEffect("Poison", false);
  EXPECT_NEAR(poison.healthLost, 6.0f, 0.1f);
  EXPECT_NEAR(poison.seconds, 3.0f, 0.05f);
  const EffectRun poisonTwice = RunEffect("Poison", true);
  EXPECT_FLOAT_EQ(poisonTwice.healthLost, poison.healthLost);
}

TEST(VitalsTest, BurningAndPoisonTogetherAddUpAndEndOnTheirOwn) {
  Vitals v;
  v.stats->health = 100;
  v.Touch("Fire", v.At());
  v.Touch("Poison", v.At());
  // Four seconds, one more than either effect lasts. The hazards stay in place throughout, so this
  // also shows that lasting contact does not start the effects again. The loss is 15 + 6 = 21.
  v.Steps(200);
  EXPECT_NEAR(100 - v.stats->health, 21.0f, 0.3f);
  EXPECT_FALSE(v.stats->onFire);
  EXPECT_FALSE(v.stats->isPoisoned);
  // Both timers have been refilled to 3 and not left at zero, ready for another touch.
  EXPECT_FLOAT_EQ(v.stats->fireTime, 3);
  EXPECT_FLOAT_EQ(v.stats->poisonTime, 3);
  EXPECT_FALSE(v.player->Find("FireFX")->ActiveSelf());
  EXPECT_FALSE(v.player->Find("PoisonFX")->ActiveSelf());
}

TEST(VitalsTest, AWebFreezesSidewaysMovementOnly) {
  Vitals v;
  v.Touch("Web", v.At());
  v.Steps(1);
  ASSERT_TRUE(v.stats->onWeb);
  const float x = v.player->Position().x;
  v.tw.Hold("Horizontal+", true);
  v.Steps(30);
  EXPECT_NEAR(v.player->Position().x, x, 1e-4f);
  v.stats->onWeb = false;  // what the web overlay does once the player struggles free
  v.Steps(30);
  EXPECT_GT(v.player->Position().x, x + 2);
}

TEST(VitalsTest, ABouncePadThrowsThePlayerUp) {
  Vitals v;
  // Running first gives the player a sideways speed, so the pad acts on a moving body.
  v.tw.Hold("Horizontal+", true);
  v.Steps(3);
  v.Touch("Bounce", v.At());
  v.Steps(1);  // the notice: velocity cleared, an upward push waiting for the next step
  v.Steps(1);
  // The push acts for a single step: a force of 800 divided by the mass, times 0.02 s, plus what
  // gravity adds in that same step. This holds only because the earlier velocity was cleared.
  EXPECT_NEAR(
      v.body->Velocity().y,
      800.0f / v.body->mass * 0.02f + v.tw.world().Physics().Gravity().y * v.body->gravityScale * 0.02f,
      0.01f);
}

// ---- knock-back ----

TEST(VitalsTest, BossKnockBackOnlyWhenGroundedAndUnshielded) {
  struct Case {
    const char* name;
    const char* tag;
    float bossDx;  // boss position relative to the player
    float shield;
    bool airborne;
    float expectDirection;  // 0: no knock-back
  };
  const Case cases[] = {
      {"boss on the left throws right", "Boss", -0.3f, 0, false, 1},
      {"boss on the right throws left", "Boss", 0.3f, 0, false, -1},
      {"boss at the same x throws toward positive x", "Boss", 0, 0, false, 1},
      {"a shield holds the player", "Boss", -0.3f, 5, false, 0},
      {"in the air there is nothing to push from", "Boss", -0.3f, 0, true, 0},
      {"enemies never knock back", "Enemy", -0.3f, 0, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Vitals v;
    v.stats->shield = c.shield;
    if (c.airborne) {
      // The jump is pressed without a step and then given two steps to lift the feet, so the
      // player is off the ground before the boss appears. `at` is read afterwards, which keeps
      // `bossDx` relative to where the player really is.
      v.PressBetweenSteps("Jump");
      v.Steps(2);
      ASSERT_FALSE(v.motor->m_Grounded);
    }
    const Vec2 at = v.At();
    v.Touch(c.tag, {at.x + c.bossDx, at.y}, c.tag == std::string("Boss") ? "BossAI" : "EnemyAI", 5);
    v.Steps(1);
    EXPECT_LT(v.stats->health, 100.0f) << "the blow landed";
    if (c.expectDirection == 0) {
      EXPECT_FALSE(v.stats->knockBack);
      continue;
    }
    ASSERT_TRUE(v.stats->knockBack);
    v.Steps(1);
    // The sideways speed is the knock-back strength times the step length, with the sign pointing
    // away from the boss.
    EXPECT_NEAR(v.body->Velocity().x, c.expectDirection * v.stats->knockbackStrgX * 0.02f, 1e-3f);
    const float x = v.player->Position().x;
    // With the step before, these make seven steps or 0.14 s, enough for the 0.08 s throw to end
    // and its timer to be refilled.
    v.Steps(6);
    EXPECT_FALSE(v.stats->knockBack) << "the throw lasts 0.08 s";
    EXPECT_FLOAT_EQ(v.stats->knockBackTime, 0.08f);
    EXPECT_GT((v.player->Position().x - x) * c.expectDirection, 0.0f);
  }
}

// ---- upgrades ----

TEST(VitalsTest, UpgradeLevelsComeFromTheStoredSettings) {
  // Each health level adds 20 to the base of 100, and each bow or attack level adds 2 to its
  // bonus. So 2.5 is cut to 2 and gives 140, 4.99 is cut to 4 and gives 8, and 9 is held at 5 and
  // gives 200.
  struct Case {
    float healthLvl, bowLvl, attackLvl;
    float maxHealth, bonusBdamage, bonusDamage;
  };
  const Case cases[] = {
      {0, 0, 0, 100, 0, 0},
      {1, 2, 3, 120, 4, 6},
      {5, 5, 5, 200, 10, 10},
      // A damaged level reads as the nearest real one: cut to a whole level, kept within 0..5.
      {2.5f, 6, -1, 140, 10, 0},
      {9, -3, 4.99f, 200, 0, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "levels " << c.healthLvl << " " << c.bowLvl << " " << c.attackLvl);
    Vitals v([&](StoredSettings& s) {
      s.Set("HealthLvl", c.healthLvl);
      s.Set("BowLvl", c.bowLvl);
      s.Set("AttackLvl", c.attackLvl);
    });
    EXPECT_FLOAT_EQ(v.stats->maxHealth, c.maxHealth);
    EXPECT_FLOAT_EQ(v.stats->health, c.maxHealth) << "a first start is at full health";
    EXPECT_FLOAT_EQ(v.stats->bonusBdamage, c.bonusBdamage);
    EXPECT_FLOAT_EQ(v.stats->bonusDamage, c.bonusDamage);
  }
}

TEST(VitalsTest, ARunAfterADeathStartsAtTheMaximumOfTheUpgradesBoughtSince) {
  struct Case {
    const char* save;  // what the data folder holds
    float healthLvl, health;
  } cases[] = {
      {"a death at level 0", 5, 200}, {"a damaged file", 5, 200}, {"a stage left at 40 health", 5, 40}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.save);
    test::TempDir data;
    PlayerData record;
    // Left with its other fields at their defaults, this is the record of a death: its 100 is the
    // old maximum and must not cap a player whose upgrades now allow 200. Only the record of a
    // stage in progress keeps its health, here 40.
    record.health = 100;
    if (std::string(c.save) == "a damaged file") {
      test::WriteFile(SaveSystem::PathIn(data.Path()), "not a record");
    } else {
      if (std::string(c.save) == "a stage left at 40 health") {
        record.health = 40;
        record.level = 3;
        record.dificulty = 1.5f;
      }
      ASSERT_TRUE(SaveSystem::Write(data.Path(), record));
    }
    // `Vitals` makes its own empty folder, so the setup is repeated here with a folder that
    // already holds the save when the manager and the player are created.
    PlayerFixture f(5, data.Path());
    f.tw.world().Settings().Set("HealthLvl", c.healthLvl);
    f.Floor(-20, 20, -1);
    auto* manager = f.tw.Spawn({{"base", "template:run/game_manager"}}).GetComponent<GameManager>();
    f.Player(0, 0, true);
    auto* stats = f.player->GetComponent<PlayerStats>();
    manager->player = stats;
    f.Steps(2);
    EXPECT_FLOAT_EQ(stats->maxHealth, 200);
    EXPECT_FLOAT_EQ(stats->health, c.health);
  }
}

// ---- death ----

TEST(VitalsTest, DeathComesAtTheStepAfterHealthRunsOut) {
  Vitals v;
  v.tw.world().Settings().Set("TotalCoins", 40);
  v.stats->coinAmmout = 12;
  // The blow costs 10 + 15 = 25 and leaves -5. The vitals work of that step is already over, so
  // death is noticed one step later.
  v.stats->health = 20;
  v.Touch("Enemy", v.At(), "EnemyAI", 15);
  v.Steps(1);
  ASSERT_LE(v.stats->health, 0.0f);
  EXPECT_TRUE(v.player->ActiveSelf()) << "the blow itself does not end the run";
  EXPECT_FALSE(v.manager->deathScreen->ActiveSelf());
  v.Steps(1);
  EXPECT_FALSE(v.player->ActiveSelf());
  EXPECT_TRUE(v.manager->deathScreen->ActiveSelf());
  EXPECT_FLOAT_EQ(v.tw.world().Settings().Get("TotalCoins"), 52) << "the run's coins are banked";
  EXPECT_EQ(v.stats->coinAmmout, 0);
  EXPECT_FLOAT_EQ(v.stats->health, v.stats->maxHealth);
  EXPECT_FLOAT_EQ(v.tw.world().Settings().Get("Dificulty"), 0);
}

TEST(VitalsTest, BurningAloneCanKill) {
  Vitals v;
  v.stats->health = 1;
  v.Touch("Fire", v.At());
  // The first step only delivers the contact, so about 0.4 has burnt away after five. The twelve
  // further steps go past the ten burning steps that 1 health lasts.
  v.Steps(5);
  EXPECT_TRUE(v.player->ActiveSelf()) << "5 per second takes 0.2 s to burn away 1";
  v.Steps(12);
  EXPECT_FALSE(v.player->ActiveSelf());
  EXPECT_TRUE(v.manager->deathScreen->ActiveSelf());
}

// ---- looks ----

TEST(VitalsTest, ArmourAndShieldLooks) {
  // Both looks change just above 100: 100 still shows iron and the first shield, while 101 and
  // 100.5 show gold and the second. `shieldSprite` is null where the shield is hidden and there is
  // no sprite to compare.
  struct Case {
    float armor, shield;
    const char* set;
    bool shieldShown;
    const char* shieldSprite;
  };
  const Case cases[] = {
      {0, 0, "plain", false, nullptr},
      {1, 1, "iron", true, "player/shield_0"},
      {100, 100, "iron", true, "player/shield_0"},
      {101, 100.5f, "gold", true, "player/shield_1"},
      {200, 999, "gold", true, "player/shield_1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "armour " << c.armor << ", shield " << c.shield);
    Vitals v;
    v.stats->armor = c.armor;
    v.stats->shield = c.shield;
    v.Steps(1);
    EXPECT_EQ(v.anim->set, c.set);
    Entity* shield = v.player->Find("Shield");
    EXPECT_EQ(shield->ActiveSelf(), c.shieldShown);
    if (c.shieldSprite) {
      EXPECT_EQ(shield->GetComponent<SpriteRenderer>()->sprite->name, c.shieldSprite);
    }
  }
}

// ---- coins, bombs and pads ----

TEST(VitalsTest, TheCKeyAddsAHundredCoinsPerStepOfItsFrame) {
  Vitals v;
  const int before = v.stats->coinAmmout;
  v.tw.Hold("C", true);
  v.tw.Frames(1, 0.04f);  // two physics steps in this frame
  v.tw.Hold("C", false);
  EXPECT_EQ(v.stats->coinAmmout, before + 200);
  v.tw.Hold("C", true);
  // The key goes down and up again before a step runs, so the press is lost and not saved for the
  // following steps.
  v.FrameWithoutStep();
  v.tw.Hold("C", false);
  v.Steps(3);
  EXPECT_EQ(v.stats->coinAmmout, before + 200) << "a frame without a step adds nothing";
  v.tw.Hold("C", true);
  // Three frames of one step each, yet only the frame in which the key went down pays its 100.
  v.Steps(3);
  v.tw.Hold("C", false);
  EXPECT_EQ(v.stats->coinAmmout, before + 300) << "holding the key counts once";
}

TEST(VitalsTest, BombsAreCountedAndPadsWaitForTheirCoolDown) {
  Vitals v;
  auto& lib = v.tw.engine().Templates();
  v.stats->bomb = &lib.AddFromJson("test/bomb", {{"name", "TestBomb"}});
  v.stats->bounce = &lib.AddFromJson("test/pad", {{"name", "TestPad"}});
  auto count = [&](const char* name) {
    int n = 0;
    for (Entity* e : v.tw.world().Entities())
      if (e->name == name && !e->IsDestroying()) ++n;
    return n;
  };

  v.stats->bombAmmout = 2;
  v.stats->SpawnBomb();
  v.stats->SpawnBomb();
  // With two bombs in stock, the third call must neither spawn one nor take the count below zero.
  v.stats->SpawnBomb();
  EXPECT_EQ(count("TestBomb"), 2);
  EXPECT_EQ(v.stats->bombAmmout, 0);

  v.stats->starttimeBtwBounce = 1;
  v.stats->ActivateBounce();
  EXPECT_EQ(count("TestPad"), 0) << "the pad comes with the next frame";
  v.tw.Frames(1);
  EXPECT_EQ(count("TestPad"), 1);
  EXPECT_FLOAT_EQ(v.stats->timeBtwBounce, 1);
  // Half a second, so half of the 1 s cool-down is still to run when the pad is asked for again.
  v.tw.Frames(30);
  v.stats->ActivateBounce();
  v.tw.Frames(2);
  EXPECT_EQ(count("TestPad"), 1) << "ignored during the cool-down";
  v.tw.Seconds(0.6f);
  v.stats->ActivateBounce();
  v.tw.Frames(2);
  EXPECT_EQ(count("TestPad"), 2);
  // The pad came in the first of the two frames and the second has already counted off about 0.017
  // s, which the tolerance covers.
  EXPECT_NEAR(v.stats->timeBtwBounce, 1, 0.02f) << "the cool-down starts again";
}

}  // namespace
}  // namespace uc
