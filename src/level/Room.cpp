/*
 * Ends a room by destroying the entity that carries it.
 */
#include "level/Room.h"

namespace uc {

void Room::RoomDestruction() { Destroy(GetEntity()); }

}  // namespace uc
