#pragma once
/// The stage's navigation graph: a grid of square nodes over a rectangle of the world, each
/// walkable or blocked, searched with A* over 8-connected nodes. Pure data and search: it
/// knows nothing of entities or physics; the physics glue decides what blocks a node.
/// Single-threaded: every call belongs to the main thread (the search reuses scratch buffers).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace uc {

/// Shape of a navigation grid, in world units.
struct NavGridSettings {
  /// Centre of the covered rectangle.
  Vec2 center;
  /// Width and height of the covered rectangle; rounded up to whole nodes, kept centred.
  Vec2 size{64, 64};
  /// Side of one square node.
  float nodeSize = 0.5f;
  /// How far (world units, from the point to a node centre) a path's start or end may be moved
  /// to reach a walkable node when the node under the point is blocked.
  float snapDistance = 1.0f;
  /// Drop the waypoints in the middle of straight runs, keeping only the turns and both ends.
  bool simplify = false;
};

/// Outcome of one path search. On error the waypoint list is empty and errorLog says why.
struct PathResult {
  bool error = false;
  std::string errorLog;
  /// Node centres in world units, from the start's node to the end's node, both included.
  std::vector<Vec2> waypoints;
};

/// A grid graph with A* search (jump point search: same optimal paths, far fewer heap
/// operations in open rooms). Configure once per stage, Scan whenever the obstacles change,
/// then FindPath as often as needed; a search allocates nothing once its buffers have grown.
class NavGrid {
 public:
  /// An axis-aligned rectangle in world units (for instance a collider's bounding box).
  struct Rect {
    Vec2 min;
    Vec2 max;
  };

  /// What Scan asks of every node: is the square at `center` with half side `halfExtent` blocked?
  using BlockedFn = std::function<bool(Vec2 center, float halfExtent)>;

  /// Sizes the grid and makes every node walkable (an empty stage until the first scan).
  /// Returns false, leaving an empty grid on which every search fails, for a non-positive or
  /// non-finite size or node size, or a grid of more than kMaxNodes nodes.
  bool Configure(const NavGridSettings& settings);

  /// Rebuilds walkability: a node is walkable where blocked(node centre, nodeSize / 2) is false.
  void Scan(const BlockedFn& blocked);

  /// Rebuilds walkability from obstacle rectangles: a node is blocked where a rectangle overlaps
  /// its square by more than a hair (a rectangle that only touches a node's edge leaves it
  /// walkable, so a floor whose top lies on a node boundary does not block the node above).
  void ScanRects(const std::vector<Rect>& obstacles);

  /// Rebuilds walkability only for the nodes whose squares overlap `area` (the rest of the graph
  /// stays as it was), from the obstacles that reach into it, then renews the connectivity so a
  /// newly opened passage joins the regions on either side. `obstacles` may hold rectangles that
  /// stick out of the area; only their part inside counts.
  void ScanRectsIn(const Rect& area, const std::vector<Rect>& obstacles);

  /// Shortest path from start to end over 8-connected nodes: a straight step costs 1, a diagonal
  /// sqrt(2) and is allowed only where both nodes beside it are walkable (no corner cutting,
  /// so a body never clips a wall's corner). Of several shortest paths any may be returned.
  /// The start snaps to the nearest walkable node within snapDistance,
  /// the end to the nearest walkable node within snapDistance that the start's node can reach.
  /// Fails (error set, no waypoints) for a point outside the grid, no walkable node near the
  /// start, or no reachable node near the end. Reuses out's waypoint storage; returns !error.
  bool FindPath(Vec2 start, Vec2 end, PathResult& out) const;
  /// As above, returning a fresh result.
  PathResult FindPath(Vec2 start, Vec2 end) const;

  /// Whether the node under p is walkable; false outside the grid.
  bool IsWalkable(Vec2 p) const;
  /// Whether node (x, y) is walkable; false outside the grid. x grows right, y grows up.
  bool IsWalkableNode(int x, int y) const;
  /// The node under p; false (x, y untouched) outside the grid.
  bool NodeAt(Vec2 p, int& x, int& y) const;
  /// World position of node (x, y)'s centre.
  Vec2 NodeCenter(int x, int y) const;

  /// Nodes across and up; 0 before a successful Configure.
  int Width() const { return m_width; }
  int Height() const { return m_height; }
  float NodeSize() const { return m_nodeSize; }
  /// World position of the grid's lower-left corner.
  Vec2 Origin() const { return m_origin; }
  const NavGridSettings& Settings() const { return m_settings; }

  /// Largest grid Configure accepts (a 1024 x 1024 grid), so a bad node size cannot exhaust memory.
  static constexpr int64_t kMaxNodes = int64_t{1} << 20;

 private:
  // Nodes are stored with a one-node blocked border so neighbour reads need no bounds checks.
  int Index(int x, int y) const { return (y + 1) * m_stride + (x + 1); }
  int X(int i) const { return i % m_stride - 1; }
  int Y(int i) const { return i / m_stride - 1; }
  void LabelRegions();
  /// The node range a rectangle reaches into, clipped to the grid; false when it misses the grid.
  bool NodeSpan(const Rect& r, int& x0, int& x1, int& y0, int& y1) const;
  /// Nearest walkable node to p within the snap distance, limited to `region` unless it is 0;
  /// -1 when there is none.
  int Snap(Vec2 p, int px, int py, int32_t region) const;
  // Jump point search: runs in one direction until a node where the optimal path may turn.
  int JumpStraight(int n, int step, int side, int goal) const;
  int JumpDiagonal(int n, int stepX, int stepY, int goal) const;
  void Reach(int node, int from, int goal) const;
  void BuildWaypoints(int endNode, std::vector<Vec2>& out) const;

  // Indexed binary heap on m_f (ties to the larger g, which reaches the goal sooner).
  bool HeapLess(int a, int b) const;
  void HeapPush(int node) const;
  int HeapPop() const;
  void SiftUp(int pos) const;
  void SiftDown(int pos) const;

  NavGridSettings m_settings;
  int m_width = 0;
  int m_height = 0;
  int m_stride = 0;
  float m_nodeSize = 1;
  Vec2 m_origin;
  std::vector<uint8_t> m_walkable;
  /// Connected region of each walkable node (1, 2, ...), 0 where blocked: lets an unreachable
  /// end fail at once instead of flooding the start's whole region.
  std::vector<int32_t> m_region;

  // Search scratch, sized with the grid. A node's g, f and parent are valid only while its
  // stamp holds the current search's id, so nothing is cleared between searches.
  mutable std::vector<float> m_g;
  mutable std::vector<float> m_f;
  mutable std::vector<int32_t> m_parent;
  mutable std::vector<uint32_t> m_stamp;
  /// Position in m_heap while open, -1 once closed.
  mutable std::vector<int32_t> m_heapPos;
  mutable std::vector<int32_t> m_heap;
  mutable int m_heapSize = 0;
  mutable uint32_t m_searchId = 0;
};

}  // namespace uc
