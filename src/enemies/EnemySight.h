#pragma once
#include "enemies/SightRules.h"
#include "engine/Behaviour.h"

namespace uc {

class EnemyAI;

/// The sight area of an ordinary enemy: turns its controller on the player in view, and back to
/// its patrol spot three seconds after the player was last seen.
class EnemySight : public Behaviour {
 protected:
  Ref<EnemyAI> ai;
  bool playerFound = false;

 private:
  bool seenThisStep = false;
  bool searching = false;

 public:
  void OnStart() override;
  void OnStep(float dt) override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  bool PlayerFound() const { return playerFound; }

 private:
  friend struct SightRules;
  Routine SearchTime();

 public:
  static constexpr auto fields = std::tuple{
      Field("ai", &EnemySight::ai), Field("playerFound", &EnemySight::playerFound),
      Field("seenThisStep", &EnemySight::seenThisStep), Field("searching", &EnemySight::searching)};
  static constexpr auto operations = std::tuple{Op("SearchTime", &EnemySight::SearchTime)};
};

}  // namespace uc
