#include "engine/GroundGrid.h"

#include <algorithm>
#include <cmath>

namespace uc::detail {

namespace {
// Two tiles wide: a tile sits in one to four fine cells, and a probe the size of a tile's corner
// looks in one to four. A room's box sits in one to four coarse cells.
constexpr float kCellSize[] = {2, 16};
// A fixture goes to the first level where it covers no more cells than this.
constexpr int64_t kMaxCells = 4;

int CellOf(float v, float size) {
  // Far outside any stage every place shares the outermost cells, which costs only extra tries.
  const float q = std::clamp(v / size, -1e6f, 1e6f);
  const int i = static_cast<int>(q);
  return q < static_cast<float>(i) ? i - 1 : i;  // rounded down
}

// The signed gap between two boxes along the axis where they are furthest apart, worked out
// exactly as the physics world's queries work it out, so a fixture left out here is one they
// would have ruled out by its bounds.
inline float Gap(const b2AABB& a, const b2AABB& b) {
  return std::max(std::max(a.lowerBound.x - b.upperBound.x, b.lowerBound.x - a.upperBound.x),
                  std::max(a.lowerBound.y - b.upperBound.y, b.lowerBound.y - a.upperBound.y));
}

// A little more than `margin` beyond the box, rounding and all: the cells to look in.
b2AABB Grown(const b2AABB& box, float margin) {
  auto out = [margin](float v) { return 2 * margin + std::fabs(v) * 1e-6f; };
  b2AABB g;
  g.lowerBound = {box.lowerBound.x - out(box.lowerBound.x), box.lowerBound.y - out(box.lowerBound.y)};
  g.upperBound = {box.upperBound.x + out(box.upperBound.x), box.upperBound.y + out(box.upperBound.y)};
  return g;
}
}  // namespace

GroundGrid::Span GroundGrid::SpanOf(const b2AABB& box, int level) {
  const float size = kCellSize[level];
  return {CellOf(box.lowerBound.x, size), CellOf(box.lowerBound.y, size), CellOf(box.upperBound.x, size),
          CellOf(box.upperBound.y, size)};
}

uint32_t GroundGrid::Add(b2Fixture* fixture, std::optional<b2AABB> core) {
  uint32_t slot;
  if (!m_free.empty()) {
    slot = m_free.back();
    m_free.pop_back();
  } else {
    slot = static_cast<uint32_t>(m_filed.size());
    m_filed.emplace_back();
  }
  Filed& f = m_filed[slot];
  f.fixture = fixture;
  f.bounds = fixture->GetAABB(0);
  f.core = core;
  f.seen = 0;
  f.level = kLevels;
  for (int level = 0; level < kLevels; ++level) {
    const Span s = SpanOf(f.bounds, level);
    if (s.Cells() > kMaxCells) continue;
    f.level = level;
    for (int cx = s.x0; cx <= s.x1; ++cx)
      for (int cy = s.y0; cy <= s.y1; ++cy) m_cells[level][Key(cx, cy)].push_back(slot);
    return slot;
  }
  m_wide.push_back(slot);
  return slot;
}

void GroundGrid::Remove(uint32_t slot) {
  Filed& f = m_filed[slot];
  auto drop = [slot](std::vector<uint32_t>& list) {
    auto at = std::find(list.begin(), list.end(), slot);
    if (at == list.end()) return;
    *at = list.back();
    list.pop_back();
  };
  if (f.level == kLevels) {
    drop(m_wide);
  } else {
    auto& cells = m_cells[f.level];
    const Span s = SpanOf(f.bounds, f.level);
    for (int cx = s.x0; cx <= s.x1; ++cx)
      for (int cy = s.y0; cy <= s.y1; ++cy) {
        auto cell = cells.find(Key(cx, cy));
        if (cell != cells.end()) drop(cell->second);
      }
  }
  f.fixture = nullptr;
  m_free.push_back(slot);
}

void GroundGrid::Near(const b2AABB& box, float margin, std::vector<const Entry*>& out) {
  if (++m_lookups == 0) {  // the stamps wrapped: start them again
    for (Filed& f : m_filed) f.seen = 0;
    m_lookups = 1;
  }
  const uint32_t stamp = m_lookups;
  Filed* filed = m_filed.data();
  auto tryEach = [&](const std::vector<uint32_t>& slots) {
    for (uint32_t slot : slots) {
      Filed& f = filed[slot];
      if (f.seen == stamp) continue;
      f.seen = stamp;
      if (!(Gap(box, f.bounds) > margin)) out.push_back(&f);
    }
  };
  tryEach(m_wide);
  const b2AABB grown = Grown(box, margin);
  for (int level = 0; level < kLevels; ++level) {
    const auto& cells = m_cells[level];
    if (cells.empty()) continue;
    const Span s = SpanOf(grown, level);
    if (s.Cells() > static_cast<int64_t>(cells.size())) {  // a wide look-up: every cell of the level
      for (const auto& [key, slots] : cells) tryEach(slots);
      continue;
    }
    for (int cx = s.x0; cx <= s.x1; ++cx)
      for (int cy = s.y0; cy <= s.y1; ++cy) {
        auto cell = cells.find(Key(cx, cy));
        if (cell != cells.end()) tryEach(cell->second);
      }
  }
}

}  // namespace uc::detail
