#pragma once
#include <string>

#include "engine/Behaviour.h"

namespace uc {

class BossAI;

/// A second pattern for a boss that also casts: while it fights, every `timeBtwVolley` seconds
/// it looses `shots` missiles `shotGap` seconds apart from `shootPos`, toward the side it faces.
class BossVolley : public Behaviour {
 public:
  TemplateRef proj;
  EntityRef shootPos;
  /// Seconds until the next volley; the template's value is the delay before the first one.
  float timeBtwVolley = 4;
  /// Seconds between volleys once the first has gone.
  float volleyInterval = 4;
  int shots = 3;
  float shotGap = 0.25f;
  std::string cue = "Spit";

 private:
  Ref<BossAI> ai;

 public:
  void OnStart() override;
  void OnStep(float dt) override;
  void CheckData(LoadContext& ctx) const override;

 private:
  Routine Volley();

 public:
  static constexpr auto fields =
      std::tuple{Field("proj", &BossVolley::proj),
                 Field("shootPos", &BossVolley::shootPos),
                 Field("timeBtwVolley", &BossVolley::timeBtwVolley, Range(0, 600)),
                 Field("volleyInterval", &BossVolley::volleyInterval, Range(0.1, 600)),
                 Field("shots", &BossVolley::shots, Range(1, 32)),
                 Field("shotGap", &BossVolley::shotGap, Range(0, 10)),
                 Field("cue", &BossVolley::cue),
                 Field("ai", &BossVolley::ai)};
  static constexpr auto operations = std::tuple{Op("Volley", &BossVolley::Volley)};
};

}  // namespace uc
