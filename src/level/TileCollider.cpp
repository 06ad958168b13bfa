#include "level/TileCollider.h"

namespace uc {

void TileCollider::OnDestroy() {
  Entity* tile = GetEntity().Parent();
  if (tile && !tile->IsDestroying()) Destroy(*tile);
}

}  // namespace uc
