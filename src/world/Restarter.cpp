/*
 * Reloads the scene at the current index when a Player-tagged collider enters.
 */
#include "world/Restarter.h"

namespace uc {

void Restarter::OnTriggerEnter(Collider& other) {
  if (other.GetEntity().CompareTag("Player")) GetWorld().LoadScene(GetWorld().SceneIndex());
}

}  // namespace uc
