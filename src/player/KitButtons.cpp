/*
 * Polls both keys every frame and passes each new press to the player's stats component.
 */
#include "player/KitButtons.h"

#include "player/PlayerStats.h"

namespace uc {

void KitButtons::OnCreate() { stats = GetComponent<PlayerStats>(); }

void KitButtons::OnFrame(float) {
  if (Input().GetKeyDown(bombKey)) stats->SpawnBomb();
  if (Input().GetKeyDown(padKey)) stats->ActivateBounce();
}

}  // namespace uc
