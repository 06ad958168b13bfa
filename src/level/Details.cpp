#include "level/Details.h"

#include "level/LevelRandom.h"
#include "level/StageTimeline.h"

namespace uc {

void Details::OnStart() {
  colliderDown.clear();
  destroyMe = true;
  // The look may sit on a child, so that each kind of decoration rests on the floor.
  render = GetComponentInChildren<SpriteRenderer>(true);
  StartRoutine(PlacementCheck());
}

Routine Details::PlacementCheck() {
  co_await Seconds(StageTimeline::kDecorationDelay);
  colliderDown.clear();
  for (Collider* c : GetWorld().Physics().OverlapCircleAll(detectDown->Position().xy(), radius)) {
    colliderDown.emplace_back(c);
    if (c->GetEntity().CompareTag("Tile")) destroyMe = false;
  }
  int k = LevelRandom::For(*this, LevelRandom::Purpose::DetailLook)
              .Range(0, static_cast<int>(detailsToShow.size()));
  render->sprite = detailsToShow.at(static_cast<size_t>(k));
  if (destroyMe) Destroy(GetEntity());
}

}  // namespace uc
