// The stage's camera as a player meets it: on the player from the moment it is placed, still while
// the player stands, and never showing what lies past the stage's walls.
#include <gtest/gtest.h>

#include <cmath>

#include "TestWorld.h"
#include "engine/Log.h"
#include "engine/render/Camera2D.h"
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

}  // namespace
}  // namespace uc
