#include "level/SpawnTile.h"

namespace uc {

void SpawnTile::OnStart() {
  int k = Rand().Range(0, static_cast<int>(objectsToSpawn.size()));
  Spawn(*objectsToSpawn.at(k), GetEntity().Position(), Quat::Identity(), &GetEntity());
}

}  // namespace uc
