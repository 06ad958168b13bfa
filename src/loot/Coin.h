#pragma once
#include <vector>

#include "engine/Behaviour.h"

namespace uc {

class RigidBody2D;

/// A single coin: hops out sideways when it appears and waits to be touched (the player's
/// pickup takes anything tagged "Coin").
class Coin : public Behaviour {
 private:
  Ref<RigidBody2D> rgbd;
  std::vector<float> randomDirect{100, -100};

 public:
  void OnStart() override;

 public:  // the lists come last, once every member is declared
  static constexpr auto fields =
      std::tuple{Field("rgbd", &Coin::rgbd), Field("randomDirect", &Coin::randomDirect)};
};

}  // namespace uc
