// A body that code puts somewhere else while it rests (the input script's move, a teleport)
// takes up its fall from there instead of hanging where it was put.
#include <gtest/gtest.h>

#include "StageRoute.h"
#include "TestWorld.h"
#include "engine/Log.h"
#include "player/PlayerStats.h"

namespace uc {
namespace {

TEST(MovedBodyTest, ThePlayerMovedWhileAtRestFallsFromWhereItWasPut) {
  LogCapture quiet;
  for (uint64_t seed : {7u, 21u, 305u}) {
    SCOPED_TRACE(seed);
    test::TempDir data;
    test::TestWorld tw(seed, data.Path());
    tw.LoadScene(2);
    tw.Seconds(8);  // long at rest on the entrance's floor
    PlayerStats* stats = tw.world().FindByType<PlayerStats>();
    ASSERT_TRUE(stats);
    Entity& player = stats->GetEntity();
    // The highest open place straight above, at most four tiles up.
    test::StageGrid grid(tw.world());
    const int x = static_cast<int>(std::floor(player.Position().x));
    const int feet = static_cast<int>(std::lround(player.Position().y - 0.625f));
    int up = 0;
    while (up < 4 && grid.Fits(x, feet + up + 1)) ++up;
    ASSERT_GE(up, 2) << "room above the entrance";
    const float high = player.Position().y + up;
    player.SetPosition({player.Position().x, high, 0});
    tw.Seconds(0.3f);
    EXPECT_LT(player.Position().y, high - 0.2f) << "falls at once";
    tw.Seconds(1.5f);
    EXPECT_NEAR(player.Position().y, high - up, 0.05f) << "back on the floor";
  }
}

}  // namespace
}  // namespace uc
