// The follow camera: spring convergence, look-ahead renewal, flip and decay, and its threshold.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "TestWorld.h"
#include "engine/render/Camera2D.h"
#include "world/Camera2DFollow.h"

namespace uc {
namespace {

Vec3 ReadVec3(const Component& c, const char* field) {
  const Json j = c.Type().FindField(field)->write(c);
  return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}

struct CameraTest : ::testing::Test {
  // The camera starts 10 units left of the target and 10 units in front of it.
  void Build(Vec3 targetAt = {10, 0, 0}) {
    target = &tw.Create("Target", targetAt);
    Entity& rig = tw.Create("Rig", {0, 0, 0});
    camera = &tw.Create("Camera", {0, 0, -10}, &rig);
    follow = camera->AddComponent<Camera2DFollow>();
    follow->target = target->Handle();
  }
  Vec3 LookAhead() const { return ReadVec3(*follow, "m_LookAheadPos"); }

  test::TestWorld tw;
  Entity* target = nullptr;
  Entity* camera = nullptr;
  Camera2DFollow* follow = nullptr;
};

TEST_F(CameraTest, StillTargetDrawsTheCameraInAlongACriticallyDampedCurve) {
  Build();
  tw.Frames(1, 0.0f);  // start: the camera leaves its parent and measures its depth offset
  EXPECT_EQ(camera->Parent(), nullptr);
  EXPECT_FLOAT_EQ(camera->Position().z, -10.0f) << "leaving the parent keeps the world position";

  // With no initial speed a critically damped spring leaves offset * (1 + wt) * e^(-wt), w = 2 / damping.
  float prevGap = 10;
  for (int i = 0; i < 60; ++i) {
    tw.Frames(1, 1.0f / 60.0f);
    const float gap = target->Position().x - camera->Position().x;
    ASSERT_GT(gap, 0.0f) << "a critically damped camera never overshoots, frame " << i;
    ASSERT_LT(gap, prevGap) << "and always closes in, frame " << i;
    prevGap = gap;
  }
  EXPECT_NEAR(prevGap, 10.0f * 3.0f * std::exp(-2.0f), 0.02f);
  EXPECT_NEAR(camera->Position().z, -11.0f - (-1.0f) * 3.0f * std::exp(-2.0f), 0.02f)
      << "the goal sits one unit further back than the camera stood";

  tw.Frames(600, 1.0f / 60.0f);
  EXPECT_NEAR(camera->Position().x, 10.0f, 1e-3f);
  EXPECT_NEAR(camera->Position().y, 0.0f, 1e-3f);
  EXPECT_NEAR(camera->Position().z, -11.0f, 1e-3f);
}

TEST_F(CameraTest, TheSpringDoesNotDependOnTheFrameRate) {
  Build();
  tw.Frames(1, 0.0f);
  tw.Frames(30, 1.0f / 30.0f);
  const float slow = camera->Position().x;

  test::TestWorld other;
  Entity& t2 = other.Create("Target", {10, 0, 0});
  Entity& c2 = other.Create("Camera", {0, 0, -10});
  auto* f2 = c2.AddComponent<Camera2DFollow>();
  f2->target = t2.Handle();
  other.Frames(1, 0.0f);
  other.Frames(144, 1.0f / 144.0f);
  EXPECT_NEAR(c2.Position().x, slow, 1e-3f);
}

TEST_F(CameraTest, LookAheadLeadsFlipsAtOnceAndDecaysWhenTheTargetStops) {
  Build({0, 0, 0});
  tw.Frames(1, 0.0f);
  EXPECT_EQ(LookAhead(), Vec3(0, 0, 0));

  target->SetPosition({0.5f, 0, 0});
  tw.Frames(1);
  EXPECT_EQ(LookAhead(), Vec3(3, 0, 0)) << "travel to the right leads by lookAheadFactor";

  target->SetPosition({0.2f, 0, 0});
  tw.Frames(1);
  EXPECT_EQ(LookAhead(), Vec3(-3, 0, 0)) << "a reversal flips the lead at once";

  // Standing still, the lead shrinks by 0.5 units per second.
  tw.Frames(120, 1.0f / 60.0f);
  EXPECT_NEAR(LookAhead().x, -2.0f, 1e-3f);
  tw.Frames(600, 1.0f / 60.0f);
  EXPECT_EQ(LookAhead(), Vec3(0, 0, 0)) << "the decay stops at zero rather than crossing it";
  tw.Frames(600, 1.0f / 60.0f);
  EXPECT_NEAR(camera->Position().x, 0.2f, 1e-3f);
}

TEST_F(CameraTest, MovingExactlyTheThresholdCountsAsStandingStill) {
  Build({-1, 0, 0});
  tw.Frames(1, 0.0f);
  target->SetPosition({0, 0, 0});
  tw.Frames(1);
  ASSERT_EQ(LookAhead(), Vec3(3, 0, 0));

  // Back and forth between 0 and the threshold: each frame moves exactly the threshold.
  const float step = follow->lookAheadMoveThreshold;
  for (int i = 0; i < 60; ++i) {
    target->SetPosition({i % 2 == 0 ? step : 0.0f, 0, 0});
    tw.Frames(1, 1.0f / 60.0f);
  }
  EXPECT_NEAR(LookAhead().x, 2.5f, 1e-3f);

  // Just above the threshold renews the lead.
  target->SetPosition({step * 1.01f, 0, 0});
  tw.Frames(1, 1.0f / 60.0f);
  EXPECT_EQ(LookAhead(), Vec3(3, 0, 0));
}

TEST_F(CameraTest, APlacedTargetIsMetAtOnceWithoutATravelToShow) {
  Build({0, 0, 0});
  tw.Frames(1, 0.0f);
  target->SetPosition({40, -20, 0});  // the player put at the entrance
  tw.Frames(1);
  EXPECT_NEAR(camera->Position().x, 40, 1e-4f);
  EXPECT_NEAR(camera->Position().y, -20, 1e-4f);
  EXPECT_EQ(LookAhead(), Vec3(0, 0, 0));
  tw.Frames(360);
  EXPECT_NEAR(camera->Position().x, 40, 1e-4f) << "and stays: nothing to drift toward";
}

TEST_F(CameraTest, TheShippedTuningTurnsSmoothlySettlesAndLeadsAFall) {
  Build({0, 0, 0});
  // The tuning the stage's camera ships with.
  std::ifstream file(std::string(UNDERCROFT_TEST_ASSETS) + "/templates/player/camera.json");
  const Json doc = Json::parse(file);
  for (const Json& c : doc["components"]) {
    if (c.value("type", "") != "Camera2DFollow") continue;
    const Json& f = c["fields"];
    follow->damping = f.value("damping", follow->damping);
    follow->lookAheadFactor = f.value("lookAheadFactor", follow->lookAheadFactor);
    follow->lookAheadReturnSpeed = f.value("lookAheadReturnSpeed", follow->lookAheadReturnSpeed);
    follow->lookAheadTurnSpeed = f.value("lookAheadTurnSpeed", follow->lookAheadTurnSpeed);
    follow->fallLookAhead = f.value("fallLookAhead", follow->fallLookAhead);
  }
  tw.Frames(1, 0.0f);
  const float run = 8.0f / 60;  // the player's run, per frame
  for (int i = 0; i < 60; ++i) {
    target->SetPosition(target->Position() + Vec3(run, 0, 0));
    tw.Frames(1);
  }
  const float lead = LookAhead().x;
  EXPECT_GT(lead, 0.5f);
  EXPECT_LE(lead, 2.0f) << "a short lead";
  // A turn: the lead swings over, never faster than the run itself.
  float before = lead, fastest = 0;
  for (int i = 0; i < 60; ++i) {
    target->SetPosition(target->Position() - Vec3(run, 0, 0));
    tw.Frames(1);
    fastest = std::max(fastest, std::fabs(LookAhead().x - before));
    before = LookAhead().x;
  }
  EXPECT_LT(fastest, run) << "the view does not swing faster than the player runs";
  // Stopped: within a second the view is still.
  tw.Frames(60);
  const Vec3 settled = camera->Position();
  tw.Frames(60);
  EXPECT_LT((camera->Position() - settled).Length(), 0.05f) << "no drift after the player stops";
  // A long fall: the player stays above the middle of the view, and in it.
  for (int i = 0; i < 90; ++i) {
    target->SetPosition(target->Position() - Vec3(0, 20.0f / 60, 0));
    tw.Frames(1);
  }
  const float above = target->Position().y - camera->Position().y;
  EXPECT_GT(above, 0.5f) << "in the upper half";
  EXPECT_LT(above, 6.0f) << "and well inside it";
}

TEST_F(CameraTest, ABoundedViewNeverShowsWhatLiesPastTheStage) {
  Build({0, 0, 0});
  camera->AddComponent<Camera2D>();  // 480 x 270 at 16 a unit: a view of 30 x 16.875
  follow->bounded = true;
  follow->boundsMin = {-9, -57};
  follow->boundsMax = {57, 9};
  tw.Frames(1, 0.0f);
  const Vec3 places[] = {{-8, 8, 0}, {56, -56, 0}, {20, -20, 0}, {-8, -56, 0}};
  for (const Vec3& at : places) {
    target->SetPosition(at);
    for (int i = 0; i < 120; ++i) {
      tw.Frames(1);
      const Vec3 c = camera->Position();
      ASSERT_GE(c.x - 15, -9 - 1e-3f);
      ASSERT_LE(c.x + 15, 57 + 1e-3f);
      ASSERT_GE(c.y - 8.4375f, -57 - 1e-3f);
      ASSERT_LE(c.y + 8.4375f, 9 + 1e-3f);
    }
  }
}

TEST_F(CameraTest, TheBannerStripHidesNoGroundAndTheTargetSitsAboveIt) {
  Build({20, -56, 0});  // on the stage's lowest floor
  camera->AddComponent<Camera2D>();
  follow->bounded = true;
  follow->boundsMin = {-9, -57};
  follow->boundsMax = {57, 9};
  follow->bottomInset = 40;
  tw.Frames(1, 0.0f);
  tw.Frames(300);
  auto row = [&](float worldY) { return 135 - (worldY - camera->Position().y) * 16; };  // pixels from the top
  EXPECT_LE(row(-56), 270 - 40) << "the lowest floor shows above the banner";
  target->SetPosition({20, -20, 0});
  tw.Frames(300);
  EXPECT_NEAR(row(-20), (270 - 40) / 2.0f, 1) << "the target in the middle of what the banner leaves";
}

}  // namespace
}  // namespace uc
