/*
 * Destroys entities tagged "Tile" while they stay inside this trigger.
 */
#include "run/Entrance.h"

#include "engine/Physics.h"

namespace uc {

void Entrance::OnTriggerStay(Collider& other) {
  if (other.GetEntity().CompareTag("Tile")) Destroy(other.GetEntity());
}

}  // namespace uc
