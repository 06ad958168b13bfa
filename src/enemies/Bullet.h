#pragma once
// An enemy's missile: one push toward the side its shooter faces, a five-second life, and a
// break on the first thing that is not one of its own kind, a web, a sensor or a marker. It
// deals nothing itself: the player's vitals react to the missile's own tag.
#include "engine/Behaviour.h"

namespace uc {

class Bullet : public Behaviour {
 public:
  float speed = 0;
  TemplateRef impact;

 private:
  float timeDespawn = 5;
  Ref<RigidBody2D> rb;

 public:
  void DestroyME();

  void OnStart() override;
  void OnFrame(float dt) override;
  void OnTriggerEnter(Collider& other) override;
  void CheckData(LoadContext& ctx) const override;

 public:
  static constexpr auto fields =
      std::tuple{Field("speed", &Bullet::speed), Field("impact", &Bullet::impact),
                 Field("timeDespawn", &Bullet::timeDespawn), Field("rb", &Bullet::rb)};
  static constexpr auto operations = std::tuple{Op("DestroyME", &Bullet::DestroyME)};
};

}  // namespace uc
