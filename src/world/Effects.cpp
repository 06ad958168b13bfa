/*
 * Counts timeDespawn down by frame time and destroys the entity at zero.
 */
#include "world/Effects.h"

namespace uc {

void Effects::OnFrame(float dt) {
  timeDespawn -= dt;
  if (timeDespawn <= 0) Destroy(GetEntity());
}

}  // namespace uc
