#include "level/SpawnPoint.h"

#include <algorithm>
#include <cmath>

#include "level/LevelRandom.h"
#include "level/SpawnManager.h"
#include "level/StageTimeline.h"

namespace uc {

void SpawnPoint::OnStart() {
  resultObject = {};
  StartRoutine(SpawnLater());
}

Routine SpawnPoint::SpawnLater() {
  co_await Seconds(StageTimeline::kSpawnDelay);
  // Read when the draw is made, not when the room came: the first rooms come before the player's
  // vitals have written this stage's difficulty, and would spawn from the previous stage's.
  dificulty = Settings().Get("Dificulty");
  CalculateObject(100);
  if (resultObject && !NearTheEntrance())
    Spawn(*resultObject, GetEntity().Position(), Quat::Identity(), &GetEntity());
}

bool SpawnPoint::NearTheEntrance() const {
  if (entranceClearance.x <= 0 || entranceClearance.y <= 0) return false;
  const SpawnManager* entry = GetWorld().FindByType<SpawnManager>();
  if (!entry || !entry->EntrancePlaced()) return false;
  const Vec2 d = GetEntity().Position().xy() - entry->Arrival();
  return std::fabs(d.x) < entranceClearance.x && std::fabs(d.y) < entranceClearance.y;
}

void SpawnPoint::CalculateObject(float dropChance) {
  resultObject = {};
  Random draw = LevelRandom::For(*this, LevelRandom::Purpose::Spawn);
  calDropchance = static_cast<float>(draw.Range(0, 101));
  if (calDropchance > dropChance) return;
  itemWeight = 0;
  for (const SpawnObject& entry : lootTable) itemWeight += entry.dropRarity;
  randomValue = draw.Range(0.0f, itemWeight);
  if (randomValue < 0) randomValue = 0;
  int chosen = -1;
  for (size_t i = 0; i < lootTable.size(); ++i) {
    if (randomValue <= lootTable[i].dropRarity) {
      chosen = static_cast<int>(i);
      break;
    }
    randomValue -= lootTable[i].dropRarity;
  }
  if (chosen < 0) return;
  // Later stages move every draw toward the stronger end of the table; the last entry takes
  // whatever would fall past it. A negative difficulty (never written by the game) cannot move
  // the draw before the first entry.
  long shifted = chosen + static_cast<long>(std::trunc(dificulty));
  shifted = std::clamp(shifted, 0L, static_cast<long>(lootTable.size()) - 1);
  resultObject = lootTable[static_cast<size_t>(shifted)].item;
}

}  // namespace uc
