#pragma once
// Tells its door whether the player stands near it: a box around the doorway, checked every
// frame, that knows the player by its vitals rather than by its tag.
#include "engine/Behaviour.h"

namespace uc {

class DoorDetect : public Behaviour {
 public:
  Vec2 size{3, 3};
  /// Degrees.
  float angle = 0;
  bool playerIn = false;

  void OnFrame(float dt) override;

 public:
  static constexpr auto fields =
      std::tuple{Field("size", &DoorDetect::size), Field("angle", &DoorDetect::angle),
                 Field("playerIn", &DoorDetect::playerIn)};
};

}  // namespace uc
