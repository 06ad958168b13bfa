#pragma once
#include "engine/Behaviour.h"

namespace uc {

/// The door the player arrives by. It only clears the terrain it stands in.
class Entrance : public Behaviour {
 public:
  void OnTriggerStay(Collider& other) override;
};

}  // namespace uc
