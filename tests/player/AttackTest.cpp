// Strikes and shots: independent cool-downs that drop presses, the enchantment timers and their
// looks, the webbed stop, and the sword's reach through the "Attack" animation.
#include <gtest/gtest.h>

#include "PlayerFixture.h"
#include "enemies/TrainingDummy.h"
#include "player/PlayerAttack.h"

namespace uc {
namespace {

// Puts a player on a floor, presses controls for frames of a chosen length and reads the results
// from the public timers and flags of its attack component, or from the arrows and dummies in the
// scene. The cool-down and enchantment tests share the world made in SetUp. The tests of flight
// and reach build a fresh one for each case, because there the player's facing, position and
// surroundings must not carry over.
struct AttackTest : ::testing::Test {
  void SetUp() override {
    f.Floor(-8, 8, -1);
    f.Player(0, 0);
    attack = f.player->GetComponent<PlayerAttack>();
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use the
    // pointer without checking it.
    ASSERT_NE(attack, nullptr);
    f.Steps(2);
  }
  /// One frame of `dt` seconds with `control` held down in it (pressed this frame).
  void PressFrame(const std::string& control, float dt) {
    // The control is let go after the frame, so that the next call is a fresh press and not the
    // same one held on.
    f.tw.Hold(control, true);
    f.tw.Frames(1, dt);
    f.tw.Hold(control, false);
  }
  /// Arrows in flight in the scene.
  int Arrows() {
    int n = 0;
    // An arrow marked for destruction can still be in the entity list; it no longer counts as
    // flying.
    for (const Entity* e : f.tw.world().Entities())
      if (e->name == "Arrow" && !e->IsDestroying()) ++n;
    return n;
  }
  test::PlayerFixture f;
  PlayerAttack* attack = nullptr;
};

TEST_F(AttackTest, APressDuringACoolDownIsDroppedAndTheFrameItEndsDoesNotLook) {
  attack->startTimeBtwAttack = 0.5f;  // powers of two: the timer reaches 0 exactly
  PressFrame("Fire1", 0.25f);
  // The timer shows the full 0.5 although the frame lasted 0.25 s: the frame that strikes does not
  // also count down.
  EXPECT_EQ(attack->timeBtwAttack, 0.5f) << "the first press strikes";
  PressFrame("Fire1", 0.25f);
  EXPECT_EQ(attack->timeBtwAttack, 0.25f) << "dropped: counting";
  // This frame starts with 0.25 left and ends at 0. The press is lost because the cool-down was
  // still running when the frame began.
  PressFrame("Fire1", 0.25f);
  EXPECT_EQ(attack->timeBtwAttack, 0.0f) << "dropped: the frame in which it falls to 0";
  f.tw.Frames(3, 0.25f);
  EXPECT_EQ(attack->timeBtwAttack, 0.0f) << "a dropped press is not queued";
  PressFrame("Fire1", 0.25f);
  EXPECT_EQ(attack->timeBtwAttack, 0.5f) << "the next press on a ready cool-down strikes";
}

TEST_F(AttackTest, StrikeAndShotStartInOneFrameOnIndependentCoolDowns) {
  attack->startTimeBtwAttack = 0.5f;
  attack->startTimeBtwShoot = 1.0f;
  // Both controls go down before the one frame runs. Two calls of PressFrame would spread the
  // presses over two frames.
  f.tw.Hold("Fire1", true);
  f.tw.Hold("Fire2", true);
  f.tw.Frames(1, 0.25f);
  f.tw.Hold("Fire1", false);
  f.tw.Hold("Fire2", false);
  EXPECT_EQ(attack->timeBtwAttack, 0.5f);
  EXPECT_EQ(attack->timeBtwShoot, 1.0f);
  EXPECT_EQ(Arrows(), 1);
  // After 0.75 s the strike's 0.5 has run out and stays at 0, while the bow still has 1.0 - 0.75 =
  // 0.25 left.
  f.tw.Frames(3, 0.25f);  // the strike is ready again, the bow is not
  f.tw.Hold("Fire1", true);
  f.tw.Hold("Fire2", true);
  f.tw.Frames(1, 0.25f);
  EXPECT_EQ(attack->timeBtwAttack, 0.5f) << "struck again";
  // The bow's last 0.25 runs out in this very frame. A shot would have put the timer back to 1.0,
  // so 0 shows that none was fired.
  EXPECT_EQ(attack->timeBtwShoot, 0.0f) << "the shot was dropped";
}

TEST_F(AttackTest, WebbedNothingStartsAndTheCoolDownsStandButTheEnchantmentsRun) {
  attack->startTimeBtwAttack = 0.5f;
  // Struck while still free, so that a cool-down is already running when the web takes hold.
  PressFrame("Fire1", 0.25f);
  attack->fireDmg = true;
  attack->fireDmgTime = 1.0f;
  f.player->GetComponent<PlayerStats>()->onWeb = true;
  const int arrows = Arrows();
  PressFrame("Fire2", 0.25f);
  PressFrame("Fire1", 0.25f);
  EXPECT_EQ(attack->timeBtwAttack, 0.5f) << "the cool-down stands still";
  EXPECT_EQ(Arrows(), arrows) << "no shot while webbed";
  // Two webbed frames of 0.25 s take the timer from 1.0 to 0.5.
  EXPECT_EQ(attack->fireDmgTime, 0.5f) << "the enchantment runs on";
  EXPECT_TRUE(attack->fireWeaponFX->ActiveSelf());
}

TEST_F(AttackTest, EnchantmentTimers) {
  struct Case {
    const char* name;
    float maxTime;
    // The maximum divided by 0.25, plus one, because the effect still shows in the frame that
    // starts with the timer at 0. For 0.5 s that is 2 + 1 = 3, and the fourth frame switches it
    // off.
    int framesOn;  // frames of 0.25 s that show the effect before it ends
  };
  const Case cases[] = {{"a maximum of 0 lasts one frame", 0, 1},
                        {"0.5 s: on while the timer is at 0.5, 0.25 and 0", 0.5f, 3},
                        {"1 s", 1, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (bool fire : {true, false}) {
      // References into the component, so the loop below sees what each frame does to the flag and
      // the timer, and the same steps serve fire and poison.
      bool& on = fire ? attack->fireDmg : attack->poisonDmg;
      float& time = fire ? attack->fireDmgTime : attack->poisonDmgTime;
      (fire ? attack->fireDmgMaxTime : attack->poisonDmgMaxTime) = c.maxTime;
      Entity& weaponFX = fire ? *attack->fireWeaponFX : *attack->poisonWeaponFX;
      Entity& bowFX = fire ? *attack->fireBowFX : *attack->poisonBowFX;
      on = true;  // a grant: the flag on, the timer at its maximum
      time = c.maxTime;
      int shown = 0;
      // The limit of 20 keeps a flag that never clears from hanging the test; the longest case
      // needs 6 frames.
      for (int i = 0; i < 20 && on; ++i) {
        f.tw.Frames(1, 0.25f);
        // The flag is asked again because the frame just run may have ended the enchantment.
        if (on && weaponFX.ActiveSelf() && bowFX.ActiveSelf()) ++shown;
      }
      EXPECT_EQ(shown, c.framesOn);
      EXPECT_FALSE(on);
      EXPECT_EQ(time, c.maxTime) << "reset, ready for the next grant";
      EXPECT_FALSE(weaponFX.ActiveSelf());
      EXPECT_FALSE(bowFX.ActiveSelf());
    }
  }
}

TEST_F(AttackTest, GrantingAgainWhileOnRestartsTheTimer) {
  attack->poisonDmgMaxTime = 1;
  attack->poisonDmg = true;
  attack->poisonDmgTime = 1;
  f.tw.Frames(3, 0.25f);
  EXPECT_EQ(attack->poisonDmgTime, 0.25f);
  attack->poisonDmgTime = attack->poisonDmgMaxTime;  // what a second pickup does
  // Four frames take the renewed timer from 1 to 0, where the effect is still on. Without the
  // renewal it would have gone on from 0.25 and ended in the third of these frames.
  f.tw.Frames(4, 0.25f);
  EXPECT_TRUE(attack->poisonDmg) << "still on a second after the first grant would have ended";
  f.tw.Frames(2, 0.25f);
  EXPECT_FALSE(attack->poisonDmg);
}

TEST_F(AttackTest, AShotLeavesFromTheBowAndFliesAlongTheFacing) {
  for (bool facingRight : {true, false}) {
    SCOPED_TRACE(facingRight ? "facing right" : "facing left");
    // A world of its own for each facing, with a floor long enough for the flight.
    test::PlayerFixture g;
    g.Floor(-30, 30, -1);
    g.Player(0, 0);
    g.Steps(2);
    if (!facingRight) {
      // One step to the left turns the player, and twenty more let it come to rest. It has moved
      // by then, so its position is read only afterwards.
      g.tw.Hold("Horizontal-", true);
      g.Steps(1);
      g.tw.Hold("Horizontal-", false);
      g.Steps(20);
    }
    // Multiplying a distance by this makes "ahead" positive for both facings, so one set of limits
    // serves both.
    const float side = facingRight ? 1.0f : -1.0f;
    const float x0 = g.player->Position().x;
    g.tw.Tap("Fire2");
    Entity* arrow = nullptr;
    for (Entity* e : g.tw.world().Entities())
      if (e->name == "Arrow") arrow = e;
    ASSERT_NE(arrow, nullptr);
    EXPECT_NEAR((arrow->Position().x - x0) * side, 0.6f, 0.05f) << "at the attack point, ahead of the player";
    // The arrow may be destroyed during the flight. The handle then gives null, where the plain
    // pointer would be left dangling.
    EntityRef a = arrow->Handle();
    g.tw.Frames(20);
    ASSERT_NE(a.Get(), nullptr) << "the player's own sensor and body do not break it";
    EXPECT_GT((a->Position().x - x0) * side, 4);
  }
}

// The swing as the player sees it: the hit area reaches about a tile ahead and never behind.
TEST_F(AttackTest, TheSwingReachesATileAheadAndNeverBehind) {
  struct Case {
    const char* name;
    float dummyX;  // from the player, along its facing
    bool hit;
  };
  // The dummy behind stands nearer, at 0.9, than the one hit at 1.3 ahead, so a hit area centred
  // on the player could not pass.
  const Case cases[] = {{"in front, touching", 0.6f, true},
                        {"a tile ahead", 1.3f, true},
                        {"two and a half tiles ahead", 2.5f, false},
                        {"right behind", -0.9f, false}};
  for (bool facingRight : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (facingRight ? ", facing right" : ", facing left"));
      test::PlayerFixture g;
      g.Floor(-8, 8, -1);
      g.Player(0, 0);
      g.Steps(2);
      if (!facingRight) {
        g.tw.Hold("Horizontal-", true);
        g.Steps(1);
        g.tw.Hold("Horizontal-", false);
        g.Steps(20);
      }
      const float side = facingRight ? 1.0f : -1.0f;
      // Placed from where the player stands after turning, not from 0: facing left, 1.3 puts the
      // dummy 1.3 to the player's left.
      Entity& dummy = g.tw.Spawn({{"base", "template:enemies/training_dummy"}},
                                 {g.player->Position().x + side * c.dummyX, 0});
      g.Steps(2);
      g.tw.Hold("Fire1", true);
      g.Steps(1);
      g.tw.Hold("Fire1", false);
      // Time for the whole swing, since the hit comes during the animation and not with the press.
      // Exactly one hit is expected, however many steps the sword overlaps the dummy.
      g.Steps(40);
      EXPECT_EQ(dummy.GetComponent<TrainingDummy>()->hits, c.hit ? 1 : 0);
    }
  }
}

}  // namespace
}  // namespace uc
