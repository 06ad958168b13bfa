/*
 * Draws one alternative from the Layout random stream and spawns it here, unrotated, as a child.
 */
#include "level/SpawnTile.h"

#include "level/LevelRandom.h"

namespace uc {

void SpawnTile::OnStart() {
  int k =
      LevelRandom::For(*this, LevelRandom::Purpose::Layout).Range(0, static_cast<int>(objectsToSpawn.size()));
  Spawn(*objectsToSpawn.at(k), GetEntity().Position(), Quat::Identity(), &GetEntity());
}

}  // namespace uc
