#include "level/TileCollider.h"

#include "engine/Physics.h"
#include "level/Details.h"

namespace uc {

void TileCollider::OnDestroy() {
  Entity* tile = GetEntity().Parent();
  if (!tile || tile->IsDestroying()) return;
  Destroy(*tile);
  // Taken out of the terrain (a door clearing its frame, a blast): what stood on it goes too,
  // or it would hang in the air.
  const Vec2 top = GetEntity().Position().xy() + Vec2(0, 1);
  for (Collider* c : GetWorld().Physics().OverlapBoxAll(top, {0.9f, 1}, 0)) {
    Entity& e = c->GetEntity();
    if (e.GetComponent<Details>() && !e.IsDestroying()) Destroy(e);
  }
}

}  // namespace uc
