#pragma once
#include "engine/Behaviour.h"

namespace uc {

class LevelGeneration;

/// On the root of every room template, whose collider (on a room layer) lets the walker and the
/// grid markers find the room by its cell.
class Room : public Behaviour {
 public:
  /// 1 opens left and right; 2 also the bottom; 3 also the top; 4 all four sides.
  int roomType = 0;
  /// Where every draw of this room's furnishing comes from (see LevelRandom); given by whoever
  /// places the room, 0 for a room placed by hand. Run-time state, not designer data.
  uint64_t seed = 0;
  /// The walker that placed the room, whose grid its tiles wait for; empty for a hand-placed room.
  Ref<LevelGeneration> walker;

  /// Removes the room with everything in it (the walker replaces a room it leaves downward).
  void RoomDestruction();

  static constexpr auto fields = std::tuple{Field("roomType", &Room::roomType)};
  static constexpr auto operations = std::tuple{Op("RoomDestruction", &Room::RoomDestruction)};
};

}  // namespace uc
