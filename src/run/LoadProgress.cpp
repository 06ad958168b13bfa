/*
 * Shows each frame how many of the required rooms have reported, preferring a GameManager among
 * its parents over one found anywhere in the world.
 */
#include "run/LoadProgress.h"

#include <algorithm>

#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "run/GameManager.h"

namespace uc {

void LoadProgress::OnStart() {
  manager = GetComponentInParent<GameManager>();
  if (!manager) manager = GetWorld().FindByType<GameManager>();
}

void LoadProgress::OnFrame(float dt) {
  constexpr float needed = GameManager::kRoomsToLoad;
  // Capped so that extra rooms cannot overfill: 7 gives 0.5, 16 still reads 14 / 14.
  float rooms = std::min(manager->loadedRooms, needed);
  if (UIImage* b = bar.Get()) b->SetFillAmount(rooms / needed);
  if (UIText* t = label.Get())
    t->SetText("Rooms ready: " + std::to_string(static_cast<int>(rooms)) + " / " +
               std::to_string(GameManager::kRoomsToLoad));
}

}  // namespace uc
