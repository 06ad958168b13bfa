#pragma once
// What repeated overlap queries found on the ground (the static bodies that carry every
// static collider), kept while nothing on the ground changes near them. A room's box or a marker
// asks the same question frame after frame while its tiles stay put; only what moves needs
// asking again. Internal to the physics world.
#include <box2d/box2d.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace uc::detail {

struct ColliderImpl;

class GroundQueryCache {
 public:
  /// A query's shape, exactly as asked: kind, centre, extents, angle.
  struct Key {
    int kind = 0;
    float x = 0, y = 0, w = 0, h = 0, angle = 0;
    bool operator==(const Key&) const = default;
  };
  struct Answer {
    const std::vector<ColliderImpl*>* ground = nullptr;  // the kept answer, when still good
    bool store = false;  // asked before: the caller should Store what it finds
  };

  /// The ground colliders the query met when it was stored, if nothing on the ground appeared or
  /// vanished within `bounds` (the query's own bounds) since. A query asked for the first time
  /// is only noted, so one-off queries keep nothing.
  Answer Find(const Key& key, const b2AABB& bounds);
  /// Keeps what the query met on the ground (sorted as the caller wants it back).
  void Store(const Key& key, std::vector<ColliderImpl*> ground);
  /// A ground fixture appeared or vanished within `box`.
  void NoteChange(const b2AABB& box);

 private:
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  struct Entry {
    uint64_t stamp = 0;  // the change count when stored
    bool stored = false;
    std::vector<ColliderImpl*> ground;
  };
  static int64_t Cell(int cx, int cy) { return (static_cast<int64_t>(cx) << 32) ^ static_cast<uint32_t>(cy); }
  bool Unchanged(const b2AABB& bounds, uint64_t since) const;

  std::unordered_map<Key, Entry, KeyHash> m_entries;
  // Queries asked once so far, by their key's hash, in a table where a newcomer takes the slot:
  // a one-off query (a tile's probe) costs no entry. A query is noted in `m_entries` when asked
  // again.
  std::vector<uint64_t> m_askedOnce;
  std::unordered_map<int64_t, uint64_t> m_cellChanged;  // cell -> change count of its last change
  uint64_t m_changes = 0;
  uint64_t m_everywhereChanged = 0;  // a change too large to note cell by cell
};

}  // namespace uc::detail
