// The stage's camera as a player meets it: on the player from the moment it is placed, still while
// the player stands, and never showing what lies past the stage's walls.
#include <gtest/gtest.h>

#include <cmath>

#include "TestWorld.h"
#include "engine/Log.h"
#include "engine/ads/AdOverlay.h"
#include "engine/render/Camera2D.h"
#include "level/StageBounds.h"
#include "player/PlayerStats.h"

namespace uc {
namespace {

TEST(StageCameraTest, OnThePlayerFromTheStartStillWhileItStandsAndInsideTheStage) {
  LogCapture quiet;
  for (uint64_t seed : {5u, 7u, 21u, 305u}) {
    SCOPED_TRACE(seed);
    test::TempDir data;
    test::TestWorld tw(seed, data.Path());
    tw.LoadScene(2);
    Camera2D* cam = Camera2D::Main(tw.world());
    ASSERT_TRUE(cam);
    const Vec2 half = cam->referenceResolution / (2 * cam->pixelsPerUnit);
    auto inside = [&] {
      const Vec3 c = cam->GetEntity().Position();
      return c.x - half.x >= -9 - 1e-3f && c.x + half.x <= 57 + 1e-3f && c.y - half.y >= -57 - 1e-3f &&
             c.y + half.y <= 9 + 1e-3f;
    };
    Vec3 atOne;
    for (int i = 0; i < 60 * 6; ++i) {
      tw.Frames(1);
      if (PlayerStats* p = tw.world().FindByType<PlayerStats>(); p && i == 4) {
        // A frame after the player came in: the camera is on it (or against the stage's wall).
        const Vec3 c = cam->GetEntity().Position(), at = p->GetEntity().Position();
        const float sideGap = std::fabs(c.x - at.x);
        EXPECT_TRUE(sideGap < 0.5f || std::fabs(c.x - 6) < 0.01f || std::fabs(c.x - 42) < 0.01f)
            << "camera at " << c.x << ", player at " << at.x;
        EXPECT_LT(std::fabs(c.y - at.y), 3.0f);
      }
      if (i == 60) atOne = cam->GetEntity().Position();
      ASSERT_TRUE(inside()) << "the view shows past the walls at frame " << i;
    }
    EXPECT_LT((cam->GetEntity().Position() - atOne).Length(), 0.3f) << "no drift while the player stands";
  }
}

// Both boss arenas on a phone held at 4:3, 16:9 and 20:9: wherever the player goes, the view
// stays on the arena's walls, floor and ceiling, and the floor under the player shows above
// the banner at the foot of the picture.
TEST(StageCameraTest, ABossArenaKeepsTheViewOnItsWallsAtEveryScreenShape) {
  LogCapture quiet;
  const float bannerRows = 40;
  for (int scene : {3, 4}) {
    for (float width : {360.0f, 480.0f, 600.0f}) {
      SCOPED_TRACE(testing::Message() << "scene " << scene << ", picture " << width << " x 270");
      test::TempDir data;
      test::TestWorld tw(9, data.Path());
      tw.LoadScene(scene);
      auto frame = [&] {
        tw.engine().Pointers().BeginFrame(&tw.world(), width, 270, tw.engine().Input());
        tw.Frames(1);
      };
      Camera2D* cam = Camera2D::Main(tw.world());
      const StageBounds* arena = tw.world().FindByType<StageBounds>();
      PlayerStats* stats = tw.world().FindByType<PlayerStats>();
      ASSERT_TRUE(cam && arena && stats);
      Entity& player = stats->GetEntity();
      const Vec2 lo = arena->center - arena->size / 2, hi = arena->center + arena->size / 2;
      const float ppu = cam->pixelsPerUnit, halfW = width / (2 * ppu), halfH = 270 / (2 * ppu);
      for (int i = 0; i < 30; ++i) frame();
      // The far corners at the floor, then a high platform's height near each wall.
      const Vec2 places[] = {
          {lo.x + 3, lo.y + 3}, {hi.x - 3, lo.y + 3}, {lo.x + 3, hi.y - 3}, {hi.x - 3, hi.y - 3}};
      for (const Vec2& at : places) {
        player.SetPosition({at.x, at.y, player.Position().z});
        for (int i = 0; i < 90; ++i) {
          frame();
          const Vec3 c = cam->GetEntity().Position();
          ASSERT_GE(c.x - halfW, lo.x - 1e-3f)
              << "the view shows past the left wall at " << at.x << "," << at.y;
          ASSERT_LE(c.x + halfW, hi.x + 1e-3f) << "the view shows past the right wall";
          ASSERT_LE(c.y + halfH, hi.y + 1e-3f) << "the view shows above the ceiling";
          ASSERT_GE(c.y - halfH + bannerRows / ppu, lo.y - 1e-3f) << "the view shows below the floor";
        }
      }
      // Back on the lowest floor, by the left wall (the middle may hold a raised block), and
      // settled: the feet stand above the banner.
      player.SetPosition({lo.x + 3, lo.y + 3, player.Position().z});
      for (int i = 0; i < 120; ++i) frame();
      const Entity* feet = player.Find("GroundCheck");
      ASSERT_TRUE(feet);
      const float feetRow = 135 - (feet->Position().y - cam->GetEntity().Position().y) * ppu;
      EXPECT_LE(feetRow, 270 - bannerRows) << "the player's feet are behind the banner";
      // And the floor they stand on, a tile deep, shows whole above the banner's strip.
      EXPECT_LE(feetRow + ppu, 270 - BannerOverlaySize().y)
          << "the floor under the player is behind the banner";
    }
  }
}

// The tutorial's hall, 126 x 16 units with stone laid above and below it (the view is taller
// than the hall): walked end to end on a 20:9 phone and a 4:3 tablet, the view never shows
// what lies past the hall's end walls or beyond that stone.
TEST(StageCameraTest, TheTutorialHallFillsTheViewFromWallToWall) {
  LogCapture quiet;
  for (float width : {360.0f, 600.0f}) {
    SCOPED_TRACE(testing::Message() << "picture " << width << " x 270");
    test::TempDir data;
    test::TestWorld tw(4, data.Path());
    tw.LoadScene(5);
    Camera2D* cam = Camera2D::Main(tw.world());
    PlayerStats* stats = tw.world().FindByType<PlayerStats>();
    ASSERT_TRUE(cam && stats);
    const float halfW = width / (2 * cam->pixelsPerUnit), halfH = 270 / (2 * cam->pixelsPerUnit);
    for (float x = -60; x <= 60; x += 4) {
      stats->GetEntity().SetPosition({x, -4.9f, 0});
      for (int i = 0; i < 20; ++i) {
        tw.engine().Pointers().BeginFrame(&tw.world(), width, 270, tw.engine().Input());
        tw.Frames(1);
        const Vec3 c = cam->GetEntity().Position();
        ASSERT_GE(c.x - halfW, -63 - 1e-3f) << "past the left end wall with the player at " << x;
        ASSERT_LE(c.x + halfW, 63 + 1e-3f) << "past the right end wall with the player at " << x;
        ASSERT_GE(c.y - halfH, -18 - 1e-3f) << "below the stone under the floor";
        ASSERT_LE(c.y + halfH, 10 + 1e-3f) << "above the stone over the ceiling";
      }
    }
  }
}

}  // namespace
}  // namespace uc
