// Numbers no simulation can hold never reach the physics: each is refused with a log line and
// the body keeps its last good state; a camera that follows such a move stays finite.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "TestWorld.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/render/Camera2D.h"

namespace uc {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Each case gets a fresh world with a box above a floor, pushes one bad value in and lets the
// simulation run on. The refusal must be logged, and position, velocity and gravity must stay
// usable.
TEST(PhysicsGuardTest, EveryWayOfPushingAnImpossibleNumberIsRefusedAndTheBodyGoesOn) {
  struct Case {
    const char* label;
    std::function<void(Entity&, RigidBody2D&, World&)> push;
  };
  const Case cases[] = {
      {"velocity of 3e38",
       [](Entity&, RigidBody2D& rb, World&) {
         // 3e38 is still a finite float, just below the largest one, so a test for infinity or NaN
         // alone would let it through.
         rb.SetVelocity({3e38f, 0});
       }},
      {"velocity not a number",
       [](Entity&, RigidBody2D& rb, World&) {
         rb.SetVelocity({kNaN, 0});
       }},
      {"angular velocity infinite", [](Entity&, RigidBody2D& rb, World&) { rb.SetAngularVelocity(kInf); }},
      {"force of 3e38",
       [](Entity&, RigidBody2D& rb, World&) {
         rb.AddForce({0, 3e38f});
       }},
      {"forces adding up past float",
       [](Entity&, RigidBody2D& rb, World&) {
         for (int i = 0; i < 10; ++i) rb.AddForce({0, 9e6f});
       }},
      {"impulse on a feather",
       [](Entity&, RigidBody2D& rb, World&) {
         // The impulse divided by this mass asks for a velocity of 1e36. The mass goes back to 1
         // at once, so the impulse is the only odd thing left.
         rb.mass = 1e-30f;
         rb.AddImpulse({1e6f, 0});
         rb.mass = 1;
       }},
      {"gravity scale written as 1e300", [](Entity&, RigidBody2D& rb, World&) { rb.gravityScale = kInf; }},
      {"negative drag written in", [](Entity&, RigidBody2D& rb, World&) { rb.drag = -1e30f; }},
      {"position of 3e38",
       [](Entity& e, RigidBody2D&, World&) {
         // The value comes in through the entity's transform, not through a call on the body.
         e.SetPosition({3e38f, 0, 0});
       }},
      {"position not a number",
       [](Entity& e, RigidBody2D&, World&) {
         e.SetPosition({0, kNaN, 0});
       }},
      {"rotation not a number",
       [](Entity& e, RigidBody2D&, World&) {
         e.SetRotation({kNaN, 0, 0, 1});
       }},
      {"scale infinite",
       [](Entity& e, RigidBody2D&, World&) {
         e.SetLocalScale({kInf, 1, 1});
       }},
      {"gravity infinite",
       [](Entity&, RigidBody2D&, World& w) {
         w.Physics().SetGravity({0, -kInf});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    test::TestWorld tw;
    tw.LoadScene(Json{{"entities", Json::array()}});
    Entity& ground = tw.Create("Ground", {0, -2});
    ground.AddComponent<BoxCollider2D>()->SetSize({20, 1});
    Entity& box = tw.Create("Box", {0, 0});
    auto* rb = box.AddComponent<RigidBody2D>();
    box.AddComponent<BoxCollider2D>();
    // Five steps give the body a good state to fall back on before the bad value arrives.
    tw.Frames(5, 0.02f);
    // Begins after the set-up, so the messages looked for below belong to the push and the frames
    // after it.
    LogCapture log;
    c.push(box, *rb, tw.world());
    // Some cases write a field such as drag or gravityScale, which takes effect only when the
    // simulation steps, so the refusal may come during these frames.
    tw.Frames(30, 0.02f);
    EXPECT_TRUE(log.Contains("refused")) << "the dropped call leaves a log line";
    EXPECT_TRUE(Finite(box.Position())) << box.Position().x;
    EXPECT_TRUE(std::isfinite(rb->Velocity().x) && std::isfinite(rb->Velocity().y));
    // Being finite is not enough: a position of 3e38 would pass the check above, and only a bound
    // near the stage rules it out.
    EXPECT_LT(std::fabs(box.Position().x), 100.0f) << "the body kept its last good state";
    EXPECT_TRUE(std::isfinite(tw.world().Physics().Gravity().y));
  }
}

TEST(PhysicsGuardTest, ShapesWithNoFiniteSizeAreLeftOutNotPassedToTheSolver) {
  test::TestWorld tw;
  tw.LoadScene(Json{{"entities", Json::array()}});
  LogCapture log;
  Entity& a = tw.Create("Huge", {0, 0});
  a.AddComponent<CircleCollider2D>()->radius = kInf;
  Entity& b = tw.Create("Sliver", {0, 0});
  auto* poly = b.AddComponent<PolygonCollider2D>();
  // A single bad corner spoils the shape, as the two good ones left can't form a polygon.
  poly->points = {{0, 0}, {kNaN, 1}, {1, 1}};
  // The radius and points were set after the components were added; switching each collider off
  // and on brings it in again with those values.
  a.GetComponent<CircleCollider2D>()->SetEnabled(false);
  a.GetComponent<CircleCollider2D>()->SetEnabled(true);
  poly->SetEnabled(false);
  poly->SetEnabled(true);
  tw.Frames(3, 0.02f);
  EXPECT_TRUE(log.Contains("left out"));
}

TEST(PhysicsGuardTest, TheCameraStaysFiniteWhenItsTargetIsSentBeyondTheStage) {
  test::TestWorld tw(5);
  tw.LoadScene(2);
  tw.Seconds(1);
  Entity* player = tw.world().FindWithTag("Player");
  ASSERT_NE(player, nullptr);
  // Taken as a copy before the jump, to measure afterwards how far the player really moved.
  Vec3 before = player->Position();
  player->SetPosition({3e38f, 0, 0});
  // Gives the camera time to follow, since the bad position could otherwise reach it through its
  // target.
  tw.Seconds(0.5f);
  Camera2D* camera = Camera2D::Main(tw.world());
  ASSERT_NE(camera, nullptr);
  EXPECT_TRUE(Finite(camera->GetEntity().Position()));
  // The player must still be near the old place, so the camera is finite because the move was
  // refused and not merely because it lagged behind.
  EXPECT_LT(std::fabs(player->Position().x - before.x), 50.0f);
}

}  // namespace
}  // namespace uc
