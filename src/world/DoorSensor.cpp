/*
 * Shuts the parent door by clearing isOpen on its animator; Door::OnFrame then restores the
 * collider and plays the cue.
 */
#include "world/DoorSensor.h"

namespace uc {

void DoorSensor::OnStart() {
  anim = GetComponentInParent<Animator>();
  parent = GetComponentInParent<Door>();
}

void DoorSensor::OnTriggerEnter(Collider& other) {
  if (!other.GetEntity().CompareTag("Player")) return;
  anim->SetBool("isOpen", false);
  parent->seen = false;
}

}  // namespace uc
