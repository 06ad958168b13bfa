// Every stage can be finished: over a thousand seeds, the exit stands on a floor in the open, and
// the route planner of the scenario tests finds a way from where the player stands at the
// entrance to the door, on the terrain as it is once the door is in. Nothing a player must reach
// or walks in stands inside the terrain: not the player at the entrance, nor a chest, a shop
// stand or a pedestal. The navigation graph is
// scanned again after the door came. The rooms' doors stay shut: the planner reads a closed door
// as a wall, so no door may cut the way to the exit.
#include <gtest/gtest.h>

#include <cmath>

#include "../scenarios/StageRoute.h"
#include "TestWorld.h"
#include "engine/Log.h"
#include "engine/PathService.h"
#include "loot/Chest.h"
#include "loot/DisplayEquip.h"
#include "loot/DisplayItem.h"
#include "loot/ShopEquip.h"
#include "player/PlayerStats.h"
#include "run/Exit.h"
#include "world/Door.h"

namespace uc {
namespace {

constexpr float kFeetBelowOrigin = 0.625f;

struct ExitReachTest : ::testing::TestWithParam<int> {};

bool Within(const Entity& part, const Entity& whole) {
  for (const Entity* p = &part; p; p = p->Parent())
    if (p == &whole) return true;
  return false;
}

// What of the solid terrain (not a ledge) the middle of a thing's place overlaps, or "".
std::string InTerrain(World& world, const Entity& e) {
  const Vec2 at = e.Position().xy();
  for (Collider* c :
       world.Physics().OverlapBoxAll(at, {0.4f, 0.4f}, 0, LayerMask::Of(Layers::NameToLayer("Ground"))))
    if (!c->isTrigger && !c->oneWay && !Within(c->GetEntity(), e))
      return e.name + " at (" + std::to_string(at.x) + ", " + std::to_string(at.y) + ") inside " +
             c->GetEntity().name;
  return "";
}

template <class T>
void ExpectNoneInTerrain(World& world) {
  for (T* t : world.FindAllByType<T>())
    if (const std::string in = InTerrain(world, t->GetEntity()); !in.empty()) ADD_FAILURE() << in;
}

TEST_P(ExitReachTest, TheExitCanBeReachedFromTheEntranceOnEverySeed) {
  LogCapture quiet;
  test::TempDir data;
  const int first = GetParam() * 250 + 1;
  int failures = 0;
  int stagesWithDoors = 0;
  for (int seed = first; seed < first + 250 && failures < 50; ++seed) {
    SCOPED_TRACE(seed);
    test::TestWorld tw(static_cast<uint64_t>(seed), data.Path());
    tw.LoadScene(2);
    Exit* exit = nullptr;
    PathService* nav = PathService::Find(tw.world());
    int scansAtDoor = 0;
    for (int i = 0; i < 60 * 12 && !exit; ++i) {
      tw.Frames(1);
      exit = tw.world().FindByType<Exit>(true);
      if (exit && nav) scansAtDoor = nav->ScanCount();
    }
    ASSERT_TRUE(exit) << "no exit";
    tw.Seconds(0.3f);
    if (nav) {
      EXPECT_EQ(nav->ScanCount(), scansAtDoor + 1) << "the graph is scanned again after the door came";
    }

    PlayerStats* stats = tw.world().FindByType<PlayerStats>();
    ASSERT_TRUE(stats);
    const Vec3 p = stats->GetEntity().Position();
    EXPECT_EQ(InTerrain(tw.world(), stats->GetEntity()), "") << "the player at the entrance";
    ExpectNoneInTerrain<Chest>(tw.world());
    ExpectNoneInTerrain<ShopEquip>(tw.world());
    ExpectNoneInTerrain<DisplayEquip>(tw.world());
    ExpectNoneInTerrain<DisplayItem>(tw.world());
    const int px = static_cast<int>(std::floor(p.x));
    const int py = static_cast<int>(std::lround(p.y - kFeetBelowOrigin));
    const Vec2 door = exit->GetEntity().Position().xy();
    // Nobody presses a door's control here: every door of the stage is shut.
    stagesWithDoors += !tw.world().FindAllByType<Door>(true).empty();
    test::StageGrid grid(tw.world());
    // The door's frame is open and its sill is a floor.
    const int dx = static_cast<int>(std::floor(door.x)), dy = static_cast<int>(std::lround(door.y - 1.5f));
    bool clear = true;
    for (int x = dx - 1; x <= dx + 1; ++x)
      for (int y = dy; y <= dy + 2; ++y) clear = clear && !grid.Is(x, y, test::StageGrid::Solid);
    EXPECT_TRUE(clear && grid.CanStand(dx, dy))
        << "the door at (" << door.x << "," << door.y << ") is walled in or hangs in the air\n"
        << grid.Picture(dx, dy);
    auto atDoor = [&](int x, int y) {
      return std::fabs(x + 0.5f - door.x) < 0.8f && std::fabs(y + 0.65f - door.y) < 1.4f;
    };
    const auto route = test::PlanRoute(grid, px, py, atDoor);
    if (route.empty() && !atDoor(px, py)) {
      ++failures;
      ADD_FAILURE() << "no route from (" << px << "," << py << ") to the door at (" << door.x << "," << door.y
                    << ")\n"
                    << grid.Picture(px, py);
    }
  }
  // Doors come with the rooms that hold them, which most stages draw.
  EXPECT_GT(stagesWithDoors, 100) << "closed doors on only " << stagesWithDoors << " of 250 stages";
}

INSTANTIATE_TEST_SUITE_P(AThousandSeeds, ExitReachTest, ::testing::Range(0, 4));

}  // namespace
}  // namespace uc
