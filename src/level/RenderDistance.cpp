#include "level/RenderDistance.h"

#include "engine/Physics.h"
#include "level/Render.h"

namespace uc {

void RenderDistance::OnFrame(float dt) {
  // Rooms are few and each is one box: testing every live room costs the same whatever the
  // activation box covers, where a query of the box would meet every tile inside it.
  const Vec2 at = GetEntity().Position().xy();
  PhysicsWorld& physics = GetWorld().Physics();
  const BoxProbe box(at, size, angle);
  for (Component* c : GetWorld().LiveOfType<Render>()) {
    auto* room = static_cast<Render*>(c);
    Entity& e = room->GetEntity();
    // The room's state is the first Render on its entity, as a look-up from its collider finds.
    if (e.GetComponent<Render>() != room) continue;
    if (!physics.BoxTouchesAny(e, box)) continue;
    room->renderTime = StageTimeline::kAwakeTime;
    if (!room->isRendered) {
      room->isRendered = true;
      e.SetActive(true);
    }
  }
}

}  // namespace uc
