#pragma once
// The trigger area beyond a door: the player walking into it shuts the door behind them.
#include "engine/Behaviour.h"
#include "engine/anim/Animator.h"
#include "world/Door.h"

namespace uc {

class DoorSensor : public Behaviour {
 private:
  Ref<Animator> anim;
  Ref<Door> parent;

 public:
  void OnStart() override;
  void OnTriggerEnter(Collider& other) override;

 public:
  static constexpr auto fields =
      std::tuple{Field("anim", &DoorSensor::anim), Field("parent", &DoorSensor::parent)};
};

}  // namespace uc
