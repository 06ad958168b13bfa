#pragma once
#include <string>

#include "engine/Behaviour.h"

namespace uc {

class BossAI;

/// A second pattern for a boss that also casts. While it fights, once every `timeBtwVolley`
/// seconds of chase it stops and winds up for `windUp` seconds (its `charge` glow lit, the
/// `windUpCue` heard, the staff raised), then looses `shots` missiles `shotGap` seconds apart
/// from `shootPos` toward the side it faced when the wind-up began, and sinks spent at
/// `sinkSpeed` for `rest` seconds before it moves again: a tell to dodge on, and an opening
/// down within reach of sword and bow.
class BossVolley : public Behaviour {
 public:
  TemplateRef proj;
  EntityRef shootPos;
  /// Seconds of chase until the next volley; the template's value is the delay before the first.
  float timeBtwVolley = 4;
  /// Seconds of chase between the end of one volley and the wind-up of the next.
  float volleyInterval = 4;
  int shots = 3;
  float shotGap = 0.25f;
  std::string cue = "Spit";
  /// Seconds between the tell and the first missile.
  float windUp = 0;
  /// Shown from the tell to the last missile; may be empty.
  EntityRef charge;
  /// Heard at the tell; empty for none.
  std::string windUpCue;
  /// Seconds the caster hangs spent after its last missile.
  float rest = 0;
  /// Units a second a flying caster sinks while spent (it stops on the floor).
  float sinkSpeed = 0;
  /// The animator's bool held true while spent, so the opening shows; empty for none.
  std::string spentParameter;

 private:
  Ref<BossAI> ai;
  bool casting = false;

 public:
  void OnStart() override;
  void OnStep(float dt) override;
  void CheckData(LoadContext& ctx) const override;

  /// From the tell to the end of the spent pause.
  bool Casting() const { return casting; }

 private:
  Routine Volley();
  void ShowSpent(bool spent);

 public:
  static constexpr auto fields =
      std::tuple{Field("proj", &BossVolley::proj),
                 Field("shootPos", &BossVolley::shootPos),
                 Field("timeBtwVolley", &BossVolley::timeBtwVolley, Range(0, 600)),
                 Field("volleyInterval", &BossVolley::volleyInterval, Range(0.1, 600)),
                 Field("shots", &BossVolley::shots, Range(1, 32)),
                 Field("shotGap", &BossVolley::shotGap, Range(0, 10)),
                 Field("cue", &BossVolley::cue),
                 Field("windUp", &BossVolley::windUp, Range(0, 10)),
                 Field("charge", &BossVolley::charge),
                 Field("windUpCue", &BossVolley::windUpCue),
                 Field("rest", &BossVolley::rest, Range(0, 10)),
                 Field("sinkSpeed", &BossVolley::sinkSpeed, Range(0, 100)),
                 Field("spentParameter", &BossVolley::spentParameter),
                 Field("ai", &BossVolley::ai),
                 Field("casting", &BossVolley::casting)};
  static constexpr auto operations = std::tuple{Op("Volley", &BossVolley::Volley)};
};

}  // namespace uc
