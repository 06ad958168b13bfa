/*
 * Launches a missile once, ages it each frame and breaks it on contact. Running out of time and
 * hitting something both end in DestroyME, but only a hit leaves an impact.
 */
#include "enemies/Bullet.h"

#include "enemies/Launch.h"
#include "engine/LoadContext.h"

namespace uc {

namespace {
// A missile is spawned with its shooter's rotation: its nose is the shooter's forward.
constexpr Vec3 kNose{1, 0, 0};
}  // namespace

void Bullet::CheckData(LoadContext& ctx) const {
  if (speed < 0) ctx.FailAt("speed", "a launch force cannot be negative; the facing gives the side");
  // OnTriggerEnter spawns the impact without testing it, so a missing one is refused here.
  if (!impact) ctx.FailAt("impact", "a missile needs an impact template");
}

void Bullet::OnStart() {
  rb = GetComponent<RigidBody2D>();
  rb->AddForce(LaunchForce(GetEntity().Rotation(), kNose, speed));
}

void Bullet::OnFrame(float dt) {
  timeDespawn -= dt;
  if (timeDespawn <= 0) DestroyME();
}

void Bullet::OnTriggerEnter(Collider& other) {
  Entity& hit = other.GetEntity();
  // A further contact while the entity is being destroyed must not spawn a second impact.
  if (GetEntity().IsDestroying()) return;
  for (const char* passThrough : {"EditorOnly", "Web", "UI", "Enemy", "Finish"})
    if (hit.CompareTag(passThrough)) return;
  Spawn(*impact, GetEntity().Position(), GetEntity().Rotation());
  DestroyME();
}

void Bullet::DestroyME() { Destroy(GetEntity()); }

}  // namespace uc
