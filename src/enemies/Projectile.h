#pragma once
// The player's arrow: takes its damage and look from the player's attack figures when it is
// shot, leaves with one push along the bow's facing, hurts the first target it touches and
// breaks on anything that is not exempt.
#include "engine/Behaviour.h"
#include "engine/SpriteRenderer.h"

namespace uc {

class Projectile : public Behaviour {
 public:
  /// Force of the one push along the facing (one physics step long).
  float speed = 0;
  float damage = 0;
  /// Spawned where the arrow breaks.
  TemplateRef impact;
  SpriteRef normalType;
  SpriteRef fireType;
  SpriteRef poisonType;

 private:
  float timeDespawn = 5;
  Ref<RigidBody2D> rb;
  Ref<SpriteRenderer> sprite;

 public:
  void DestroyME();

  void OnStart() override;
  void OnFrame(float dt) override;
  void OnTriggerEnter(Collider& other) override;
  void CheckData(LoadContext& ctx) const override;

 public:
  static constexpr auto fields = std::tuple{Field("speed", &Projectile::speed),
                                            Field("damage", &Projectile::damage),
                                            Field("impact", &Projectile::impact),
                                            Field("normalType", &Projectile::normalType),
                                            Field("fireType", &Projectile::fireType),
                                            Field("poisonType", &Projectile::poisonType),
                                            Field("timeDespawn", &Projectile::timeDespawn),
                                            Field("rb", &Projectile::rb),
                                            Field("sprite", &Projectile::sprite)};
  static constexpr auto operations = std::tuple{Op("DestroyME", &Projectile::DestroyME)};
};

}  // namespace uc
