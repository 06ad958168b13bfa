// A first stage played end to end with the keyboard's controls: from the entrance, across the
// generated rooms, into the exit, through its door and into the next stage.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "RouteWalker.h"
#include "StageRoute.h"
#include "TestWorld.h"
#include "player/PlatformerCharacter2D.h"
#include "player/PlayerStats.h"
#include "run/Exit.h"

namespace uc {
namespace {

// A stage whose route crosses every room row, with jumps over blocks and hazards on the way.
constexpr uint64_t kSeed = 1;

TEST(FirstStageTest, FromTheEntranceToTheExitAndIntoTheNextStage) {
  test::TempDir data;
  test::TestWorld tw(kSeed, data.Path());
  tw.LoadScene(2);

  // The stage builds itself: rooms, the entrance with the player, the exit at 5 s.
  tw.Seconds(6.5f);
  Exit* exit = tw.world().FindByType<Exit>();
  PlayerStats* stats = tw.world().FindByType<PlayerStats>();
  ASSERT_TRUE(exit && stats) << "the stage placed its doors and its player";
  EXPECT_FLOAT_EQ(stats->dificulty, 0.5f);
  EXPECT_EQ(stats->level, 1);

  test::Walker w{tw, &stats->GetEntity(), stats->GetComponent<PlatformerCharacter2D>()};
  ASSERT_TRUE(w.Settle()) << "the player lands at the entrance";
  const Vec2 door = exit->GetEntity().Position().xy();
  // Standing inside the door's trigger area (2 x 3 around its centre).
  auto atDoor = [&](int x, int y) {
    return std::fabs(x + 0.5f - door.x) < 0.8f && std::fabs(y + 0.65f - door.y) < 1.4f;
  };

  // The door's room sleeps until the player comes near, and only then does the door clear the
  // terrain it stands in: head for the room first, then for the door.
  auto nearDoor = [&](int x, int y) { return std::fabs(x + 0.5f - door.x) < 4 && std::fabs(y - door.y) < 5; };
  bool arrived = atDoor(w.Column(), w.Row());
  for (int attempt = 0; attempt < 40 && !arrived; ++attempt) {
    // Plans again from wherever each move ended, so a slip only costs a new plan.
    test::StageGrid grid(tw.world());
    std::vector<test::Move> route = test::PlanRoute(grid, w.Column(), w.Row(), atDoor);
    if (route.empty() && !nearDoor(w.Column(), w.Row()))
      route = test::PlanRoute(grid, w.Column(), w.Row(), nearDoor);
    if (route.empty() && nearDoor(w.Column(), w.Row())) {
      tw.Seconds(0.5f);
      continue;
    }
    ASSERT_FALSE(route.empty()) << "no route from (" << w.Column() << "," << w.Row() << ") to the door at ("
                                << door.x << "," << door.y << ")\n"
                                << w.log.str() << grid.Picture(w.Column(), w.Row());
    for (const test::Move& m : route) {
      const bool onPlan = w.Do(m) && w.Column() == m.x1 && w.Row() == m.y1;
      ASSERT_TRUE(stats->GetEntity().ActiveSelf()) << "the player died on the way\n" << w.log.str();
      if (!onPlan) break;
    }
    arrived = atDoor(w.Column(), w.Row());
  }
  ASSERT_TRUE(arrived) << w.log.str();

  // The prompt is up; its button opens the door, and the next physics step takes the player through.
  tw.Frames(3);
  ASSERT_TRUE(exit->openUI->ActiveSelf()) << "standing in the door shows its prompt";
  exit->OpenDoor();
  ASSERT_TRUE(w.Until([&] { return tw.world().FindByType<Exit>() != exit; }, 2))
      << "the door took the player through";

  // The next stage, one step deeper.
  EXPECT_EQ(tw.world().SceneIndex(), 2);
  PlayerStats* next = nullptr;
  for (int i = 0; i < 60 && !next; ++i) {
    tw.Frames(1);
    next = tw.world().FindByType<PlayerStats>();
  }
  ASSERT_TRUE(next) << "the player came in at the next stage's entrance";
  tw.Frames(2);  // its vitals load the run as they start
  EXPECT_FLOAT_EQ(next->dificulty, 1.0f);
  EXPECT_EQ(next->level, 2);
  EXPECT_FLOAT_EQ(tw.engine().Settings().Get("Dificulty"), 1.0f);
}

}  // namespace
}  // namespace uc
