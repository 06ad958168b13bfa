/*
 * Checks path search, rectangle blocking and configuration of a navigation grid on small stages
 * whose answers are known. Most path tests draw a map as text, turn it into a scanned grid, ask
 * for a path and then test the returned waypoints. A helper walks a path step by step to test that
 * its moves are legal, while a slow independent search supplies the lowest possible cost, so
 * legality and optimality are judged apart. The rectangle tests share a fixture with finer nodes
 * and compare the set of blocked nodes after each scan.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/NavGrid.h"

namespace uc {
namespace {

// A grid drawn as text, top row first, one character per 1x1 node with the lower-left corner
// at the world origin: '#' blocked, 'S' and 'E' mark the path's start and end nodes.
struct Map {
  NavGrid grid;
  Vec2 start;
  Vec2 end;
  std::vector<std::string> rows;

  // Rows are stored top first while y grows upwards, so the row index is flipped: with 3 rows, y =
  // 0 reads rows[2]. There is no bounds check, so x and y must lie inside the map.
  bool Blocked(int x, int y) const { return rows[rows.size() - 1 - size_t(y)][size_t(x)] == '#'; }
};

// Centre, size and node size are overwritten here, so a caller's settings only matter for the
// other fields, such as simplify and snapDistance.
Map MakeMap(std::vector<std::string> rows, NavGridSettings settings = {}) {
  Map m;
  m.rows = std::move(rows);
  const int w = int(m.rows[0].size());
  const int h = int(m.rows.size());
  // Centring at half the size puts the lower-left corner at (0, 0), so node (x, y) has its centre
  // at (x + 0.5, y + 0.5).
  settings.center = {w * 0.5f, h * 0.5f};
  settings.size = {float(w), float(h)};
  settings.nodeSize = 1;
  // A fatal ASSERT needs a function returning void; this helper returns a Map, so a failure is
  // only recorded and the work goes on.
  EXPECT_TRUE(m.grid.Configure(settings));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const char c = m.rows[size_t(h - 1 - y)][size_t(x)];
      if (c == 'S') m.start = {x + 0.5f, y + 0.5f};
      if (c == 'E') m.end = {x + 0.5f, y + 0.5f};
    }
  // The callback receives a node's centre; floor turns (3.5, 2.5) back into cell (3, 2). Only '#'
  // blocks, so the nodes under 'S' and 'E' stay walkable.
  m.grid.Scan([&m](Vec2 c, float) { return m.Blocked(int(std::floor(c.x)), int(std::floor(c.y))); });
  return m;
}

// Adds up the lengths of the legs, so it also suits a simplified path with long legs. An empty
// path or a single waypoint costs 0.
float PathCost(const std::vector<Vec2>& path) {
  float cost = 0;
  for (size_t i = 1; i < path.size(); ++i) cost += Vec2::Distance(path[i - 1], path[i]);
  return cost;
}

// Every step goes to a walkable 8-neighbour, and a diagonal step only between two free sides.
void ExpectWalkablePath(const NavGrid& grid, const std::vector<Vec2>& path) {
  // A fatal failure in this helper leaves the helper only; the calling test carries on with its
  // next line.
  ASSERT_FALSE(path.empty());
  for (size_t i = 0; i < path.size(); ++i) {
    int x, y;
    ASSERT_TRUE(grid.NodeAt(path[i], x, y)) << "waypoint " << i;
    EXPECT_TRUE(grid.IsWalkableNode(x, y)) << "waypoint " << i << " at " << x << "," << y;
    EXPECT_EQ(grid.NodeCenter(x, y), path[i]) << "waypoint " << i << " is not a node centre";
    // The first waypoint has no step leading to it, so only its node is checked.
    if (i == 0) continue;
    int px, py;
    ASSERT_TRUE(grid.NodeAt(path[i - 1], px, py));
    const int dx = x - px, dy = y - py;
    // Standing still counts as a failure too, so a repeated waypoint is caught. A simplified path
    // would fail here, because its legs may span several nodes.
    ASSERT_TRUE(std::abs(dx) <= 1 && std::abs(dy) <= 1 && (dx != 0 || dy != 0))
        << "step " << i << " jumps by " << dx << "," << dy;
    if (dx != 0 && dy != 0) {
      // A step from (2, 2) to (3, 3) needs both (3, 2) and (2, 3) free.
      EXPECT_TRUE(grid.IsWalkableNode(px + dx, py) && grid.IsWalkableNode(px, py + dy))
          << "step " << i << " cuts a corner";
    }
  }
}

// Plain Dijkstra over the same moves, slow and obvious: the oracle for the optimal cost.
double ReferenceCost(const NavGrid& grid, int sx, int sy, int ex, int ey) {
  const int w = grid.Width(), h = grid.Height();
  const double inf = std::numeric_limits<double>::infinity();
  // Nodes are numbered row by row as y * w + x; best % w and best / w below undo this.
  std::vector<double> dist(size_t(w * h), inf);
  std::vector<bool> done(size_t(w * h), false);
  dist[size_t(sy * w + sx)] = 0;
  for (;;) {
    // The cheapest unsettled node is found by looking at all nodes instead of keeping a queue.
    // That is quadratic, but the largest map here has 24 * 18 = 432 nodes.
    int best = -1;
    for (int i = 0; i < w * h; ++i)
      if (!done[size_t(i)] && dist[size_t(i)] < inf && (best < 0 || dist[size_t(i)] < dist[size_t(best)]))
        best = i;
    // Nothing reachable is left to settle and the end was not among it. Real costs are 0 or more,
    // so -1 can't be mistaken for one.
    if (best < 0) return -1;
    // No step has a negative cost, so once the end is the cheapest open node no later route can
    // beat it.
    if (best == ey * w + ex) return dist[size_t(best)];
    done[size_t(best)] = true;
    const int bx = best % w, by = best / w;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        // Border nodes ask about neighbours such as x = -1. The index computed below relies on
        // those being reported as not walkable.
        if ((dx == 0 && dy == 0) || !grid.IsWalkableNode(bx + dx, by + dy)) continue;
        if (dx != 0 && dy != 0 && !(grid.IsWalkableNode(bx + dx, by) && grid.IsWalkableNode(bx, by + dy)))
          continue;
        const size_t n = size_t((by + dy) * w + bx + dx);
        // Costs add up in double, so the reference carries less rounding than the float sum of
        // PathCost.
        dist[n] = std::min(dist[n], dist[size_t(best)] + ((dx != 0 && dy != 0) ? std::sqrt(2.0) : 1.0));
      }
  }
}

TEST(NavGridPath, GoesAroundAWallThroughItsGap) {
  Map m = MakeMap({
      "..........",
      "....#.....",
      "....#.....",
      ".S..#...E.",
      "....#.....",
      "....#.....",
      "..........",
  });
  // The wall fills x = 4 from y = 1 to y = 5, which leaves a gap at the top and an equally long
  // way round at the bottom.
  PathResult r = m.grid.FindPath(m.start, m.end);
  // Fatal on purpose: front() and back() below need a path with at least one waypoint.
  ASSERT_FALSE(r.error) << r.errorLog;
  ExpectWalkablePath(m.grid, r.waypoints);
  EXPECT_EQ(r.waypoints.front(), m.start);
  EXPECT_EQ(r.waypoints.back(), m.end);
  // Up to (3, 6), straight over the wall's end, down to the end: no diagonal may touch the wall.
  EXPECT_NEAR(PathCost(r.waypoints), 3 + 5 * std::sqrt(2.0f), 1e-4f);
  // The same length worked out by the reference search, which also ties that search to a value
  // found by hand.
  EXPECT_NEAR(PathCost(r.waypoints), ReferenceCost(m.grid, 1, 3, 8, 3), 1e-4);
}

// Sparse rooms, cluttered ones and near-mazes, several pairs each: the search prunes most
// directions, so any pruning slip shows up as a longer path or a missed one.
TEST(NavGridPath, MatchesReferenceCostOnRandomGrids) {
  // Three densities, 40 seeds and three pairs make 360 searches. The trace names density and seed,
  // enough to rebuild a failing grid.
  for (double density : {0.1, 0.3, 0.45}) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
      SCOPED_TRACE("density " + std::to_string(density) + " seed " + std::to_string(seed));
      std::mt19937 rng(seed);
      std::bernoulli_distribution wall(density);
      std::vector<std::string> rows(18, std::string(24, '.'));
      for (auto& row : rows)
        for (char& c : row) c = wall(rng) ? '#' : '.';
      Map m = MakeMap(rows);
      std::uniform_int_distribution<int> px(0, 23), py(0, 17);
      for (int pair = 0; pair < 3; ++pair) {
        int sx, sy, ex, ey;
        // Draws until a walkable node turns up, so the loop needs at least one such node. The end
        // is drawn the same way and may equal the start, which makes the expected cost 0.
        do {
          sx = px(rng), sy = py(rng);
        } while (!m.grid.IsWalkableNode(sx, sy));
        do {
          ex = px(rng), ey = py(rng);
        } while (!m.grid.IsWalkableNode(ex, ey));

        const double expected = ReferenceCost(m.grid, sx, sy, ex, ey);
        PathResult r = m.grid.FindPath(m.grid.NodeCenter(sx, sy), m.grid.NodeCenter(ex, ey));
        // When the reference finds no route, the search must report an error too and not return a
        // partial path.
        if (expected < 0) {
          EXPECT_TRUE(r.error);
          EXPECT_TRUE(r.waypoints.empty());
          continue;
        }
        ASSERT_FALSE(r.error) << r.errorLog;
        ExpectWalkablePath(m.grid, r.waypoints);
        EXPECT_EQ(r.waypoints.front(), m.grid.NodeCenter(sx, sy));
        EXPECT_EQ(r.waypoints.back(), m.grid.NodeCenter(ex, ey));
        // Both directions count: a higher cost means a detour, a lower one an illegal shortcut.
        // The tolerance is wider than in the single-wall test, since the float error grows with
        // each leg.
        EXPECT_NEAR(PathCost(r.waypoints), expected, 1e-3);
      }
    }
  }
}

// The end sits in a ring of eight blocked nodes, so the first two cases fail whichever way the
// search runs. The others use a point outside the grid, which covers x from 0 to 8 and y from 0 to
// 5. Its upper edge belongs to no node, so y = 5.0 is already outside.
TEST(NavGridPath, FailsWithErrorAndNoWaypoints) {
  Map m = MakeMap({
      "........",
      "..S.###.",
      "....#E#.",
      "....###.",
      "........",
  });
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    Vec2 start, end;
  } cases[] = {
      {"end walled in", m.start, m.end},
      {"start walled in", m.end, m.start},
      {"start left of the grid", {-0.1f, 2.5f}, {0.5f, 0.5f}},
      {"end above the grid", {0.5f, 0.5f}, {0.5f, 5.0f}},
      {"end far away", {0.5f, 0.5f}, {1e9f, -1e9f}},
      {"start not a number", {nan, 1}, {0.5f, 0.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PathResult r;
    r.waypoints = {{1, 1}};  // a reused result must not keep an old path
    // This overload fills the caller's result and returns whether a path was found, whereas the
    // two-argument one returns a new result.
    EXPECT_FALSE(m.grid.FindPath(c.start, c.end, r));
    EXPECT_TRUE(r.error);
    EXPECT_FALSE(r.errorLog.empty());
    EXPECT_TRUE(r.waypoints.empty());
  }
  // The same result object serves a good request afterwards.
  PathResult r;
  // Fails once more so that r carries an error and a log text, which the good request after it
  // must clear.
  ASSERT_FALSE(m.grid.FindPath({0.5f, 0.5f}, {0.5f, 5.0f}, r));
  EXPECT_TRUE(m.grid.FindPath({0.5f, 0.5f}, m.start, r));
  EXPECT_FALSE(r.error);
  EXPECT_TRUE(r.errorLog.empty());
  EXPECT_EQ(r.waypoints.back(), m.start);
}

TEST(NavGridPath, NeverCutsACornerAndCanDropStraightRuns) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    bool simplify;
    std::vector<Vec2> expected;  // empty: no path
  } cases[] = {
      {"diagonal gap between two blocks is closed", {"#E", "S#"}, false, {}},
      {"one blocked side forces the long way",
       {".E", "S#"},
       false,
       {{0.5f, 0.5f}, {0.5f, 1.5f}, {1.5f, 1.5f}}},
      {"free corner allows the diagonal", {"..", "S.", "E."}, false, {{0.5f, 1.5f}, {0.5f, 0.5f}}},
      {"bend kept in full",
       {"#####", "#S..#", "###.#", "###E#", "#####"},
       false,
       {{1.5f, 3.5f}, {2.5f, 3.5f}, {3.5f, 3.5f}, {3.5f, 2.5f}, {3.5f, 1.5f}}},
      {"bend reduced to its corners",
       {"#####", "#S..#", "###.#", "###E#", "#####"},
       true,
       {{1.5f, 3.5f}, {3.5f, 3.5f}, {3.5f, 1.5f}}},
      {"straight run past a side opening stays one leg",
       {"......", "S...E.", "#.####"},
       true,
       {{0.5f, 1.5f}, {4.5f, 1.5f}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NavGridSettings settings;
    // With simplify on, only the start, the bends and the end stay: the five nodes of the bend
    // come back as (1.5, 3.5), (3.5, 3.5) and (3.5, 1.5).
    settings.simplify = c.simplify;
    Map m = MakeMap(c.rows, settings);
    PathResult r = m.grid.FindPath(m.start, m.end);
    // An empty expected list stands for a refusal, so the error flag must be set in exactly those
    // cases.
    EXPECT_EQ(r.error, c.expected.empty()) << r.errorLog;
    EXPECT_EQ(r.waypoints, c.expected);
  }
}

// (1.9, 1.05) and (1.1, 1.9) both lie in node (1, 1), so the answer is its centre (1.5, 1.5) once,
// not the points passed in.
TEST(NavGridPath, StartAndEndInOneNodeGiveThatNodeAlone) {
  Map m = MakeMap({"...", ".S.", "..."});
  for (Vec2 end : {m.start, Vec2{1.1f, 1.9f}}) {
    PathResult r = m.grid.FindPath({1.9f, 1.05f}, end);
    ASSERT_FALSE(r.error) << r.errorLog;
    EXPECT_EQ(r.waypoints, std::vector<Vec2>{m.start});
  }
}

// Enemy bodies and targets sit against terrain; a point inside a wall's node is moved to a
// walkable node nearby, and the end prefers a node the start can reach.
TEST(NavGridPath, SnapsPointsInsideWallsToNearbyReachableNodes) {
  const std::vector<std::string> rows = {
      ".......", ".S.....", ".......", "#######", ".......", "#######",
  };
  struct Case {
    const char* name;
    float snapDistance;
    Vec2 start, end;
    bool error;
    Vec2 first, last;
  } cases[] = {
      // (5.5, 1.5) below the floor is nearer but walled off; (5.5, 3.5) above is reachable.
      {"end in the floor snaps up to the reachable side",
       1.5f,
       {1.5f, 4.5f},
       {5.5f, 2.3f},
       false,
       {1.5f, 4.5f},
       {5.5f, 3.5f}},
      {"end in the floor with only the walled-off side in reach",
       1.0f,
       {1.5f, 4.5f},
       {5.5f, 2.3f},
       true,
       {},
       {}},
      {"start in the floor snaps to the nearest side",
       1.0f,
       {1.5f, 2.6f},
       {5.5f, 5.5f},
       false,
       {1.5f, 3.5f},
       {5.5f, 5.5f}},
      {"start deep in the bottom wall", 0.4f, {3.5f, 0.3f}, {3.5f, 1.5f}, true, {}, {}},
      {"no snapping at all", 0.0f, {1.5f, 2.6f}, {5.5f, 5.5f}, true, {}, {}},
  };
  // Distances are measured to node centres. From (5.5, 2.3) the node below is 0.8 away and the one
  // above 1.2, so a limit of 1.5 reaches both and a limit of 1.0 only the walled-off one. From
  // (1.5, 2.6) the upper side is 0.9 away and the lower 1.1.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NavGridSettings settings;
    settings.snapDistance = c.snapDistance;
    Map m = MakeMap(rows, settings);
    PathResult r = m.grid.FindPath(c.start, c.end);
    EXPECT_EQ(r.error, c.error) << r.errorLog;
    // Stops on an expected or an unexpected error, because front() and back() must not be called
    // on an empty list.
    if (c.error || r.error) continue;
    ExpectWalkablePath(m.grid, r.waypoints);
    EXPECT_EQ(r.waypoints.front(), c.first);
    EXPECT_EQ(r.waypoints.back(), c.last);
  }
}

// Gives each test a 32 x 32 grid of half-unit nodes from (0, 0) to (16, 16), so node (x, y) starts
// at (x / 2, y / 2). A fatal failure in SetUp skips the test body.
class NavGridRects : public ::testing::Test {
 protected:
  void SetUp() override {
    NavGridSettings s;
    s.center = {8, 8};
    s.size = {16, 16};
    s.nodeSize = 0.5f;
    ASSERT_TRUE(grid.Configure(s));
    ASSERT_EQ(grid.Width(), 32);
    ASSERT_EQ(grid.Height(), 32);
  }
  // Lists nodes row by row from the bottom, and left to right within a row. Expected lists are
  // compared in order, so they must be written the same way.
  std::vector<std::pair<int, int>> BlockedNodes() const {
    std::vector<std::pair<int, int>> out;
    for (int y = 0; y < grid.Height(); ++y)
      for (int x = 0; x < grid.Width(); ++x)
        if (!grid.IsWalkableNode(x, y)) out.push_back({x, y});
    return out;
  }
  NavGrid grid;
};

TEST_F(NavGridRects, BlockNodesTheyReachInto) {
  using Nodes = std::vector<std::pair<int, int>>;
  struct Case {
    const char* name;
    NavGrid::Rect rect;
    Nodes blocked;
  } cases[] = {
      {"exactly one node", {{1, 1}, {1.5f, 1.5f}}, {{2, 2}}},
      {"a hair past an edge reaches no further", {{1.0002f, 0.9998f}, {1.4999f, 1.5001f}}, {{2, 2}}},
      {"a tenth past an edge takes the next node", {{1, 1}, {1.6f, 1.5f}}, {{2, 2}, {3, 2}}},
      {"clipped at the grid's corner", {{-5, -5}, {0.25f, 0.75f}}, {{0, 0}, {0, 1}}},
      {"clipped at the far corner", {{15.9f, 15.6f}, {30, 30}}, {{31, 31}}},
      {"outside the grid", {{16, 0}, {20, 4}}, {}},
      {"empty", {{3, 3}, {3, 5}}, {}},
      {"inside out", {{4, 4}, {3, 3}}, {}},
      {"not a number", {{std::numeric_limits<float>::quiet_NaN(), 0}, {1, 1}}, {}},
  };
  // An edge at 1.5 divided by the node size 0.5 is the border between nodes 2 and 3. Passing it by
  // 0.0001 is ignored as rounding, passing it by 0.1 blocks node 3.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The grid is not configured again between cases, so each scan must replace the last one;
    // otherwise the cases that expect nothing would still see older nodes.
    grid.ScanRects({c.rect});
    EXPECT_EQ(BlockedNodes(), c.blocked);
  }
}

// The physics glue may scan by querying colliders per node or by handing over their bounds;
// both must see the same stage.
TEST_F(NavGridRects, AgreeWithAPerNodeOverlapQuery) {
  std::mt19937 rng(7);
  // Whole tenths: corners from -1.0 to 17.0 and sides from 0.1 to 4.0. Some rectangles therefore
  // stick out of the grid, and many edges fall exactly on node borders.
  std::uniform_int_distribution<int> coord(-10, 170), extent(1, 40);
  for (int round = 0; round < 20; ++round) {
    std::vector<NavGrid::Rect> rects;
    for (int i = 0; i < 12; ++i) {
      const int x = coord(rng), y = coord(rng);
      rects.push_back({{x / 10.0f, y / 10.0f}, {(x + extent(rng)) / 10.0f, (y + extent(rng)) / 10.0f}});
    }
    grid.ScanRects(rects);
    // Kept as a copy, because the next scan overwrites the grid.
    const auto fromRects = BlockedNodes();
    grid.Scan([&rects](Vec2 c, float half) {
      for (const auto& r : rects)
        if (r.min.x < c.x + half && r.max.x > c.x - half && r.min.y < c.y + half && r.max.y > c.y - half)
          return true;
      return false;
    });
    EXPECT_EQ(BlockedNodes(), fromRects) << "round " << round;
  }
}

TEST_F(NavGridRects, RescanWithoutAWallOpensTheStraightPath) {
  // The floor ends at y = 4, so y = 4.25 is the centre line of the first node row above it.
  const Vec2 from{1.25f, 4.25f}, to{14.75f, 4.25f};
  const NavGrid::Rect floor{{0, 3}, {16, 4}};
  const NavGrid::Rect wall{{7, 4}, {8, 12}};
  grid.ScanRects({floor, wall});
  PathResult around = grid.FindPath(from, to);
  ASSERT_FALSE(around.error) << around.errorLog;
  // The floor spans the full width, so the only way is over the wall's top at y = 12: 8 units up
  // and 8 down, about 22.5 in all against 13.5 straight.
  EXPECT_GT(PathCost(around.waypoints), 20.0f);

  grid.ScanRects({floor});
  PathResult straight = grid.FindPath(from, to);
  ASSERT_FALSE(straight.error) << straight.errorLog;
  ExpectWalkablePath(grid, straight.waypoints);
  EXPECT_FLOAT_EQ(PathCost(straight.waypoints), 13.5f);
  for (Vec2 p : straight.waypoints) EXPECT_EQ(p.y, 4.25f);

  // A wall that reaches the ceiling splits the stage in two.
  grid.ScanRects({floor, {{7, 4}, {8, 16}}});
  EXPECT_TRUE(grid.FindPath(from, to).error);
}

TEST(NavGridConfigure, SizesTheGridAroundItsCentre) {
  NavGrid grid;
  NavGridSettings s;
  s.center = {100, -20};
  s.size = {10.2f, 3};
  s.nodeSize = 0.5f;
  ASSERT_TRUE(grid.Configure(s));
  // 10.2 / 0.5 = 20.4 is rounded up to 21 nodes. The grid is thus 10.5 wide, wider than asked, and
  // its left edge lies 5.25 from the centre.
  EXPECT_EQ(grid.Width(), 21);
  EXPECT_EQ(grid.Height(), 6);
  EXPECT_FLOAT_EQ(grid.Origin().x, 100 - 5.25f);
  EXPECT_FLOAT_EQ(grid.Origin().y, -21.5f);
  EXPECT_EQ(grid.NodeCenter(0, 0), (Vec2{94.75f + 0.25f, -21.25f}));
  // Until the first scan the stage is open.
  EXPECT_FALSE(grid.FindPath({95, -21}, {105, -18.6f}).error);
  EXPECT_TRUE(grid.IsWalkable({100, -20}));
  // The right edge is at 100 + 5.25 = 105.25, so this point is just outside.
  EXPECT_FALSE(grid.IsWalkable({105.3f, -20}));
}

TEST(NavGridConfigure, RejectsShapesWithoutNodes) {
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* name;
    Vec2 size;
    float nodeSize;
  } cases[] = {
      {"zero node size", {16, 16}, 0},        {"negative node size", {16, 16}, -0.5f},
      {"zero width", {0, 16}, 0.5f},          {"infinite height", {16, inf}, 0.5f},
      {"too many nodes", {4096, 4096}, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NavGrid grid;
    NavGridSettings s;
    // Starts from a working grid, so the checks below show that a refused Configure also drops the
    // old nodes.
    ASSERT_TRUE(grid.Configure(s));
    s.size = c.size;
    s.nodeSize = c.nodeSize;
    EXPECT_FALSE(grid.Configure(s));
    EXPECT_EQ(grid.Width(), 0);
    // Scanning a grid without nodes has to be harmless, and a search on it reports an error.
    grid.ScanRects({{{0, 0}, {1, 1}}});
    EXPECT_TRUE(grid.FindPath({0, 0}, {0.1f, 0.1f}).error);
  }
}

}  // namespace
}  // namespace uc
