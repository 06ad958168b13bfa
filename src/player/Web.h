#pragma once
// The web overlay on the player: shown while the player is caught, and the escape bar that
// fast attack presses fill.
#include "engine/Behaviour.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/ui/UISlider.h"

namespace uc {

class PlayerStats;

class Web : public Behaviour {
 public:
  /// The escape bar; the player is freed once it reaches 10.
  Ref<UISlider> slider;
  /// The struggle particles; their rate follows `particleNumber`.
  Ref<ParticleEmitter> particle;
  float particleNumber = 0;
  /// The web drawn over the player.
  EntityRef webGFX;

  void OnCreate() override;
  void OnStart() override;
  void OnFrame(float dt) override;

 private:
  Ref<PlayerStats> stats;
  void Struggle();

 public:
  static constexpr auto fields = std::tuple{
      Field("slider", &Web::slider), Field("particle", &Web::particle), Field("stats", &Web::stats),
      Field("particleNumber", &Web::particleNumber), Field("webGFX", &Web::webGFX)};
};

}  // namespace uc
