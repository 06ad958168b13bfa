#pragma once
// The fixtures of the ground (the static bodies at the origin that carry every static
// collider) by cells of a grid, so an overlap query finds the ground near it without walking
// Box2D's tree: a stage's room-sized trigger boxes overlap so much of that tree that each look-up
// there visits a hundred nodes or more. Ground fixtures never move, so each is filed once, by its
// own bounds: small ones in fine cells, room-sized ones in coarse cells, the few larger ones apart.
// Internal to the physics world.
#include <box2d/box2d.h>

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace uc::detail {

class GroundGrid {
 public:
  /// A filed fixture and what the queries want to know of its shape, worked out once.
  struct Entry {
    b2Fixture* fixture = nullptr;
    b2AABB bounds;               // its own bounds (`GetAABB(0)`, as it was built)
    std::optional<b2AABB> core;  // an unturned rectangle's own box, as the queries work it out
  };

  /// Files a ground fixture by its own bounds; returns its slot.
  uint32_t Add(b2Fixture* fixture, std::optional<b2AABB> core);
  /// Forgets the fixture filed in `slot`.
  void Remove(uint32_t slot);
  /// What is filed in `slot` (a slot `Add` returned and no `Remove` has freed).
  const Entry& At(uint32_t slot) const { return m_filed[slot]; }
  /// Appends to `out`, once each and in no particular order, every filed fixture whose bounds
  /// are no further than `margin` from `box` (the gap along the axis where they are furthest
  /// apart, edges touching at 0).
  void Near(const b2AABB& box, float margin, std::vector<const Entry*>& out);

 private:
  struct Filed : Entry {
    uint32_t seen = 0;  // the look-up that last reported it
    int level = 0;      // kLevels: in `m_wide`
  };
  struct Span {
    int x0, y0, x1, y1;
    int64_t Cells() const { return (int64_t{x1} - x0 + 1) * (int64_t{y1} - y0 + 1); }
  };
  static constexpr int kLevels = 2;
  // Cells stay once made (a room that sleeps and wakes fills the same ones again).
  static int64_t Key(int cx, int cy) { return (static_cast<int64_t>(cx) << 32) ^ static_cast<uint32_t>(cy); }
  static Span SpanOf(const b2AABB& box, int level);

  std::vector<Filed> m_filed;                                           // slots; free ones hold no fixture
  std::vector<uint32_t> m_free;                                         // free slots
  std::unordered_map<int64_t, std::vector<uint32_t>> m_cells[kLevels];  // cell -> slots, by level
  std::vector<uint32_t> m_wide;  // slots of fixtures too large for any level: tried on every look-up
  uint32_t m_lookups = 0;
};

}  // namespace uc::detail
