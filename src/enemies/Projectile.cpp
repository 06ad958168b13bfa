#include "enemies/Projectile.h"

#include "enemies/Damageable.h"
#include "enemies/Launch.h"
#include "engine/LoadContext.h"
#include "menus/AudioManager.h"
#include "player/PlayerAttack.h"

namespace uc {

namespace {
// The arrow's art points up its own y axis; the bow lays it along the facing.
constexpr Vec3 kNose{0, 1, 0};
}  // namespace

void Projectile::CheckData(LoadContext& ctx) const {
  if (speed < 0) ctx.FailAt("speed", "a launch force cannot be negative; the facing gives the side");
  if (!impact) ctx.FailAt("impact", "an arrow needs an impact template");
}

void Projectile::OnStart() {
  rb = GetComponent<RigidBody2D>();
  sprite = GetComponent<SpriteRenderer>();
  // Fixed now: what the player's figures become later does not reach arrows already flying.
  if (const PlayerAttack* attack = GetWorld().FindByType<PlayerAttack>()) {
    damage = attack->bowDamage;
    if (SpriteRenderer* s = sprite.Get())
      s->sprite = attack->fireDmg ? fireType : (attack->poisonDmg ? poisonType : normalType);
  }
  rb->AddForce(LaunchForce(GetEntity().Rotation(), kNose, speed));
}

void Projectile::OnFrame(float dt) {
  timeDespawn -= dt;
  if (timeDespawn <= 0) DestroyME();
}

void Projectile::OnTriggerEnter(Collider& other) {
  Entity& hit = other.GetEntity();
  if (hit.IsDestroying() || GetEntity().IsDestroying()) return;
  // Any target will do: enemies, bosses and the training dummy all take blows the same way.
  if (hit.CompareTag("Enemy") || hit.CompareTag("Boss")) {
    if (Damageable* target = hit.GetComponent<Damageable>()) target->TakeDamage(damage);
  }
  // The player's own sensor and blade surround the bow, so they are passed like the player.
  for (const char* passThrough : {"EditorOnly", "Finish", "Player", "UI", "Weapon"})
    if (hit.CompareTag(passThrough)) return;
  if (AudioManager* a = GetWorld().FindByType<AudioManager>()) a->Play("Impact", 1);
  Spawn(*impact, GetEntity().Position(), GetEntity().Rotation());
  DestroyME();
}

void Projectile::DestroyME() { Destroy(GetEntity()); }

}  // namespace uc
