#pragma once
#include "engine/Behaviour.h"

namespace uc {

/// A trigger area that starts the current scene again when the player walks into it.
class Restarter : public Behaviour {
 public:
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace uc
