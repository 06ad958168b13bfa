// The motor's edge cases: the jump latch between frames and physics steps, the two ground flags,
// air control, crouching (a shorter body) and the ceiling hold, facing, and the step-up onto
// one-tile bumps.
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "PlayerFixture.h"

namespace uc {
namespace {

using test::FieldOf;
using test::PlayerFixture;

// Vertical speed after the physics step that pushed the jump: one step of the jump force
// less one step of gravity.
float JumpStepSpeed(PlayerFixture& f) {
  const float force = FieldOf(*f.motor, "m_JumpForce").get<float>();
  const float g = f.tw.world().Physics().Gravity().y * f.body->gravityScale;
  // Gravity's y is negative, so adding it takes speed away. As an example, a force of 800 on mass
  // 1 with gravity -30 gives 16 - 0.6 = 15.4. The 0.02 is the length of a physics step and must
  // match the one the world uses.
  return force / f.body->mass * 0.02f + g * 0.02f;
}

bool FacesLeft(const PlayerFixture& f) { return f.player->Rotation().IsMirroredX(); }

// One row of the EdgeCases test. Each row gets a fresh world, a floor and a player built with
// motorFields, and then run does the pressing and checking. A startFeet other than 0 starts the
// player in the air, without the settling steps.
struct MotorCase {
  const char* name;
  Json motorFields;  // overrides of the template's tuning
  float startFeet;   // 0 stands on the floor
  std::function<void(PlayerFixture&)> run;
};

const MotorCase kCases[] = {
    {"several presses between two steps make one jump", Json::object(), 0,
     [](PlayerFixture& f) {
       // The press has to survive frames that run no physics step, and the second press must merge
       // with the first instead of adding a push.
       f.PressBetweenSteps("Jump");
       f.FrameWithoutStep();
       f.FrameWithoutStep();
       f.PressBetweenSteps("Jump");
       f.FrameWithoutStep();
       f.Steps(1);
       EXPECT_NEAR(f.body->Velocity().y, JumpStepSpeed(f), 0.01f) << "one push, not two, and not none";
       // From here only gravity acts, so the speed must fall; a second push would raise it.
       const float after = f.body->Velocity().y;
       f.Steps(1);
       EXPECT_LT(f.body->Velocity().y, after) << "no second push at the next step";
     }},
    {"a press in the air is dropped, not kept for the landing", Json::object(), 1.5f,
     [](PlayerFixture& f) {
       f.Steps(1);
       ASSERT_FALSE(f.motor->m_Grounded);
       f.PressBetweenSteps("Jump");
       f.Steps(1);
       // The step uses up the latch even though the jump was refused. Left set, it would fire on
       // landing.
       EXPECT_FALSE(FieldOf(*f.player->GetComponentByType("Platformer2DUserControl"), "m_Jump").get<bool>());
       float highest = f.Feet();
       for (int i = 0; i < 60; ++i) {
         f.Steps(1);
         highest = std::max(highest, f.Feet());
       }
       EXPECT_LE(highest, 1.5f) << "the player only fell";
       EXPECT_NEAR(f.Feet(), 0.0f, 0.03f);
       EXPECT_TRUE(f.motor->m_Grounded);
     }},
    {"a jump needs both the ground flag and the animator's Ground", Json::object(), 0,
     [](PlayerFixture& f) {
       // Move is called directly, past the user control, so that the animator's flag is the only
       // thing standing against the jump.
       f.anim->SetBool("Ground", false);
       f.motor->Move(0, false, true);
       EXPECT_TRUE(f.motor->m_Grounded);
       f.Steps(1);
       EXPECT_NEAR(f.body->Velocity().y, 0.0f, 0.1f) << "no jump while the animator says airborne";

       f.motor->m_Grounded = false;
       f.motor->Move(0, false, true);
       f.Steps(1);
       EXPECT_NEAR(f.body->Velocity().y, 0.0f, 0.1f) << "no jump while the motor says airborne";

       // Neither flag is set by hand this time: the ground check of the steps before has put both
       // back.
       f.PressBetweenSteps("Jump");
       f.Steps(1);
       EXPECT_GT(f.body->Velocity().y, 10.0f) << "with both set the jump starts";
       EXPECT_FALSE(f.motor->m_Grounded);
       EXPECT_FALSE(f.anim->GetBool("Ground"));
       f.Steps(1);
       EXPECT_FALSE(f.motor->m_Grounded) << "the next check finds no ground under a rising player";
       EXPECT_FALSE(f.anim->GetBool("Ground"));
     }},
    {"without air control the take-off speed stays",
     {{"m_AirControl", false}},
     0,
     [](PlayerFixture& f) {
       f.tw.Hold("Horizontal+", true);
       f.Steps(5);
       // Five steps of running give a take-off speed to keep. The first of the two steps after the
       // press pushes, and the second shows the player off the ground.
       f.PressBetweenSteps("Jump");
       f.Steps(2);
       ASSERT_FALSE(f.motor->m_Grounded);
       const float takeOff = f.body->Velocity().x;
       f.tw.Hold("Horizontal+", false);
       // The input is reversed in mid-air, so any steering at all would change the speed or the
       // facing.
       f.tw.Hold("Horizontal-", true);
       f.Steps(10);
       EXPECT_FLOAT_EQ(f.body->Velocity().x, takeOff);
       EXPECT_FALSE(FacesLeft(f)) << "no turning in the air";
       EXPECT_FLOAT_EQ(f.anim->GetFloat("Speed"), 1.0f) << "Speed keeps the take-off input";
     }},
    {"with air control the input steers in the air", Json::object(), 0,
     [](PlayerFixture& f) {
       f.PressBetweenSteps("Jump");
       f.Steps(2);
       ASSERT_FALSE(f.motor->m_Grounded);
       f.tw.Hold("Horizontal-", true);
       f.Steps(1);
       // Full speed after a single step: the motor sets the horizontal velocity from the input and
       // does not build it up.
       EXPECT_FLOAT_EQ(f.body->Velocity().x, -FieldOf(*f.motor, "m_MaxSpeed").get<float>());
       EXPECT_TRUE(FacesLeft(f));
     }},
    {"crouching keeps the full jump and slows the walk", Json::object(), 0,
     [](PlayerFixture& f) {
       f.tw.Hold("Crouch", true);
       f.tw.Hold("Horizontal+", true);
       f.Steps(3);
       EXPECT_TRUE(f.anim->GetBool("Crouch"));
       const float speed = FieldOf(*f.motor, "m_MaxSpeed").get<float>();
       // 0.36 is the crouching share of the speed; at a top speed of 8 it gives 2.88.
       EXPECT_NEAR(f.body->Velocity().x, speed * 0.36f, 1e-4f);
       EXPECT_NEAR(f.anim->GetFloat("Speed"), 0.36f, 1e-6f) << "Speed is the scaled input, not the velocity";
       f.PressBetweenSteps("Jump");
       f.Steps(1);
       // The crouch scales only the walk, so the same expected speed applies as for a standing
       // jump.
       EXPECT_NEAR(f.body->Velocity().y, JumpStepSpeed(f), 0.01f);
     }},
    {"a second press while rising through a one-way ledge is no second jump", Json::object(), 0,
     [](PlayerFixture& f) {
       // A ledge two tiles over the floor, its top at three: the feet pass through it on the way up.
       for (int x = -3; x <= 3; ++x) {
         Entity& ledge = f.Tile(x, 2);
         auto* box = ledge.GetComponent<BoxCollider2D>();
         box->oneWay = true;
         // oneWay is changed on a collider that already exists, so it is switched off and on for
         // the change to take hold.
         box->SetEnabled(false);
         box->SetEnabled(true);
       }
       f.PressBetweenSteps("Jump");
       float top = f.Feet();
       for (int i = 0; i < 60; ++i) {
         // These presses come 0.2 to 0.28 s into the jump. If the ledge being passed counted as
         // ground, one of them would push again and carry the player above 4.5.
         if (i == 10 || i == 12 || i == 14) f.PressBetweenSteps("Jump");  // mashing on the way up
         f.Steps(1);
         top = std::max(top, f.Feet());
       }
       EXPECT_LT(top, 4.5f) << "one jump's height, not two added up";
       EXPECT_GT(top, 3.0f) << "up onto the ledge";
     }},
    {"a jump shows the jump pose on the way up", Json::object(), 0,
     [](PlayerFixture& f) {
       f.Steps(3);
       f.PressBetweenSteps("Jump");
       bool jumpPose = false;
       // The animator may need some steps to change state, so the pose is looked for over ten
       // steps and the loop ends when it is seen.
       for (int i = 0; i < 10 && !jumpPose; ++i) {
         f.Steps(1);
         jumpPose = f.anim->CurrentState() == "Jump";
       }
       EXPECT_TRUE(jumpPose) << "shown: " << f.anim->CurrentState();
     }},
    {"crouch is its own control, not the stage's reload key", Json::object(), 0,
     [](PlayerFixture& f) {
       f.tw.Hold("LeftControl", true);
       f.Steps(2);
       EXPECT_FALSE(f.anim->GetBool("Crouch"));
       f.tw.Hold("LeftControl", false);
       // Both keys must work as the crouch control, and a step after each release has to stand the
       // player up before the next key is tried.
       for (const char* key : {"Down", "S"}) {
         f.tw.Hold(key, true);
         f.Steps(2);
         EXPECT_TRUE(f.anim->GetBool("Crouch")) << key;
         f.tw.Hold(key, false);
         f.Steps(1);
         EXPECT_FALSE(f.anim->GetBool("Crouch")) << key;
       }
     }},
    {"letting go of crouch in the open stands up at the next step", Json::object(), 0,
     [](PlayerFixture& f) {
       f.tw.Hold("Crouch", true);
       f.Steps(2);
       ASSERT_TRUE(f.anim->GetBool("Crouch"));
       f.tw.Hold("Crouch", false);
       f.Steps(1);
       EXPECT_FALSE(f.anim->GetBool("Crouch"));
     }},
    {"letting go of crouch under a ceiling stays crouched", Json::object(), 0,
     [](PlayerFixture& f) {
       // A slab resting on the head: its underside meets the ceiling probe.
       const float probe = f.player->Find("CeilingCheck")->Position().y;
       // The entity sits at the middle of its box, half a unit above the probe, which puts the
       // underside of a one-unit slab at the probe's height.
       Entity& slab = f.tw.Create("Slab", {0, probe + 0.5f});
       slab.layer = Layers::NameToLayer("Ground");
       auto* box = slab.AddComponent<BoxCollider2D>();
       box->SetEnabled(false);
       box->SetEnabled(true);
       f.tw.Hold("Crouch", true);
       f.Steps(2);
       f.tw.Hold("Crouch", false);
       f.Steps(5);
       EXPECT_TRUE(f.anim->GetBool("Crouch"));
       f.tw.world().Destroy(slab);
       f.Steps(2);
       EXPECT_FALSE(f.anim->GetBool("Crouch")) << "clear of the ceiling it stands up";
     }},
    {"facing turns with the input and never at input 0", Json::object(), 0,
     [](PlayerFixture& f) {
       // The offset is taken while the player still faces right; both turns below are measured
       // against it.
       const Vec3 ahead = f.player->Find("AttackPos")->Position() - f.player->Position();
       f.tw.Hold("Horizontal-", true);
       f.Steps(2);
       EXPECT_TRUE(FacesLeft(f));
       EXPECT_FALSE(f.motor->m_FacingRight);
       EXPECT_NEAR((f.player->Find("AttackPos")->Position() - f.player->Position()).x, -ahead.x, 1e-4f)
           << "children turn with the player";
       f.tw.Hold("Horizontal-", false);
       // Twenty steps without input give a wrong turn back plenty of time to show.
       f.Steps(20);
       EXPECT_TRUE(FacesLeft(f)) << "input 0 keeps the facing";
       f.tw.Hold("Horizontal+", true);
       f.Steps(1);
       EXPECT_FALSE(FacesLeft(f));
       EXPECT_TRUE(f.motor->m_FacingRight);
       EXPECT_NEAR((f.player->Find("AttackPos")->Position() - f.player->Position()).x, ahead.x, 1e-4f)
           << "two turns bring the player back";
     }},
};

// How far the top of the player's solid body stands above the feet.
float BodyHeight(const PlayerFixture& f) {
  float top = -1e9f;
  // Triggers are left out because they do not stop the body, and so are colliders not in physics
  // at the moment. That makes the height follow the crouch.
  for (Collider* c : f.player->GetComponentsInChildren<Collider>())
    if (!c->isTrigger && c->InPhysics()) top = std::max(top, c->Bounds().second.y);
  return top - f.Feet();
}

TEST(MotorTest, ACrouchingPlayerFitsUnderAOneTileGapAndStaysDownUntilClearOfIt) {
  // A crawlspace one tile high from x 2 to 7: its ceiling's underside is one unit above the floor.
  auto build = [](PlayerFixture& f) {
    // Tiles are placed by their lower left corner: the row at y -1 has its top at 0, and the tiles
    // 2 to 6 at y 1 reach from x 2 to 7 with their underside at 1.
    f.Floor(-12, 14, -1);
    f.Floor(2, 6, 1);
    f.Player(0, 0);
    f.Steps(5);
  };
  {
    SCOPED_TRACE("standing, the body does not fit");
    PlayerFixture f;
    build(f);
    EXPECT_GT(BodyHeight(f), 1.2f);
    f.tw.Hold("Horizontal+", true);
    // Sixty steps are 1.2 s, enough for more than nine units at the speed of 8, so stopping short
    // of 2 means the ceiling's edge blocked the body.
    f.Steps(60);
    EXPECT_LT(f.player->Position().x, 2.0f);
  }
  {
    SCOPED_TRACE("crouched, it goes under");
    PlayerFixture f;
    build(f);
    f.tw.Hold("Crouch", true);
    f.Steps(2);
    EXPECT_LT(BodyHeight(f), 0.95f) << "the crouch lowers the body";
    EXPECT_NEAR(f.Feet(), 0.0f, 0.03f) << "and keeps the feet where they were";
    f.tw.Hold("Horizontal+", true);
    // 1.5 s at 2.88 covers about 4.3 units, which leaves the player well inside the crawlspace for
    // the release of the crouch.
    f.Steps(75);
    ASSERT_GT(f.player->Position().x, 3.5f) << "under the low ceiling";
    EXPECT_NEAR(f.Feet(), 0.0f, 0.03f);

    f.tw.Hold("Crouch", false);
    f.Steps(5);
    EXPECT_TRUE(f.anim->GetBool("Crouch")) << "the ceiling holds the crouch";
    EXPECT_LT(BodyHeight(f), 0.95f);
    EXPECT_NEAR(f.body->Velocity().x, 8 * 0.36f, 0.01f) << "at the crouching pace";

    // The ceiling ends at x 7: the player stands up once the whole body, 0.6 wide, is out from under it.
    float stoodAt = 0;
    // The loop ends beyond x 8 or after 3 s, whichever comes first. stoodAt stays 0 until the
    // crouch ends and then keeps that first position.
    for (int i = 0; i < 150 && f.player->Position().x < 8.0f; ++i) {
      f.Steps(1);
      if (stoodAt == 0 && !f.anim->GetBool("Crouch")) stoodAt = f.player->Position().x;
    }
    // Half of the 0.6 wide body is 0.3, so its back clears the ceiling at 7.3; 0.02 is left as a
    // margin.
    EXPECT_GT(stoodAt, 7.28f) << "not while the back of the body is still under the ceiling";
    EXPECT_GT(f.player->Position().x, 7.5f) << "out the far side";
    EXPECT_FALSE(f.anim->GetBool("Crouch")) << "clear of the ceiling it stands up";
    EXPECT_GT(BodyHeight(f), 1.2f);
    EXPECT_NEAR(f.Feet(), 0.0f, 0.03f);
  }
}

// A shot flying level at head height: it breaks on a standing player and passes over a
// crouching one, whose trigger area (what the vitals hear touches through) comes down with the body.
TEST(MotorTest, ACrouchDucksUnderAShotAtHeadHeight) {
  for (bool crouching : {false, true}) {
    SCOPED_TRACE(crouching ? "crouching" : "standing");
    PlayerFixture f;
    f.Floor(-12, 12, -1);
    f.Player(0, 0);
    f.tw.Hold("Crouch", crouching);
    f.Steps(5);
    // Level flight from the left at 1.15 above the feet: under a standing head, over a crouched one.
    Entity& shot = *f.tw.world().Spawn(f.tw.engine().Templates().Get("enemies/missile"), {-6, 1.15f});
    // The shot may be destroyed during the loop. The handle then yields null, and the loop stops
    // before rb is used again.
    EntityRef ref = shot.Handle();
    auto* rb = shot.GetComponent<RigidBody2D>();
    rb->gravityScale = 0;
    f.Steps(1);
    for (int i = 0; i < 60 && ref.Get(); ++i) {
      // The speed is set anew before each step to keep the flight level and steady. Sixty steps at
      // 12 cover 14.4 units, from x -6 to well past the player.
      rb->SetVelocity({12, 0});
      f.Steps(1);
    }
    if (crouching) {
      // An assert, because the next line reads the shot's position through the handle.
      ASSERT_NE(ref.Get(), nullptr) << "the shot passes over";
      EXPECT_GT(ref->Position().x, 3);
    } else {
      EXPECT_EQ(ref.Get(), nullptr) << "the shot breaks on the player";
    }
  }
}

TEST(MotorTest, EdgeCases) {
  for (const MotorCase& c : kCases) {
    SCOPED_TRACE(c.name);
    PlayerFixture f;
    f.Floor(-10, 30, -1);
    f.Player(0, c.startFeet, false, c.motorFields);
    // A player on the floor gets five steps for the ground check to find it. One who starts in the
    // air gets none, since they would already use up part of the fall.
    if (c.startFeet == 0) {
      f.Steps(5);
      ASSERT_TRUE(f.motor->m_Grounded);
    }
    c.run(f);
  }
}

// A run into a bump: the terrain ahead of the player (who stands at x 0 on the floor, top at 0),
// as tiles by their lower left corner, and whether the run gets over the bump (onto it when it
// is a step, past it and down again when it is a single tile).
struct StepCase {
  const char* name;
  std::vector<std::pair<int, int>> tiles;
  int dir;
  bool overIt;
  // True for a step wide enough to stay on; only the single-tile bump sets it to false.
  bool staysOnTop = true;
};

// Both ends are included, so Row(2, 8, 0) is seven tiles; an x0 above x1 gives an empty row.
std::vector<std::pair<int, int>> Row(int x0, int x1, int y) {
  std::vector<std::pair<int, int>> out;
  for (int x = x0; x <= x1; ++x) out.push_back({x, y});
  return out;
}

std::vector<std::pair<int, int>> operator+(std::vector<std::pair<int, int>> a,
                                           const std::vector<std::pair<int, int>>& b) {
  // The left row arrives as a copy, so appending to it leaves the caller's row as it was.
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(MotorTest, ARunCarriesThePlayerOverAOneTileStepWithRoomAboveIt) {
  // The step's top is at 1 and the standing body is more than 1.2 high. A ceiling row at y 3
  // leaves two units over the step, which is enough; one at y 2 leaves one unit, which is not. In
  // the last row the low ceiling hangs over the approach instead, so the lift itself has no room.
  const StepCase cases[] = {
      {"a one-tile step, running right", Row(2, 8, 0), 1, true},
      {"a one-tile step, running left", Row(-8, -2, 0), -1, true},
      {"a single-tile bump", Row(2, 2, 0), 1, true, false},
      {"a step under a ceiling high enough for the body", Row(2, 8, 0) + Row(-2, 8, 3), 1, true},
      {"a two-tile wall stops the run", Row(2, 8, 0) + Row(2, 8, 1), 1, false},
      {"no room for the body over the step", Row(2, 8, 0) + Row(2, 8, 2), 1, false},
      {"no room to rise where the player stands", Row(2, 8, 0) + Row(-2, 1, 2), 1, false},
  };
  for (const StepCase& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerFixture f;
    f.Floor(-12, 12, -1);
    for (auto [x, y] : c.tiles) f.Tile(x, y);
    f.Player(0, 0);
    f.Steps(5);
    ASSERT_TRUE(f.motor->m_Grounded);
    f.tw.Hold(c.dir > 0 ? "Horizontal+" : "Horizontal-", true);
    float highest = f.Feet();
    bool leftTheGround = false;
    // Forty steps at a speed of 8 cover at most 6.4 units, so a player who got onto the step is
    // still short of its far end.
    for (int i = 0; i < 40; ++i) {
      f.Steps(1);
      highest = std::max(highest, f.Feet());
      // Multiplying by dir lets one set of limits serve both directions. The Ground flag is
      // watched only up to 2.5, the stretch in which the player climbs the step's edge, and one
      // lapse is remembered.
      if (f.player->Position().x * c.dir < 2.5f) leftTheGround |= !f.anim->GetBool("Ground");
    }
    const float x = f.player->Position().x * c.dir;
    if (c.overIt && !c.staysOnTop) {
      EXPECT_GT(highest, 0.95f);
      // One tile plus a small margin: a hop would go higher than a lift.
      EXPECT_LT(highest, 1.15f);
      EXPECT_GT(x, 4.0f) << "over the bump and on";
      EXPECT_NEAR(f.Feet(), 0.0f, 0.03f) << "back on the floor beyond it";
    } else if (c.overIt) {
      EXPECT_NEAR(f.Feet(), 1.0f, 0.03f) << "on top of the step";
      EXPECT_GT(x, 2.5f) << "and on past its edge";
      EXPECT_LT(highest, 1.15f) << "lifted onto it, not hopped over it";
      EXPECT_FALSE(leftTheGround) << "a step is walking: no jump or fall pose";
    } else {
      EXPECT_NEAR(f.Feet(), 0.0f, 0.03f) << "still on the floor";
      EXPECT_LT(x, 2.0f) << "stopped at the bump";
    }
  }
}

TEST(MotorTest, AStepUpGivesWayToAJumpAndToLettingGo) {
  {
    SCOPED_TRACE("a jump pressed at the step is an ordinary jump");
    PlayerFixture f;
    f.Floor(-12, 12, -1);
    f.Floor(2, 8, 0);
    // Half the body is 0.3 wide, so at 1.6 its front is 0.1 short of the step and the lift starts
    // almost at once.
    f.Player(1.6f, 0);
    f.Steps(5);
    f.tw.Hold("Horizontal+", true);
    f.Steps(2);
    // The lift must already be under way, or the jump below would prove nothing about the two
    // together.
    ASSERT_TRUE(FieldOf(*f.motor, "m_Stepping").get<bool>());
    f.PressBetweenSteps("Jump");
    float highest = f.Feet();
    for (int i = 0; i < 60; ++i) {
      f.Steps(1);
      highest = std::max(highest, f.Feet());
    }
    // The same limits as for a jump through the one-way ledge, so a jump out of a lift is held to
    // the height of a plain one.
    EXPECT_GT(highest, 3.0f);
    EXPECT_LT(highest, 4.5f) << "the lift's speed does not add to the jump";
  }
  {
    SCOPED_TRACE("letting go half way up drops back to the floor");
    PlayerFixture f;
    f.Floor(-12, 12, -1);
    f.Floor(2, 8, 0);
    f.Player(1.6f, 0);
    f.Steps(5);
    f.tw.Hold("Horizontal+", true);
    f.Steps(3);
    // Feet above 0.1 prove the lift had begun, so the return to the floor below is a real drop.
    ASSERT_GT(f.Feet(), 0.1f);
    f.tw.Hold("Horizontal+", false);
    // Without the input the lift must end. These 0.6 s leave time to fall the part of a tile
    // already climbed and to be grounded again.
    f.Steps(30);
    EXPECT_NEAR(f.Feet(), 0.0f, 0.03f);
    EXPECT_TRUE(f.motor->m_Grounded);
  }
}

}  // namespace
}  // namespace uc
