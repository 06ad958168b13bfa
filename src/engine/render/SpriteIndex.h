#pragma once
/// Where a world's live sprites are, on a grid of square cells, so that a view finds the ones
/// near it without visiting the rest of the stage.
#include <climits>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/Handle.h"
#include "engine/Math.h"

namespace uc {

class Entity;
class SpriteRenderer;

class SpriteIndex {
 public:
  /// Cell side in world units.
  static constexpr float kCell = 8;
  /// How far from its entity's point a sprite may draw and still be found by its cell (a room's
  /// tiled backdrop reaches 10); one that reaches further is offered to every view.
  static constexpr float kReach = 12;

  /// The sprite went live (enabled, on an active entity) or left.
  void Add(SpriteRenderer& sprite);
  void Remove(SpriteRenderer& sprite);
  /// The entity of indexed sprites moved, turned or was scaled; placed again at the next query.
  void NoteMoved(Entity& entity);
  /// Appends every indexed sprite that may draw inside the box from `lo` to `hi` (and a few
  /// more around it), in no set order.
  void Query(Vec2 lo, Vec2 hi, std::vector<SpriteRenderer*>& out);
  size_t Size() const { return m_slots.size(); }

 private:
  static constexpr int64_t kWide = INT64_MIN;
  struct Slot {
    int64_t cell;
    size_t index;
  };
  static int64_t CellKey(int cx, int cy);
  int64_t CellOf(const SpriteRenderer& sprite) const;
  void Place(SpriteRenderer& sprite, int64_t cell);
  void Unplace(SpriteRenderer& sprite, const Slot& slot);
  std::vector<SpriteRenderer*>& List(int64_t cell);
  void Settle();

  std::unordered_map<const void*, Slot> m_slots;  // by the sprite's address
  std::unordered_map<int64_t, std::vector<SpriteRenderer*>> m_cells;
  std::vector<SpriteRenderer*> m_wide;
  std::vector<EntityRef> m_moved;
};

}  // namespace uc
