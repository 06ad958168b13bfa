/*
 * Once the walk has stopped, a marker that finds no room collider within one unit of its position
 * spawns a random room from the walker's list there and destroys itself.
 */
#include "level/RoomPos.h"

#include "level/LevelGeneration.h"
#include "level/LevelRandom.h"
#include "level/Room.h"
#include "level/StageTimeline.h"

namespace uc {

void RoomPos::OnFrame(float dt) {
  Collider* room = GetWorld().Physics().OverlapCircle(GetEntity().Position().xy(), 1, whatIsRoom);
  LevelGeneration* walker = levelGen.Get();
  bool walkEnded = walker && walker->stopGeneration;
  if (walkEnded && !hasSpawned) StartRoutine(DestroyLater());
  if (!room && walkEnded) {
    const Vec3 at = GetEntity().Position();
    // Seeded from the stage seed and this position, so the pick does not depend on the order in
    // which markers run.
    Random draw(LevelRandom::SeedAt(walker->stageSeed, LevelRandom::Purpose::FillRoom, at));
    int k = draw.Range(0, static_cast<int>(walker->rooms.size()));
    Entity* placed = Spawn(*walker->rooms.at(k), at);
    if (Room* room = placed ? placed->GetComponent<Room>() : nullptr) {
      room->seed = draw.Next();
      room->walker = walker;
    }
    hasSpawned = true;
    Destroy(GetEntity());
  }
}

Routine RoomPos::DestroyLater() {
  co_await Seconds(StageTimeline::kMarkerLifetime);
  Destroy(GetEntity());
}

}  // namespace uc
