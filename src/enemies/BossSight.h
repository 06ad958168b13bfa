#pragma once
#include "enemies/SightRules.h"
#include "engine/Behaviour.h"

namespace uc {

class BossAI;

/// The sight area of a boss: turns it on the player in view and shows its bar; the first notice
/// that finds the boss idle starts the battle music. Three seconds after the player was last
/// seen the boss goes idle again (the bar and the music stay).
class BossSight : public Behaviour {
 private:
  Ref<BossAI> ai;
  bool playerFound = false;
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
  static constexpr auto fields =
      std::tuple{Field("ai", &BossSight::ai), Field("playerFound", &BossSight::playerFound),
                 Field("seenThisStep", &BossSight::seenThisStep), Field("searching", &BossSight::searching)};
  static constexpr auto operations = std::tuple{Op("SearchTime", &BossSight::SearchTime)};
};

}  // namespace uc
