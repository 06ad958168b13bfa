#pragma once
#include "engine/Behaviour.h"

namespace uc {

/// Keeps the tutorial out of the run's count: the stage after it is the first stage of the run,
/// at its first difficulty, whatever record the tutorial's start loaded. It sets the player's
/// difficulty and level back to a fresh run's before the tutorial's exit saves them.
class TutorialRun : public Behaviour {
 public:
  /// The entity whose vitals carry the run (the player).
  EntityRef player;

  void OnFrame(float dt) override;

  static constexpr auto fields = std::tuple{Field("player", &TutorialRun::player)};
};

}  // namespace uc
