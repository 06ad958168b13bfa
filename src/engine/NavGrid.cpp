/*
 * Finds paths on a uniform grid of walkable and blocked nodes, using A* over jump points.
 * Configure lays out the arrays, a scan marks the nodes, and LabelRegions numbers the connected
 * areas, which lets FindPath turn down an unreachable goal without searching. FindPath snaps both
 * ends to walkable nodes, expands jump points until the goal is popped, and has BuildWaypoints
 * turn the parent chain into positions. Searches are const but write to scratch arrays held by the
 * grid, so two searches on one grid must not overlap.
 */
#include "engine/NavGrid.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace uc {

namespace {

constexpr float kSqrt2 = 1.41421356f;
// Fraction of a node that a rectangle must cover before it counts as overlapping; absorbs the
// float error of colliders laid out on whole units.
constexpr double kEdgeSlack = 1e-3;

bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Octile distance in node units: the exact cost of a free 8-connected walk.
float Octile(int dx, int dy) {
  dx = dx < 0 ? -dx : dx;
  dy = dy < 0 ? -dy : dy;
  int lo = dx < dy ? dx : dy;
  // Each diagonal step replaces two straight ones, costing sqrt(2) instead of 2. For 3 by 1 that
  // is 4 - 0.586 = 3.414: two straight steps and one diagonal.
  return static_cast<float>(dx + dy) + (kSqrt2 - 2.0f) * static_cast<float>(lo);
}

}  // namespace

bool NavGrid::Configure(const NavGridSettings& settings) {
  m_settings = settings;
  // Everything is cleared before the settings are checked, so a refused call leaves a width of 0,
  // which the other methods take as "not configured".
  m_width = m_height = m_stride = 0;
  m_walkable.clear();
  m_region.clear();
  m_g.clear();
  m_f.clear();
  m_parent.clear();
  m_stamp.clear();
  m_heapPos.clear();
  m_heap.clear();
  m_heapSize = 0;
  m_searchId = 0;

  const float ns = settings.nodeSize;
  if (!std::isfinite(ns) || !(ns > 0) || !Finite(settings.size) || !Finite(settings.center) ||
      !(settings.size.x > 0) || !(settings.size.y > 0))
    return false;
  // The slack keeps a size that is a hair too large from adding a node: 10.0004 with nodes of 1
  // gives ceil(9.9994) = 10.
  const double w = std::max(1.0, std::ceil(double(settings.size.x) / ns - kEdgeSlack));
  const double h = std::max(1.0, std::ceil(double(settings.size.y) / ns - kEdgeSlack));
  // Compared as doubles, before the casts to int, so that a huge size can't overflow.
  if (w * h > double(kMaxNodes)) return false;

  m_width = static_cast<int>(w);
  m_height = static_cast<int>(h);
  m_stride = m_width + 2;
  m_nodeSize = ns;
  // The grid is centred after rounding up: size 10 with nodes of 3 makes 4 nodes, 12 units wide,
  // reaching 6 to each side of the centre.
  m_origin = settings.center - Vec2{m_width * ns, m_height * ns} * 0.5f;
  // Two extra rows and columns form a border that stays blocked. Neighbour lookups such as n + 1
  // or n - m_stride rely on it instead of checking bounds.
  const size_t n = size_t(m_stride) * size_t(m_height + 2);
  m_walkable.assign(n, 0);
  for (int y = 0; y < m_height; ++y) std::memset(&m_walkable[size_t(Index(0, y))], 1, size_t(m_width));
  m_region.assign(n, 0);
  m_g.assign(n, 0.0f);
  m_f.assign(n, 0.0f);
  m_parent.assign(n, -1);
  m_stamp.assign(n, 0);
  m_heapPos.assign(n, -1);
  // Holds every node because it also serves as the queue in LabelRegions and the point list in
  // BuildWaypoints.
  m_heap.assign(n, 0);
  LabelRegions();
  return true;
}

// Asks the callback about each node's centre and half size. An empty callback leaves all nodes
// walkable.
void NavGrid::Scan(const BlockedFn& blocked) {
  if (m_width == 0) return;
  const float half = m_nodeSize * 0.5f;
  for (int y = 0; y < m_height; ++y)
    for (int x = 0; x < m_width; ++x)
      m_walkable[Index(x, y)] = blocked && blocked(NodeCenter(x, y), half) ? 0 : 1;
  LabelRegions();
}

// Gives the inclusive range of nodes that r covers, clipped to the grid, or false if there are
// none. The outputs are set only on true.
bool NavGrid::NodeSpan(const Rect& r, int& ix0, int& ix1, int& iy0, int& iy1) const {
  if (!Finite(r.min) || !Finite(r.max)) return false;
  const double inv = 1.0 / m_nodeSize;
  // Node i spans [i, i + 1) in grid units; a rectangle reaches into it past a hair's overlap.
  const double x0 = std::floor((r.min.x - m_origin.x) * inv + kEdgeSlack);
  // The upper edge is exclusive: with origin 0 and nodes of 1, a rectangle from 2 to 4 gives
  // floor(2.001) = 2 and ceil(3.999) - 1 = 3, so node 4, which it merely touches, stays free.
  const double x1 = std::ceil((r.max.x - m_origin.x) * inv - kEdgeSlack) - 1;
  const double y0 = std::floor((r.min.y - m_origin.y) * inv + kEdgeSlack);
  const double y1 = std::ceil((r.max.y - m_origin.y) * inv - kEdgeSlack) - 1;
  // Rejects misses while the values are still doubles; the casts below then work on values already
  // clamped to the grid.
  if (x1 < x0 || y1 < y0 || x1 < 0 || y1 < 0 || x0 >= m_width || y0 >= m_height) return false;
  ix0 = static_cast<int>(std::max(0.0, x0));
  ix1 = static_cast<int>(std::min(double(m_width - 1), x1));
  iy0 = static_cast<int>(std::max(0.0, y0));
  iy1 = static_cast<int>(std::min(double(m_height - 1), y1));
  return true;
}

void NavGrid::ScanRects(const std::vector<Rect>& obstacles) {
  if (m_width == 0) return;
  for (int y = 0; y < m_height; ++y) std::memset(&m_walkable[size_t(Index(0, y))], 1, size_t(m_width));
  int x0, x1, y0, y1;
  for (const Rect& r : obstacles) {
    if (!NodeSpan(r, x0, x1, y0, y1)) continue;
    for (int y = y0; y <= y1; ++y) std::memset(&m_walkable[size_t(Index(x0, y))], 0, size_t(x1 - x0 + 1));
  }
  LabelRegions();
}

// Rescans only the nodes under `area`. They are all freed first, so `obstacles` must include every
// rectangle that reaches into the area, not just the changed ones.
void NavGrid::ScanRectsIn(const Rect& area, const std::vector<Rect>& obstacles) {
  if (m_width == 0) return;
  int ax0, ax1, ay0, ay1;
  if (!NodeSpan(area, ax0, ax1, ay0, ay1)) return;
  for (int y = ay0; y <= ay1; ++y) std::memset(&m_walkable[size_t(Index(ax0, y))], 1, size_t(ax1 - ax0 + 1));
  int x0, x1, y0, y1;
  for (const Rect& r : obstacles) {
    if (!NodeSpan(r, x0, x1, y0, y1)) continue;
    // Clipping keeps nodes outside the area as they were. It can leave an empty range, hence the
    // x0 <= x1 test: a negative length would become a huge size_t.
    x0 = std::max(x0, ax0), x1 = std::min(x1, ax1), y0 = std::max(y0, ay0), y1 = std::min(y1, ay1);
    for (int y = y0; y <= y1; ++y)
      if (x0 <= x1) std::memset(&m_walkable[size_t(Index(x0, y))], 0, size_t(x1 - x0 + 1));
  }
  // The whole grid is relabelled, since a small change can join or split regions far beyond the
  // area.
  LabelRegions();
}

// With corner cutting forbidden a diagonal step needs both orthogonal neighbours free, so the
// 8-connected regions are exactly the 4-connected ones.
void NavGrid::LabelRegions() {
  std::fill(m_region.begin(), m_region.end(), 0);
  int32_t label = 0;
  const int n = int(m_walkable.size());
  for (int seed = 0; seed < n; ++seed) {
    if (!m_walkable[size_t(seed)] || m_region[size_t(seed)] != 0) continue;
    // Labels start at 1; 0 marks blocked nodes, and Snap takes it to mean any region.
    ++label;
    int head = 0, tail = 0;
    m_heap[size_t(tail++)] = seed;
    m_region[size_t(seed)] = label;
    while (head < tail) {
      const int v = m_heap[size_t(head++)];
      for (int u : {v - 1, v + 1, v - m_stride, v + m_stride}) {
        if (!m_walkable[size_t(u)] || m_region[size_t(u)] != 0) continue;
        // Labelled when queued rather than when taken out, so each node enters the queue once and
        // it can't outgrow m_heap.
        m_region[size_t(u)] = label;
        m_heap[size_t(tail++)] = u;
      }
    }
  }
}

bool NavGrid::NodeAt(Vec2 p, int& x, int& y) const {
  if (m_width == 0) return false;
  const float fx = (p.x - m_origin.x) / m_nodeSize;
  const float fy = (p.y - m_origin.y) / m_nodeSize;
  // Written as a negated test so that NaN also counts as outside. A point exactly on the far edge
  // is outside too.
  if (!(fx >= 0 && fx < float(m_width) && fy >= 0 && fy < float(m_height))) return false;
  x = std::min(static_cast<int>(fx), m_width - 1);
  y = std::min(static_cast<int>(fy), m_height - 1);
  return true;
}

Vec2 NavGrid::NodeCenter(int x, int y) const {
  return {m_origin.x + (float(x) + 0.5f) * m_nodeSize, m_origin.y + (float(y) + 0.5f) * m_nodeSize};
}

bool NavGrid::IsWalkableNode(int x, int y) const {
  return x >= 0 && y >= 0 && x < m_width && y < m_height && m_walkable[Index(x, y)] != 0;
}

bool NavGrid::IsWalkable(Vec2 p) const {
  int x, y;
  return NodeAt(p, x, y) && m_walkable[Index(x, y)] != 0;
}

// Returns the node at p if it qualifies, else the nearest qualifying one within snapDistance, or
// -1. Region 0 accepts any region. On a tie the first found wins, which is the lowest y, then the
// lowest x.
int NavGrid::Snap(Vec2 p, int px, int py, int32_t region) const {
  const int here = Index(px, py);
  if (m_walkable[here] && (region == 0 || m_region[here] == region)) return here;
  const float maxDist = m_settings.snapDistance;
  if (!(maxDist > 0)) return -1;
  // Capped at the longer grid side, so a very large snap distance neither overflows the int nor
  // widens the loops needlessly.
  const int reach = static_cast<int>(
      std::min(double(std::max(m_width, m_height)), std::ceil(double(maxDist) / m_nodeSize)));
  // The small margin lets a node at exactly snapDistance pass the strict comparison below.
  float bestD2 = maxDist * maxDist * 1.0001f;
  int best = -1;
  for (int y = std::max(0, py - reach); y <= std::min(m_height - 1, py + reach); ++y) {
    for (int x = std::max(0, px - reach); x <= std::min(m_width - 1, px + reach); ++x) {
      const int i = Index(x, y);
      if (!m_walkable[i] || (region != 0 && m_region[i] != region)) continue;
      const float d2 = (NodeCenter(x, y) - p).SqrLength();
      if (d2 < bestD2) {
        bestD2 = d2;
        best = i;
      }
    }
  }
  return best;
}

PathResult NavGrid::FindPath(Vec2 start, Vec2 end) const {
  PathResult result;
  FindPath(start, end, result);
  return result;
}

bool NavGrid::FindPath(Vec2 start, Vec2 end, PathResult& out) const {
  out.error = false;
  out.errorLog.clear();
  out.waypoints.clear();
  auto fail = [&out](const char* why) {
    out.error = true;
    out.errorLog = why;
    out.waypoints.clear();
    return false;
  };
  if (m_width == 0) return fail("Navigation grid is not configured");
  int sx, sy, ex, ey;
  if (!NodeAt(start, sx, sy)) return fail("Path start is outside the navigation grid");
  if (!NodeAt(end, ex, ey)) return fail("Path end is outside the navigation grid");
  const int s = Snap(start, sx, sy, 0);
  if (s < 0) return fail("No walkable node near the path start");
  // Limiting the end to the start's region moves an end in a closed-off area to the nearest node
  // that can be reached, if one is within snapping distance.
  const int e = Snap(end, ex, ey, m_region[s]);
  if (e < 0) return fail("Path end cannot be reached from the path start");

  // A node's scratch values count only if its stamp equals the current search id, so nothing has
  // to be cleared between searches. When the counter wraps to 0 the stamps are reset, as old ones
  // could match again.
  if (++m_searchId == 0) {
    std::fill(m_stamp.begin(), m_stamp.end(), 0u);
    m_searchId = 1;
  }
  m_heapSize = 0;
  m_stamp[size_t(s)] = m_searchId;
  m_g[size_t(s)] = 0;
  m_f[size_t(s)] = Octile(X(s) - X(e), Y(s) - Y(e));
  m_parent[size_t(s)] = -1;
  HeapPush(s);

  const uint8_t* w = m_walkable.data();
  const int row = m_stride;
  while (m_heapSize > 0) {
    const int cur = HeapPop();
    // The goal is accepted when popped, not when first reached, because a cheaper way to it may
    // still be in the heap.
    if (cur == e) {
      BuildWaypoints(e, out.waypoints);
      return true;
    }
    auto straight = [&](int step, int side) {
      const int j = JumpStraight(cur + step, step, side, e);
      if (j >= 0) Reach(j, cur, e);
    };
    auto diagonal = [&](int stepX, int stepY) {
      // A diagonal step needs both orthogonal neighbours free, the same rule LabelRegions depends
      // on.
      if (!w[cur + stepX] || !w[cur + stepY] || !w[cur + stepX + stepY]) return;
      const int j = JumpDiagonal(cur + stepX + stepY, stepX, stepY, e);
      if (j >= 0) Reach(j, cur, e);
    };
    const int parent = m_parent[size_t(cur)];
    // The start has no incoming direction, so all eight are tried.
    if (parent < 0) {
      straight(1, row);
      straight(-1, row);
      straight(row, 1);
      straight(-row, 1);
      diagonal(1, row);
      diagonal(-1, row);
      diagonal(1, -row);
      diagonal(-1, -row);
      continue;
    }
    // Only the directions an optimal path through cur can take, given the way it came in.
    const int dx = X(cur) - X(parent), dy = Y(cur) - Y(parent);
    // The parent can be many nodes back, so only the sign counts: from (2, 2) to (5, 5) gives
    // steps of 1 and one row.
    const int stepX = dx > 0 ? 1 : (dx < 0 ? -1 : 0);
    const int stepY = dy > 0 ? row : (dy < 0 ? -row : 0);
    if (stepX != 0 && stepY != 0) {
      straight(stepX, row);
      straight(stepY, 1);
      diagonal(stepX, stepY);
    } else if (stepX != 0) {
      straight(stepX, row);
      // A side node whose back is blocked can only be reached through cur.
      for (int side : {row, -row}) {
        // Going right through (5, 5) with (4, 6) blocked, (5, 6) can't be entered from (4, 5)
        // without cutting the corner. So the run turns here, both straight to the side and
        // diagonally ahead.
        if (w[cur + side] && !w[cur + side - stepX]) {
          straight(side, 1);
          diagonal(stepX, side);
        }
      }
    } else {
      straight(stepY, 1);
      for (int side : {1, -1}) {
        if (w[cur + side] && !w[cur + side - stepY]) {
          straight(side, row);
          diagonal(side, stepY);
        }
      }
    }
  }
  // Same region guarantees a path; reaching here means the regions are stale.
  return fail("No path between the path start and the path end");
}

// Walks from n (already entered) by step until the goal, a node with a side neighbour that
// only this run can reach (its back is blocked), or a blocked node (-1). `side` is the offset
// across the run: the row stride for a horizontal run, 1 for a vertical one.
int NavGrid::JumpStraight(int n, int step, int side, int goal) const {
  const uint8_t* w = m_walkable.data();
  // No bounds check is needed: the blocked border ends every run.
  for (;; n += step) {
    if (!w[n]) return -1;
    if (n == goal) return n;
    if ((w[n + side] && !w[n + side - step]) || (w[n - side] && !w[n - side - step])) return n;
  }
}

// Walks diagonally from n (already entered legally) until the goal, a node from which one of
// the two straight runs finds something, or a diagonal step that would cut a corner (-1).
int NavGrid::JumpDiagonal(int n, int stepX, int stepY, int goal) const {
  const uint8_t* w = m_walkable.data();
  for (;;) {
    if (n == goal) return n;
    // Both straight runs are probed at each diagonal node, which finds goals and turning points
    // off the diagonal. The node itself is returned, since the path turns there.
    if (JumpStraight(n + stepX, stepX, m_stride, goal) >= 0 || JumpStraight(n + stepY, stepY, 1, goal) >= 0)
      return n;
    if (!w[n + stepX] || !w[n + stepY] || !w[n + stepX + stepY]) return -1;
    n += stepX + stepY;
  }
}

// Relaxes jump point `node` reached from `from` along one straight or diagonal run.
void NavGrid::Reach(int node, int from, int goal) const {
  // Octile is the exact cost here, not an estimate, because the run is purely straight or purely
  // diagonal.
  const float g = m_g[size_t(from)] + Octile(X(node) - X(from), Y(node) - Y(from));
  if (m_stamp[size_t(node)] != m_searchId) {
    m_stamp[size_t(node)] = m_searchId;
    m_g[size_t(node)] = g;
    m_f[size_t(node)] = g + Octile(X(node) - X(goal), Y(node) - Y(goal));
    m_parent[size_t(node)] = from;
    HeapPush(node);
  } else if (m_heapPos[size_t(node)] >= 0 && g < m_g[size_t(node)]) {
    // The estimate to the goal is unchanged, so f drops by as much as g. This must come before m_g
    // is overwritten.
    m_f[size_t(node)] -= m_g[size_t(node)] - g;
    m_g[size_t(node)] = g;
    m_parent[size_t(node)] = from;
    // The cost has only gone down, so the node can only move towards the top.
    SiftUp(m_heapPos[size_t(node)]);
  }
}

void NavGrid::BuildWaypoints(int endNode, std::vector<Vec2>& out) const {
  // The heap is free once the search is over: reuse it for the jump points, end first.
  int len = 0;
  for (int v = endNode; v >= 0; v = m_parent[size_t(v)]) m_heap[size_t(len++)] = v;
  out.clear();
  int x = X(m_heap[size_t(len - 1)]), y = Y(m_heap[size_t(len - 1)]);
  // The path begins at the centre of the snapped start node, not at the position the caller gave.
  out.push_back(NodeCenter(x, y));
  int lastDx = 0, lastDy = 0;
  for (int k = len - 2; k >= 0; --k) {
    // Each leg between jump points is one straight or diagonal run.
    const int tx = X(m_heap[size_t(k)]), ty = Y(m_heap[size_t(k)]);
    const int dx = tx > x ? 1 : (tx < x ? -1 : 0), dy = ty > y ? 1 : (ty < y ? -1 : 0);
    if (m_settings.simplify) {
      // A leg in the same direction replaces the previous end point: (0, 0), (3, 0), (7, 0), (9,
      // 2) becomes (0, 0), (7, 0), (9, 2). The first leg never matches the initial 0, 0, so the
      // start is kept.
      if (dx == lastDx && dy == lastDy) out.pop_back();
      out.push_back(NodeCenter(tx, ty));
      x = tx;
      y = ty;
    } else {
      // x and y arrive together because a leg is straight or exactly diagonal; any other leg would
      // never end this loop.
      while (x != tx || y != ty) {
        x += dx;
        y += dy;
        out.push_back(NodeCenter(x, y));
      }
    }
    lastDx = dx;
    lastDy = dy;
  }
}

bool NavGrid::HeapLess(int a, int b) const {
  // On equal f the larger g wins: that node is estimated to be closer to the goal, so fewer nodes
  // are expanded.
  return m_f[a] < m_f[b] || (m_f[a] == m_f[b] && m_g[a] > m_g[b]);
}

void NavGrid::HeapPush(int node) const {
  m_heap[m_heapSize] = node;
  m_heapPos[node] = m_heapSize;
  SiftUp(m_heapSize++);
}

int NavGrid::HeapPop() const {
  const int top = m_heap[0];
  // Marks the node as closed for Reach.
  m_heapPos[top] = -1;
  if (--m_heapSize > 0) {
    m_heap[0] = m_heap[m_heapSize];
    m_heapPos[m_heap[0]] = 0;
    SiftDown(0);
  }
  return top;
}

void NavGrid::SiftUp(int pos) const {
  const int node = m_heap[pos];
  while (pos > 0) {
    const int parent = (pos - 1) / 2;
    if (!HeapLess(node, m_heap[parent])) break;
    m_heap[pos] = m_heap[parent];
    // m_heapPos has to follow every move, or Reach would sift the wrong entry when it lowers a
    // cost.
    m_heapPos[m_heap[pos]] = pos;
    pos = parent;
  }
  m_heap[pos] = node;
  m_heapPos[node] = pos;
}

void NavGrid::SiftDown(int pos) const {
  const int node = m_heap[pos];
  for (;;) {
    int child = 2 * pos + 1;
    if (child >= m_heapSize) break;
    // Picks the smaller of the two children; the one at pos 1 has its children at 3 and 4.
    if (child + 1 < m_heapSize && HeapLess(m_heap[child + 1], m_heap[child])) ++child;
    if (!HeapLess(m_heap[child], node)) break;
    m_heap[pos] = m_heap[child];
    m_heapPos[m_heap[pos]] = pos;
    pos = child;
  }
  m_heap[pos] = node;
  m_heapPos[node] = pos;
}

}  // namespace uc
