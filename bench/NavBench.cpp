// Navigation grid cost on a full stage: 4 x 4 rooms of 16 x 16 units built from 1 x 1 tiles,
// as the physics glue would hand over the tile colliders' bounds, joined as a maze so the
// longest path winds through most rooms. Prints BENCH lines; never fails on a time.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <vector>

#include "engine/NavGrid.h"

namespace {

using uc::NavGrid;
using uc::Vec2;
using Clock = std::chrono::steady_clock;

constexpr int kRooms = 4;
constexpr int kRoomSize = 16;
constexpr int kStage = kRooms * kRoomSize;
const Vec2 kStageMin{-32, -32};

struct Stage {
  std::vector<uint8_t> solid = std::vector<uint8_t>(size_t(kStage * kStage), 0);  // one per tile
  std::vector<NavGrid::Rect> tiles;
  bool Solid(int x, int y) const { return solid[size_t(y * kStage + x)] != 0; }
};

// Rooms joined by a random spanning tree (a maze), each room walled with a 3-tile opening
// towards every room it joins, furnished with ledges and a few blocks.
Stage BuildStage(unsigned seed) {
  std::mt19937 rng(seed);
  Stage s;
  auto set = [&s](int x, int y, uint8_t v) {
    if (x >= 0 && y >= 0 && x < kStage && y < kStage) s.solid[size_t(y * kStage + x)] = v;
  };
  // open[r][0] = right side open, open[r][1] = top side open.
  bool open[kRooms * kRooms][2] = {};
  std::vector<bool> seen(kRooms * kRooms, false);
  std::vector<int> stack{0};
  seen[0] = true;
  while (!stack.empty()) {
    const int r = stack.back();
    const int rx = r % kRooms, ry = r / kRooms;
    std::vector<int> next;
    if (rx > 0 && !seen[size_t(r - 1)]) next.push_back(r - 1);
    if (rx + 1 < kRooms && !seen[size_t(r + 1)]) next.push_back(r + 1);
    if (ry > 0 && !seen[size_t(r - kRooms)]) next.push_back(r - kRooms);
    if (ry + 1 < kRooms && !seen[size_t(r + kRooms)]) next.push_back(r + kRooms);
    if (next.empty()) {
      stack.pop_back();
      continue;
    }
    const int n = next[std::uniform_int_distribution<size_t>(0, next.size() - 1)(rng)];
    if (n == r + 1) open[r][0] = true;
    if (n == r - 1) open[n][0] = true;
    if (n == r + kRooms) open[r][1] = true;
    if (n == r - kRooms) open[n][1] = true;
    seen[size_t(n)] = true;
    stack.push_back(n);
  }

  std::uniform_int_distribution<int> coin(0, 1);
  for (int r = 0; r < kRooms * kRooms; ++r) {
    const int x0 = (r % kRooms) * kRoomSize, y0 = (r / kRooms) * kRoomSize;
    for (int i = 0; i < kRoomSize; ++i) {
      set(x0 + i, y0, 1);
      set(x0 + i, y0 + kRoomSize - 1, 1);
      set(x0, y0 + i, 1);
      set(x0 + kRoomSize - 1, y0 + i, 1);
    }
  }
  for (int r = 0; r < kRooms * kRooms; ++r) {
    const int x0 = (r % kRooms) * kRoomSize, y0 = (r / kRooms) * kRoomSize;
    // Openings go through both rooms' walls, which stand back to back.
    if (open[r][0])
      for (int i = 2; i < 5; ++i) set(x0 + kRoomSize - 1, y0 + i, 0), set(x0 + kRoomSize, y0 + i, 0);
    if (open[r][1])
      for (int i = 6; i < 9; ++i) set(x0 + i, y0 + kRoomSize - 1, 0), set(x0 + i, y0 + kRoomSize, 0);
    // Ledges at fixed heights with random spans, so every room can still be crossed.
    for (int ly : {4, 8, 11}) {
      const int len = std::uniform_int_distribution<int>(3, 7)(rng);
      const int lx = coin(rng) ? 1 : kRoomSize - 1 - len;
      for (int i = 0; i < len; ++i) set(x0 + lx + i, y0 + ly, 1);
    }
    for (int b = 0; b < 3; ++b) {
      const int bx = std::uniform_int_distribution<int>(3, kRoomSize - 4)(rng);
      set(x0 + bx, y0 + 1, 1);
      set(x0 + bx, y0 + 2, coin(rng));
    }
  }
  for (int y = 0; y < kStage; ++y)
    for (int x = 0; x < kStage; ++x)
      if (s.Solid(x, y))
        s.tiles.push_back({kStageMin + Vec2{float(x), float(y)}, kStageMin + Vec2{x + 1.0f, y + 1.0f}});
  return s;
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// First walkable node centre of a room, scanning from its lower-left inside corner.
Vec2 RoomPoint(const NavGrid& grid, int room) {
  const Vec2 base =
      kStageMin + Vec2{float(room % kRooms * kRoomSize + 2), float(room / kRooms * kRoomSize + 2)};
  for (float dy = 0; dy < 12; dy += 0.5f)
    for (float dx = 0; dx < 12; dx += 0.5f)
      if (grid.IsWalkable(base + Vec2{dx, dy})) return base + Vec2{dx + 0.25f, dy + 0.25f};
  return base;
}

}  // namespace

int main() {
  const Stage stage = BuildStage(2024);
  uc::NavGridSettings settings;
  settings.center = kStageMin + Vec2{kStage * 0.5f, kStage * 0.5f};
  settings.size = {float(kStage), float(kStage)};
  settings.nodeSize = 0.5f;
  NavGrid grid;
  grid.Configure(settings);
  std::printf("# stage %dx%d units, %dx%d nodes, %zu tile rectangles\n", kStage, kStage, grid.Width(),
              grid.Height(), stage.tiles.size());

  constexpr int kScans = 200;
  auto t0 = Clock::now();
  for (int i = 0; i < kScans; ++i) grid.ScanRects(stage.tiles);
  const double rescanMs = Ms(Clock::now() - t0) / kScans;

  // A cheap per-node query standing in for a physics overlap test.
  auto blocked = [&stage](Vec2 c, float half) {
    const int x0 = int(c.x - half - kStageMin.x + 1e-3f), x1 = int(c.x + half - kStageMin.x - 1e-3f);
    const int y0 = int(c.y - half - kStageMin.y + 1e-3f), y1 = int(c.y + half - kStageMin.y - 1e-3f);
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x)
        if (stage.Solid(x, y)) return true;
    return false;
  };
  t0 = Clock::now();
  for (int i = 0; i < kScans; ++i) grid.Scan(blocked);
  const double scanFnMs = Ms(Clock::now() - t0) / kScans;

  // Across the whole stage: lower-left room to upper-right room through the maze.
  const Vec2 from = RoomPoint(grid, 0), to = RoomPoint(grid, kRooms * kRooms - 1);
  uc::PathResult path;
  if (!grid.FindPath(from, to, path)) {
    std::fprintf(stderr, "no path across the stage: %s\n", path.errorLog.c_str());
    return 1;
  }
  std::printf("# path across: %zu waypoints\n", path.waypoints.size());
  constexpr int kPaths = 2000;
  double worstMs = 0;
  size_t sink = 0;
  t0 = Clock::now();
  for (int i = 0; i < kPaths; ++i) {
    const auto a = Clock::now();
    grid.FindPath(from, to, path);
    worstMs = std::max(worstMs, Ms(Clock::now() - a));
    sink += path.waypoints.size();
  }
  const double pathMs = Ms(Clock::now() - t0) / kPaths;

  // What a stage full of enemies asks for: random pairs, reachable or not.
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> coord(-31.9f, 31.9f);
  std::vector<std::pair<Vec2, Vec2>> pairs;
  while (pairs.size() < 2000) {
    const Vec2 a{coord(rng), coord(rng)}, b{coord(rng), coord(rng)};
    if (grid.IsWalkable(a) && grid.IsWalkable(b)) pairs.push_back({a, b});
  }
  t0 = Clock::now();
  for (const auto& [a, b] : pairs) {
    grid.FindPath(a, b, path);
    sink += path.waypoints.size();
  }
  const double randomMs = Ms(Clock::now() - t0) / double(pairs.size());

  std::printf("BENCH nav_rescan_ms %.4f ms\n", rescanMs);
  std::printf("BENCH nav_scan_query_ms %.4f ms\n", scanFnMs);
  std::printf("BENCH nav_path_ms %.4f ms\n", pathMs);
  std::printf("BENCH nav_path_worst_ms %.4f ms\n", worstMs);
  std::printf("BENCH nav_path_random_ms %.4f ms\n", randomMs);
  std::printf("# checksum %zu\n", sink);
  return 0;
}
