#pragma once
// Removes a short-lived effect (a burst, a flash) once its time is up.
#include "engine/Behaviour.h"

namespace uc {

class Effects : public Behaviour {
 private:
  float timeDespawn = 1;

 public:
  void OnFrame(float dt) override;

 public:
  static constexpr auto fields = std::tuple{Field("timeDespawn", &Effects::timeDespawn)};
};

}  // namespace uc
