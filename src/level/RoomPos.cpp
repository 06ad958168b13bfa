#include "level/RoomPos.h"

#include "level/LevelGeneration.h"
#include "level/StageTimeline.h"

namespace uc {

void RoomPos::OnFrame(float dt) {
  Collider* room = GetWorld().Physics().OverlapCircle(GetEntity().Position().xy(), 1, whatIsRoom);
  LevelGeneration* walker = levelGen.Get();
  bool walkEnded = walker && walker->stopGeneration;
  if (walkEnded && !hasSpawned) StartRoutine(DestroyLater());
  if (!room && walkEnded) {
    int k = Rand().Range(0, static_cast<int>(walker->rooms.size()));
    Spawn(*walker->rooms.at(k), GetEntity().Position());
    hasSpawned = true;
    Destroy(GetEntity());
  }
}

Routine RoomPos::DestroyLater() {
  co_await Seconds(StageTimeline::kMarkerLifetime);
  Destroy(GetEntity());
}

}  // namespace uc
