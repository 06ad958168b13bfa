/*
 * Sets an area's light to kLit or 0 each frame from isSeen, which both the trigger notices and
 * Door::OnFrame write.
 */
#include "world/Fog.h"

#include "engine/TriggerCount.h"

namespace uc {

void Fog::OnCreate() {
  isSeen = false;
  fog = GetComponent<Light2D>();
  if (Light2D* l = fog.Get()) l->intensity = kLit;
}

void Fog::OnFrame(float) {
  if (Light2D* l = fog.Get()) l->intensity = isSeen ? kLit : 0.0f;
}

void Fog::OnTriggerEnter(Collider& other) { CountIn(playerParts, other, "Player"); }

void Fog::OnTriggerStay(Collider& other) {
  if (other.GetEntity().CompareTag("Player")) isSeen = true;
}

void Fog::OnTriggerExit(Collider& other) {
  // With two player colliders inside, the first to leave changes nothing.
  if (CountOutLast(playerParts, other, "Player") && !doorOpen) isSeen = false;
}

}  // namespace uc
