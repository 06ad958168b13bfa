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
  float rooms = std::min(manager->loadedRooms, GameManager::kRoomsToLoad);
  if (UIImage* b = bar.Get()) b->SetFillAmount(rooms / GameManager::kRoomsToLoad);
  if (UIText* t = label.Get())
    t->SetText("Rooms ready: " + std::to_string(static_cast<int>(rooms)) + " / " +
               std::to_string(static_cast<int>(GameManager::kRoomsToLoad)));
}

}  // namespace uc
