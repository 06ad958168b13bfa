#include "level/SpawnManager.h"

#include "engine/PathService.h"
#include "level/LevelGeneration.h"
#include "level/StageTimeline.h"
#include "world/Camera2DFollow.h"

namespace uc {

void SpawnManager::OnCreate() {
  path = GetWorld().FindByType<PathService>();
  scenecamera = GetWorld().FindByType<Camera2DFollow>();
  lvlgen = GetComponent<LevelGeneration>();
}

void SpawnManager::OnStart() {
  StartRoutine(Entry());
  StartRoutine(ExitAndScan());
}

Routine SpawnManager::Entry() {
  co_await Seconds(StageTimeline::kEntryDelay);
  Vec3 at = GetEntity().Position();
  Spawn(*entrance, at + Vec3(0, 1.5f, 0));
  // A relative move: the player waits at the origin, so this lands it on the entrance.
  player->Translate({at.x, at.y + 1.55f, 0});
  player->SetActive(true);
  if (Entity* target = GetWorld().FindWithTag("CameraTarget")) scenecamera->target = target->Handle();
}

Routine SpawnManager::ExitAndScan() {
  co_await Seconds(StageTimeline::kExitDelay);
  Spawn(*exit, GetEntity().Position() + Vec3(0, -8.1f, 0), GetEntity().Rotation());
  path->RescanAll();
}

}  // namespace uc
