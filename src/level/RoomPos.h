#pragma once
#include "engine/Behaviour.h"

namespace uc {

class LevelGeneration;

/// A grid marker at a cell's centre: once the walk has ended it fills its cell with a random room
/// if the walk left it empty, and goes away.
class RoomPos : public Behaviour {
 public:
  LayerMask whatIsRoom;
  Ref<LevelGeneration> levelGen;

 private:
  bool hasRoom = false;
  bool hasSpawned = false;

 public:
  void OnFrame(float dt) override;

 private:
  Routine DestroyLater();

 public:  // the lists come last, once every member is declared
  static constexpr auto fields =
      std::tuple{Field("whatIsRoom", &RoomPos::whatIsRoom), Field("levelGen", &RoomPos::levelGen),
                 Field("hasRoom", &RoomPos::hasRoom), Field("hasSpawned", &RoomPos::hasSpawned)};
};

}  // namespace uc
