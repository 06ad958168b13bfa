/*
 * Remembers which ground colliders an overlap query met, and judges by change counts whether that
 * answer still holds. NoteChange raises one counter and stamps the grid cells it touches, Store
 * stamps the answer with the same counter, and Find returns the answer while no cell under the
 * query's bounds carries a later stamp. Cells are coarse, so a change nearby may discard a good
 * answer, which costs only a repeated query.
 */
#include "engine/GroundQueryCache.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace uc::detail {

namespace {
constexpr float kCellSize = 8;
// A query or change over more cells than this is not followed cell by cell.
constexpr int64_t kMaxCells = 256;
// Past this many remembered queries the memory starts again.
constexpr size_t kMaxEntries = 4096;
constexpr size_t kOnceSlots = 4096;

struct CellSpan {
  int x0, y0, x1, y1;
  int64_t Count() const { return (int64_t{x1} - x0 + 1) * (int64_t{y1} - y0 + 1); }
};

// Rounding down sends -0.5 to cell -1, where a plain cast would give 0; the clamp keeps the cast
// within int.
int CellOf(float v) {
  // Far outside any stage: every such place shares the outermost cells, which only costs hits.
  return static_cast<int>(std::clamp(std::floor(v / kCellSize), -1e6f, 1e6f));
}

CellSpan SpanOf(const b2AABB& box) {
  return {CellOf(box.lowerBound.x), CellOf(box.lowerBound.y), CellOf(box.upperBound.x),
          CellOf(box.upperBound.y)};
}

bool Finite(const b2AABB& box) {
  return std::isfinite(box.lowerBound.x) && std::isfinite(box.lowerBound.y) &&
         std::isfinite(box.upperBound.x) && std::isfinite(box.upperBound.y);
}
}  // namespace

size_t GroundQueryCache::KeyHash::operator()(const Key& k) const {
  uint64_t h = static_cast<uint64_t>(k.kind);
  // The float's bits, copied: the browser build's standard library has no std::bit_cast.
  for (float f : {k.x, k.y, k.w, k.h, k.angle}) {
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    h = (h ^ bits) * 0x100000001b3ull;
  }
  return static_cast<size_t>(h ^ (h >> 29));
}

bool GroundQueryCache::Unchanged(const b2AABB& bounds, uint64_t since) const {
  if (m_everywhereChanged > since) return false;
  const CellSpan s = SpanOf(bounds);
  if (s.Count() > kMaxCells) return false;
  for (int cx = s.x0; cx <= s.x1; ++cx)
    for (int cy = s.y0; cy <= s.y1; ++cy) {
      auto it = m_cellChanged.find(Cell(cx, cy));
      // An answer stored at count 5 survives a cell stamped 5, but not one stamped 6.
      if (it != m_cellChanged.end() && it->second > since) return false;
    }
  return true;
}

GroundQueryCache::Answer GroundQueryCache::Find(const Key& key, const b2AABB& bounds) {
  if (!Finite(bounds)) return {};
  auto it = m_entries.find(key);
  if (it == m_entries.end()) {
    if (m_askedOnce.empty()) m_askedOnce.resize(kOnceSlots);
    // The forced low bit is shifted out for the index, or only odd slots would be used.
    const uint64_t tag = KeyHash{}(key) | 1;  // 0: an empty slot
    uint64_t& once = m_askedOnce[(tag >> 1) % kOnceSlots];
    if (once != tag) {
      once = tag;
      return {};
    }
    once = 0;
    if (m_entries.size() >= kMaxEntries) m_entries.clear();
    m_entries.emplace(key, Entry{});
    return {nullptr, true};
  }
  const Entry& e = it->second;
  // The pointer leads into the entry, so it holds only until this key is stored again or the
  // entries are cleared.
  if (e.stored && Unchanged(bounds, e.stamp)) return {&e.ground, false};
  return {nullptr, true};
}

void GroundQueryCache::Store(const Key& key, std::vector<ColliderImpl*> ground) {
  Entry& e = m_entries[key];
  // The ground must not change between the query and this call, or that change would count as
  // already seen.
  e.stamp = m_changes;
  e.stored = true;
  e.ground = std::move(ground);
}

void GroundQueryCache::NoteChange(const b2AABB& box) {
  ++m_changes;
  // A non-finite box becomes 257 by 257 cells, over the limit, and so counts as a change
  // everywhere.
  const CellSpan s = Finite(box) ? SpanOf(box) : CellSpan{0, 0, kMaxCells, kMaxCells};
  if (s.Count() > kMaxCells) {
    m_everywhereChanged = m_changes;
    return;
  }
  for (int cx = s.x0; cx <= s.x1; ++cx)
    for (int cy = s.y0; cy <= s.y1; ++cy) m_cellChanged[Cell(cx, cy)] = m_changes;
}

}  // namespace uc::detail
