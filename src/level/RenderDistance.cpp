#include "level/RenderDistance.h"

#include "level/Render.h"

namespace uc {

void RenderDistance::OnFrame(float dt) {
  for (Collider* c : GetWorld().Physics().OverlapBoxAll(GetEntity().Position().xy(), size, angle)) {
    Render* room = c->GetEntity().GetComponent<Render>();
    if (!room) continue;
    room->renderTime = StageTimeline::kAwakeTime;
    if (!room->isRendered) {
      room->isRendered = true;
      c->GetEntity().SetActive(true);
    }
  }
}

}  // namespace uc
