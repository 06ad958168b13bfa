#pragma once
#include "engine/Behaviour.h"

namespace uc {

/// The activation box that moves with the player: keeps the rooms it reaches awake.
class RenderDistance : public Behaviour {
 public:
  Vec2 size;
  float angle = 0;

  void OnFrame(float dt) override;

  static constexpr auto fields =
      std::tuple{Field("size", &RenderDistance::size), Field("angle", &RenderDistance::angle)};
};

}  // namespace uc
