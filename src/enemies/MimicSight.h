#pragma once
#include "enemies/SightRules.h"
#include "engine/Behaviour.h"

namespace uc {

class Animator;
class EnemyAI;

/// The sight area of a mimic: the mimic lies asleep, looking like a chest, until the player
/// first steps into this area; from then on it is an ordinary enemy that never sleeps again.
class MimicSight : public Behaviour {
 protected:
  Ref<EnemyAI> ai;
  bool playerFound = false;

 public:
  bool seenPlayer = false;
  Ref<Animator> anim;

 private:
  bool seenThisStep = false;
  bool searching = false;

 public:
  void OnStart() override;
  void OnFrame(float dt) override;
  void OnStep(float dt) override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 private:
  friend struct SightRules;
  Routine SearchTime();

 public:
  static constexpr auto fields = std::tuple{Field("ai", &MimicSight::ai),
                                            Field("playerFound", &MimicSight::playerFound),
                                            Field("seenPlayer", &MimicSight::seenPlayer),
                                            Field("anim", &MimicSight::anim),
                                            Field("seenThisStep", &MimicSight::seenThisStep),
                                            Field("searching", &MimicSight::searching)};
  static constexpr auto operations = std::tuple{Op("SearchTime", &MimicSight::SearchTime)};
};

}  // namespace uc
