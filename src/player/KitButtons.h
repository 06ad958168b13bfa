#pragma once
// The bomb and pad controls: the "B" and "V" keys, which the on-screen buttons and the pad's
// shoulder buttons press too, reach the vitals' bomb and pad operations.
#include <string>

#include "engine/Behaviour.h"

namespace uc {

class PlayerStats;

class KitButtons : public Behaviour {
 public:
  std::string bombKey = "B";
  std::string padKey = "V";

  void OnCreate() override;
  void OnFrame(float dt) override;

 private:
  Ref<PlayerStats> stats;

 public:
  static constexpr auto fields =
      std::tuple{Field("bombKey", &KitButtons::bombKey), Field("padKey", &KitButtons::padKey),
                 Field("stats", &KitButtons::stats)};
};

}  // namespace uc
