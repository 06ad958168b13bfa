// The hand-built scenes' exits stand on the floor as the generated stages' do (the door's sill
// on the floor, its frame open): a door hung a tile up reads as out of reach, and a player at
// its foot is not at it.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "StageRoute.h"
#include "TestWorld.h"
#include "run/Exit.h"

namespace uc {
namespace {

TEST(ExitSillTest, TheTutorialsStairsAndTheBossArenasExitsStandOnTheFloor) {
  // The scene, and where its exit stands (a boss's exit comes at its death, at a marked spot).
  const std::pair<int, const char*> scenes[] = {
      {5, nullptr}, {3, "Arena/Objects/ExitSpot"}, {4, "Arena/Objects/ExitSpot"}};
  for (const auto& [scene, spot] : scenes) {
    SCOPED_TRACE(scene);
    test::TempDir data;
    test::TestWorld tw(1, data.Path());
    tw.LoadScene(scene);
    tw.Seconds(0.2f);
    Entity* at = spot ? tw.world().FindByPath(spot) : nullptr;
    if (!spot) {
      Exit* exit = tw.world().FindByType<Exit>(true);
      ASSERT_NE(exit, nullptr);
      at = &exit->GetEntity();
    }
    ASSERT_NE(at, nullptr);
    const Vec2 door = at->Position().xy();
    test::StageGrid grid(tw.world());
    const int dx = static_cast<int>(std::floor(door.x)), dy = static_cast<int>(std::lround(door.y - 1.5f));
    bool clear = true;
    for (int x = dx - 1; x <= dx + 1; ++x)
      for (int y = dy; y <= dy + 2; ++y) clear = clear && !grid.Is(x, y, test::StageGrid::Solid);
    EXPECT_TRUE(clear && grid.CanStand(dx, dy))
        << "the exit at (" << door.x << "," << door.y << ") is walled in or hangs in the air\n"
        << grid.Picture(dx, dy);
  }
}

}  // namespace
}  // namespace uc
