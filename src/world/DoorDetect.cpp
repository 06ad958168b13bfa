#include "world/DoorDetect.h"

#include "engine/TypeRegistry.h"

namespace uc {

void DoorDetect::OnFrame(float) {
  playerIn = false;
  // By its vitals (named, as this folder sits below the player's): a player whatever its tag.
  static const TypeInfo* vitals = nullptr;
  if (!vitals) vitals = TypeRegistry::Instance().Find("PlayerStats");
  if (vitals)
    playerIn =
        GetWorld().Physics().BoxFindsHolderOf(*vitals, BoxProbe(GetEntity().Position().xy(), size, angle));
}

}  // namespace uc
