// The path-finding service over colliders of the obstacle layers, its rescan, and the per-entity
// requester that answers on the main thread after the frame's work.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "LevelTestSupport.h"
#include "engine/PathRequester.h"
#include "engine/PathService.h"

namespace uc {
namespace {

// Checks grid path finding over a 20 by 20 area, and the component that queues requests for one
// entity. SetUp builds the service, a test then adds its walls, and the first frame is run after
// that, so the first scan takes them in. Later changes to the terrain do not count until
// RescanAll. Two tests call FindPath and read the result at once; the requester test has to run a
// frame before an answer arrives.
struct PathTest : ::testing::Test {
  void SetUp() override {
    Entity& nav = tw.Create("Navigation");
    // Kept inactive while the fields are filled in, so the service wakes with its final area, node
    // size and mask.
    nav.SetActive(false);
    service = nav.AddComponent<PathService>();
    service->center = {0, 0};
    service->size = {20, 20};
    service->nodeSize = 0.5f;
    service->obstacleMask = Layers::GetMask({"Ground"});
    nav.SetActive(true);
  }
  Entity& Wall(Vec2 centre, Vec2 size, const char* layer = "Ground") {
    Entity& e = tw.Create("Wall", centre);
    e.layer = Layers::NameToLayer(layer);
    e.AddComponent<BoxCollider2D>()->SetSize(size);
    return e;
  }
  // The comparison is strict, so a point exactly on an edge counts as outside: for the 1 wide wall
  // at x 0, x = 0.5 gives 0.5 < 0.5, which is false.
  static bool Inside(Vec2 p, Vec2 centre, Vec2 size) {
    return std::fabs(p.x - centre.x) < size.x / 2 && std::fabs(p.y - centre.y) < size.y / 2;
  }
  test::TestWorld tw;
  PathService* service = nullptr;
};

TEST_F(PathTest, APathGoesAroundAWallAndAnEnclosedTargetIsAnError) {
  Wall({0, 0}, {1, 12});
  // This bar covers x -6 to 6 at y 0, so both ends of the path below lie in it; if its layer
  // counted, the search could not succeed.
  Wall({0, 0}, {12, 1}, "Default");  // not an obstacle layer
  // A closed box around (6, 6).
  Wall({6, 4.5f}, {4, 1});
  // The four pieces leave a free pocket from 5 to 7 on both axes, so the target itself is open
  // ground that simply has no way in.
  Wall({6, 7.5f}, {4, 1});
  Wall({4.5f, 6}, {1, 2});
  Wall({7.5f, 6}, {1, 2});
  tw.Frames(1);
  ASSERT_EQ(service->ScanCount(), 1) << "scanned before the first frame";

  PathResult around;
  ASSERT_TRUE(service->FindPath({-5, 0}, {5, 0}, around)) << around.errorLog;
  EXPECT_FALSE(around.error);
  ASSERT_GE(around.waypoints.size(), 2u);
  EXPECT_LT(Vec2::Distance(around.waypoints.front(), {-5, 0}), 0.5f);
  EXPECT_LT(Vec2::Distance(around.waypoints.back(), {5, 0}), 0.5f);
  float farthest = 0;
  for (size_t i = 0; i < around.waypoints.size(); ++i) {
    Vec2 p = around.waypoints[i];
    EXPECT_FALSE(Inside(p, {0, 0}, {1, 12})) << "waypoint " << i << " inside the wall";
    farthest = std::max(farthest, std::fabs(p.y));
    if (i > 0) {
      // Neighbouring nodes are 0.5 apart, or about 0.707 on the diagonal; the small addition
      // absorbs float rounding.
      EXPECT_LE(Vec2::Distance(p, around.waypoints[i - 1]), 0.5f * std::sqrt(2.0f) + 1e-4f)
          << "in order, node to node";
    }
  }
  // The wall spans y -6 to 6, so a route from one side to the other has to pass beyond 6 in one
  // direction.
  EXPECT_GT(farthest, 6) << "around the end of the wall";

  PathResult boxed;
  EXPECT_FALSE(service->FindPath({-5, 0}, {6, 6}, boxed));
  EXPECT_TRUE(boxed.error);
  EXPECT_TRUE(boxed.waypoints.empty());
  PathResult outside;
  EXPECT_FALSE(service->FindPath({-5, 0}, {40, 0}, outside));
  EXPECT_TRUE(outside.error) << "out of the graph";
}

TEST_F(PathTest, ARescanSeesARemovedTileAndSleepingTerrainStillBlocks) {
  // A corridor along y = 0 closed by one tile; the rest of the row above and below is solid.
  Wall({0, 3}, {20, 5});
  // The two slabs leave y -0.5 to 0.5 open and span the full width of the graph, so there is no
  // detour around their ends.
  Wall({0, -3}, {20, 5});
  Entity& plug = Wall({0, 0}, {1, 1});
  Entity& asleep = Wall({-6, 0}, {1, 1});
  asleep.SetActive(false);  // in a room that sleeps: its terrain is still there
  tw.Frames(1);
  PathResult r;
  EXPECT_FALSE(service->FindPath({-3, 0}, {5, 0}, r)) << "the tile closes the corridor";
  EXPECT_FALSE(service->FindPath({-9, 0}, {-3, 0}, r)) << "a sleeping tile blocks too";

  // Destroying the tile and running a frame must not trigger a scan; the count of 2 at the end
  // confirms that RescanAll made the only other one.
  tw.world().Destroy(plug);
  tw.Frames(1);
  EXPECT_FALSE(service->FindPath({-3, 0}, {5, 0}, r)) << "the graph is as of the last scan";
  service->RescanAll();
  EXPECT_TRUE(service->FindPath({-3, 0}, {5, 0}, r)) << r.errorLog;
  EXPECT_EQ(service->ScanCount(), 2);
}

TEST_F(PathTest, TheRequesterAnswersAfterTheFrameWorkOnceAndALaterRequestReplacesAWaitingOne) {
  Wall({0, 0}, {1, 12});
  Entity& bat = tw.Create("Bat", {-5, 0});
  auto* seeker = bat.AddComponent<PathRequester>();
  tw.Frames(1);
  EXPECT_TRUE(seeker->IsDone()) << "nothing asked yet";

  int first = 0, second = 0, chained = 0;
  PathResult got;
  seeker->StartPath({-5, 0}, {5, 5}, [&](const PathResult&) { ++first; });
  seeker->StartPath({-5, 0}, {5, 0}, [&](const PathResult& p) {
    ++second;
    // The answer is copied out because the checks on it run after the callback has returned.
    got = p;
    // Asking again from inside the answer is allowed; that one comes next frame.
    seeker->StartPath({-5, 0}, {40, 0}, [&](const PathResult& q) { chained += q.error ? 1 : 100; });
  });
  EXPECT_FALSE(seeker->IsDone());
  EXPECT_EQ(second, 0) << "never inside StartPath";
  tw.Frames(1);
  EXPECT_EQ(first, 0) << "replaced before it was answered";
  EXPECT_EQ(second, 1);
  EXPECT_FALSE(got.error);
  EXPECT_LT(Vec2::Distance(got.waypoints.back(), {5, 0}), 0.5f);
  EXPECT_FALSE(seeker->IsDone()) << "the chained request waits";
  tw.Frames(1);
  EXPECT_EQ(chained, 1) << "answered once, with the error flag for a point out of the graph";
  EXPECT_TRUE(seeker->IsDone());
  tw.Frames(3);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(chained, 1);

  // The requester outlives the service here, and must still call back instead of leaving its
  // caller waiting.
  tw.world().Destroy(service->GetEntity());
  tw.Frames(1);
  bool noGraph = false;
  seeker->StartPath({0, 0}, {1, 1}, [&](const PathResult& p) { noGraph = p.error && !p.errorLog.empty(); });
  tw.Frames(1);
  EXPECT_TRUE(noGraph) << "a scene without a graph answers with an error";
}

}  // namespace
}  // namespace uc
