// The motor's edge cases: the jump latch between frames and physics steps, the two ground flags,
// air control, crouching and the ceiling hold, and facing.
#include <gtest/gtest.h>

#include <functional>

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
  return force / f.body->mass * 0.02f + g * 0.02f;
}

bool FacesLeft(const PlayerFixture& f) { return f.player->Rotation().IsMirroredX(); }

struct MotorCase {
  const char* name;
  Json motorFields;  // overrides of the template's tuning
  float startFeet;   // 0 stands on the floor
  std::function<void(PlayerFixture&)> run;
};

const MotorCase kCases[] = {
    {"several presses between two steps make one jump", Json::object(), 0,
     [](PlayerFixture& f) {
       f.PressBetweenSteps("Jump");
       f.FrameWithoutStep();
       f.FrameWithoutStep();
       f.PressBetweenSteps("Jump");
       f.FrameWithoutStep();
       f.Steps(1);
       EXPECT_NEAR(f.body->Velocity().y, JumpStepSpeed(f), 0.01f) << "one push, not two, and not none";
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
       f.anim->SetBool("Ground", false);
       f.motor->Move(0, false, true);
       EXPECT_TRUE(f.motor->m_Grounded);
       f.Steps(1);
       EXPECT_NEAR(f.body->Velocity().y, 0.0f, 0.1f) << "no jump while the animator says airborne";

       f.motor->m_Grounded = false;
       f.motor->Move(0, false, true);
       f.Steps(1);
       EXPECT_NEAR(f.body->Velocity().y, 0.0f, 0.1f) << "no jump while the motor says airborne";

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
       f.PressBetweenSteps("Jump");
       f.Steps(2);
       ASSERT_FALSE(f.motor->m_Grounded);
       const float takeOff = f.body->Velocity().x;
       f.tw.Hold("Horizontal+", false);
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
       EXPECT_NEAR(f.body->Velocity().x, speed * 0.36f, 1e-4f);
       EXPECT_NEAR(f.anim->GetFloat("Speed"), 0.36f, 1e-6f) << "Speed is the scaled input, not the velocity";
       f.PressBetweenSteps("Jump");
       f.Steps(1);
       EXPECT_NEAR(f.body->Velocity().y, JumpStepSpeed(f), 0.01f);
     }},
    {"a second press while rising through a one-way ledge is no second jump", Json::object(), 0,
     [](PlayerFixture& f) {
       // A ledge two tiles over the floor, its top at three: the feet pass through it on the way up.
       for (int x = -3; x <= 3; ++x) {
         Entity& ledge = f.Tile(x, 2);
         auto* box = ledge.GetComponent<BoxCollider2D>();
         box->oneWay = true;
         box->SetEnabled(false);
         box->SetEnabled(true);
       }
       f.PressBetweenSteps("Jump");
       float top = f.Feet();
       for (int i = 0; i < 60; ++i) {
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
       const Vec3 ahead = f.player->Find("AttackPos")->Position() - f.player->Position();
       f.tw.Hold("Horizontal-", true);
       f.Steps(2);
       EXPECT_TRUE(FacesLeft(f));
       EXPECT_FALSE(f.motor->m_FacingRight);
       EXPECT_NEAR((f.player->Find("AttackPos")->Position() - f.player->Position()).x, -ahead.x, 1e-4f)
           << "children turn with the player";
       f.tw.Hold("Horizontal-", false);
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

TEST(MotorTest, EdgeCases) {
  for (const MotorCase& c : kCases) {
    SCOPED_TRACE(c.name);
    PlayerFixture f;
    f.Floor(-10, 30, -1);
    f.Player(0, c.startFeet, false, c.motorFields);
    if (c.startFeet == 0) {
      f.Steps(5);
      ASSERT_TRUE(f.motor->m_Grounded);
    }
    c.run(f);
  }
}

}  // namespace
}  // namespace uc
