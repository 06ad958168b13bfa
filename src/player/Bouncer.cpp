/*
 * Times the pad's life and counts the player's colliders on it, so one landing gives one bounce.
 */
#include "player/Bouncer.h"

#include "engine/anim/Animator.h"
#include "menus/AudioManager.h"

namespace uc {

void Bouncer::OnStart() {
  timeToDespawn = 10;
  anim = GetComponentInChildren<Animator>();
}

void Bouncer::OnFrame(float dt) {
  timeToDespawn -= dt;
  if (timeToDespawn <= 0) Destroy(GetEntity());
}

void Bouncer::OnTriggerEnter(Collider& other) {
  // The tag test runs first, so only player colliders count; a second one arriving raises 1 to 2
  // and stops here.
  if (!other.GetEntity().CompareTag("Player") || touching++ > 0) return;
  const float pitch = Rand().Range(0.8f, 1.4f);
  if (AudioManager* a = GetWorld().FindByType<AudioManager>()) a->Play("Boing", pitch);
  anim->SetTrigger("Bounce");
}

}  // namespace uc

namespace uc {

void Bouncer::OnTriggerExit(Collider& other) {
  if (other.GetEntity().CompareTag("Player") && touching > 0) --touching;
}

}  // namespace uc
