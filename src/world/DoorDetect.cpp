#include "world/DoorDetect.h"

namespace uc {

void DoorDetect::OnFrame(float) {
  playerIn = false;
  const Vec2 at = GetEntity().Position().xy();
  for (Collider* c : GetWorld().Physics().OverlapBoxAll(at, size, angle)) {
    // By its vitals (named, as this folder sits below the player's): a player whatever its tag.
    if (c->GetEntity().GetComponentByType("PlayerStats")) {
      playerIn = true;
      return;
    }
  }
}

}  // namespace uc
