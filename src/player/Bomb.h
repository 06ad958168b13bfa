#pragma once
// A placed bomb: burns its fuse, then blows up and removes the destructible stone around it.
// The blast hurts nobody; the explosion effect's own tag decides what else it does. After the
// stone is gone, the terrain around the hole refits its looks and the navigation graph learns
// the new openings (only the blast's box is rescanned).
#include "engine/Behaviour.h"

namespace uc {

class Bomb : public Behaviour {
 public:
  /// Fuse, seconds.
  float delay = 0;
  float radius = 5;
  TemplateRef explosion;

 private:
  float countdown = 0;

 public:
  bool hasExploded = false;

  void OnStart() override;
  void OnFrame(float dt) override;
  void CheckData(LoadContext& ctx) const override;

  /// Removes every destructible tile within `radius` of `center`, refits the terrain around the
  /// hole and rescans the navigation graph under it. Returns how many tiles went.
  static int Blast(World& world, Vec2 center, float radius);

 private:
  Routine Explode();

 public:
  static constexpr auto fields = std::tuple{
      Field("delay", &Bomb::delay), Field("radius", &Bomb::radius), Field("explosion", &Bomb::explosion),
      Field("countdown", &Bomb::countdown), Field("hasExploded", &Bomb::hasExploded)};
};

}  // namespace uc
