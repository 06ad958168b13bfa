#pragma once
#include "engine/Behaviour.h"

namespace uc {

/// On the collider of a terrain tile, a child of the tile's sprite. A sleeping room puts only the
/// collider to sleep, so the terrain stays in view; whatever destroys the collider (a door
/// clearing terrain, a bomb) takes the whole tile with it.
class TileCollider : public Behaviour {
 public:
  void OnDestroy() override;
};

}  // namespace uc
