// A vault of destructible stone opened as a player would: walk up to the stone, place a bomb
// with the bomb control, step back out of the blast, then walk on through the opening.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "RouteWalker.h"
#include "StageRoute.h"
#include "TestWorld.h"
#include "engine/render/SoftwareCanvas.h"
#include "player/Bomb.h"
#include "player/PlatformerCharacter2D.h"
#include "player/PlayerStats.h"

namespace uc {
namespace {

// A stage whose route from the entrance reaches a crypt with destructible pillars on its floor.
constexpr uint64_t kSeed = 7;

/// A destructible tile standing on the floor with room for the player beside it: (column, feet
/// row) of the tile, and the side the player can stand on.
struct Stone {
  int x = 0, y = 0, side = 0;
};

std::vector<Stone> FloorStones(World& world, const test::StageGrid& g) {
  std::vector<Stone> out;
  for (Entity* e : world.Entities()) {
    if (!e->CompareTag("DestructTile") || e->IsDestroying()) continue;
    const int x = static_cast<int>(std::floor(e->Position().x)),
              y = static_cast<int>(std::floor(e->Position().y));
    if (!g.Is(x, y - 1, test::StageGrid::Solid)) continue;
    for (int side : {-1, 1})
      // Beside it and two steps further back there is floor to stand on, and beyond it too.
      if (g.CanStand(x + side, y) && g.CanStand(x + 3 * side, y) && g.CanStand(x + 2 * side, y))
        out.push_back({x, y, side});
  }
  return out;
}

int DestructibleNear(World& world, int x, int y) {
  int n = 0;
  for (Entity* e : world.Entities())
    if (e->CompareTag("DestructTile") && !e->IsDestroying() && std::fabs(e->Position().x - (x + 0.5f)) < 1 &&
        std::fabs(e->Position().y - (y + 1.0f)) < 1.6f)
      ++n;
  return n;
}

// Pictures of the run for a person to look at, when UNDERCROFT_SCENARIO_PICTURES names a folder.
void Picture(test::TestWorld& tw, const char* name) {
  const char* dir = std::getenv("UNDERCROFT_SCENARIO_PICTURES");
  if (!dir) return;
  std::string error;
  EXPECT_TRUE(RenderScreenToPng(tw.engine(), tw.world(), std::string(dir) + "/" + name + ".png", error))
      << error;
}

TEST(BombScenarioTest, WalkToTheStoneBombItStepBackAndWalkThrough) {
  uint64_t seed = kSeed;
  if (const char* s = std::getenv("UNDERCROFT_SCENARIO_SEED")) seed = std::strtoull(s, nullptr, 10);
  test::TempDir data;
  test::TestWorld tw(seed, data.Path());
  tw.LoadScene(2);
  tw.Seconds(6.5f);
  PlayerStats* stats = tw.world().FindByType<PlayerStats>();
  ASSERT_TRUE(stats);
  test::Walker w{tw, &stats->GetEntity(), stats->GetComponent<PlatformerCharacter2D>()};
  ASSERT_TRUE(w.Settle());

  // Find stone on a floor that a route reaches: stand beside it.
  Stone target;
  bool arrived = false;
  for (int attempt = 0; attempt < 40 && !arrived; ++attempt) {
    test::StageGrid grid(tw.world());
    const std::vector<Stone> stones = FloorStones(tw.world(), grid);
    ASSERT_FALSE(stones.empty()) << "the stage has no destructible stone on a floor";
    std::vector<test::Move> route = test::PlanRoute(grid, w.Column(), w.Row(), [&](int x, int y) {
      for (const Stone& s : stones)
        if (x == s.x + s.side && y == s.y) {
          target = s;
          return true;
        }
      return false;
    });
    ASSERT_FALSE(route.empty()) << "no route to the stone\n" << grid.Picture(w.Column(), w.Row());
    for (const test::Move& m : route) {
      const bool onPlan = w.Do(m) && w.Column() == m.x1 && w.Row() == m.y1;
      ASSERT_TRUE(stats->GetEntity().ActiveSelf()) << "the player died on the way\n" << w.log.str();
      if (!onPlan) break;
    }
    arrived = w.Column() == target.x + target.side && w.Row() == target.y;
  }
  ASSERT_TRUE(arrived) << w.log.str();
  ASSERT_GT(DestructibleNear(tw.world(), target.x, target.y), 0);

  // The bomb control, then three steps back out of the blast.
  const int bombs = stats->bombAmmout;
  tw.Tap("B");
  Picture(tw, "bomb_placed");
  EXPECT_EQ(stats->bombAmmout, bombs - 1) << "the control placed a bomb";
  ASSERT_TRUE(w.SteerTo(target.x + 3 * target.side, 2)) << w.log.str();
  const float health = stats->health;
  Bomb* bomb = tw.world().FindByType<Bomb>();
  ASSERT_NE(bomb, nullptr);
  ASSERT_TRUE(w.Until([&] { return bomb->hasExploded; }, 2.5f)) << "the fuse burns down";
  tw.Frames(4);
  Picture(tw, "blast");
  tw.Seconds(1);
  Picture(tw, "opened");
  EXPECT_EQ(tw.world().FindByType<Bomb>(), nullptr) << "the bomb went off";
  EXPECT_EQ(DestructibleNear(tw.world(), target.x, target.y), 0) << "the stone is gone";
  EXPECT_EQ(stats->health, health) << "the blast itself hurts nobody";

  // Through the opening on foot, no jump: the feet stay on the floor's row past the stone.
  const int beyond = target.x - 2 * target.side;
  ASSERT_TRUE(w.SteerTo(beyond, 3)) << "walked through the opening";
  EXPECT_EQ(w.Row(), target.y);
  EXPECT_EQ(w.Column(), beyond);
  Picture(tw, "through");
}

}  // namespace
}  // namespace uc
