// The load screen always lifts about two seconds after the walk ends, whatever the player does
// meanwhile, and afterwards the picture never shows a room whose contents are asleep.
#include <gtest/gtest.h>

#include <cmath>

#include "TestWorld.h"
#include "engine/Log.h"
#include "engine/render/Camera2D.h"
#include "level/LevelGeneration.h"
#include "level/Render.h"
#include "player/PlayerStats.h"
#include "run/GameManager.h"

namespace uc {
namespace {

// Seconds from the end of the walk to the lifted load screen, with the player holding right from
// `holdAt` for `holdFor` seconds (jumping now and then); -1 if it never lifts in eight seconds.
float LiftDelay(uint64_t seed, float holdAt, float holdFor) {
  test::TempDir data;
  test::TestWorld tw(seed, data.Path());
  tw.LoadScene(2);
  auto* gen = tw.world().FindByType<LevelGeneration>();
  auto* gm = tw.world().FindByType<GameManager>();
  if (!gen || !gm) return -1;
  double walkEnd = -1;
  for (int i = 0; i < 60 * 14; ++i) {
    const double t = tw.clock().time;
    tw.Hold("Horizontal+", t >= holdAt && t < holdAt + holdFor);
    tw.Hold("Jump", i % 45 == 0 && t >= holdAt && t < holdAt + holdFor);
    tw.Frames(1);
    if (walkEnd < 0 && gen->stopGeneration) walkEnd = tw.clock().time;
    if (!gm->loadScreen->ActiveSelf()) return static_cast<float>(tw.clock().time - walkEnd);
    if (walkEnd >= 0 && tw.clock().time > walkEnd + 8) break;
  }
  return -1;
}

TEST(LoadScreenTest, TheLoadScreenLiftsAboutTwoSecondsAfterTheWalkWhateverThePlayerDoes) {
  LogCapture quiet;
  // The seed where a short run to the right once kept the screen up for good.
  EXPECT_NEAR(LiftDelay(305, 0.5f, 0.2f), 2.0f, 0.25f);
  for (uint64_t seed = 1; seed <= 200; ++seed) {
    SCOPED_TRACE(seed);
    const float holdAt = 0.3f + static_cast<float>(seed % 7) * 0.5f;
    const float holdFor = static_cast<float>(seed % 5) * 0.4f;
    const float delay = LiftDelay(seed, holdAt, holdFor);
    EXPECT_GE(delay, 1.8f);
    EXPECT_LE(delay, 2.25f);
  }
}

TEST(LoadScreenTest, ThePictureNeverShowsASleepingRoom) {
  LogCapture quiet;
  for (uint64_t seed : {5u, 7u, 305u}) {
    SCOPED_TRACE(seed);
    test::TempDir data;
    test::TestWorld tw(seed, data.Path());
    tw.LoadScene(2);
    auto* gm = tw.world().FindByType<GameManager>();
    ASSERT_TRUE(gm);
    // Run about: right for a while, left, with jumps, long after the load screen has lifted.
    for (int i = 0; i < 60 * 20; ++i) {
      const int phase = (i / 150) % 4;
      tw.Hold("Horizontal+", phase == 1 || phase == 2);
      tw.Hold("Horizontal-", phase == 3);
      tw.Hold("Jump", i % 40 == 0);
      // The run is about the picture, not survival: a death would leave the camera on a sleeping stage.
      if (auto* stats = tw.world().FindByType<PlayerStats>())
        stats->health = std::max(stats->health, stats->maxHealth);
      tw.Frames(1);
      if (!!gm->loadScreen->ActiveSelf()) continue;
      Camera2D* cam = Camera2D::Main(tw.world());
      ASSERT_TRUE(cam);
      const Vec2 c = cam->GetEntity().Position().xy();
      const Vec2 half = cam->referenceResolution / (2 * cam->pixelsPerUnit);
      for (Render* r : tw.world().FindAllByType<Render>()) {
        const Vec2 at = r->GetEntity().Position().xy();
        const bool inView =
            std::fabs(at.x - c.x) < half.x + r->size.x / 2 && std::fabs(at.y - c.y) < half.y + r->size.y / 2;
        if (inView && !r->isRendered) {
          ADD_FAILURE() << "the room at (" << at.x << "," << at.y << ") is asleep in view at "
                        << tw.clock().time << " s, camera at (" << c.x << "," << c.y << ")";
          return;
        }
      }
    }
  }
}

}  // namespace
}  // namespace uc
