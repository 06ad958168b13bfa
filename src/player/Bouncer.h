#pragma once
// A placed bounce pad: lives ten seconds and springs with a sound and its animation each time
// the player lands on it. The throw itself is the player's vitals' (the pad is tagged "Bounce").
#include "engine/Behaviour.h"

namespace uc {

class Animator;

class Bouncer : public Behaviour {
 private:
  Ref<Animator> anim;
  float timeToDespawn = 10;
  /// The player's colliders inside the pad now: its body and its trigger area arrive as two,
  /// but a landing is one touch.
  int touching = 0;

 public:
  void OnStart() override;
  void OnFrame(float dt) override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 public:
  static constexpr auto fields =
      std::tuple{Field("anim", &Bouncer::anim), Field("timeToDespawn", &Bouncer::timeToDespawn),
                 Field("touching", &Bouncer::touching)};
};

}  // namespace uc
