/*
 * Ties the stage's component classes to the string names they are known by in the one shared
 * TypeRegistry. The names are written out by hand, so renaming a class does not change the name it
 * is registered under, and a new component needs a line of its own.
 */
#include "engine/TypeRegistry.h"
#include "level/Details.h"
#include "level/LevelGeneration.h"
#include "level/Render.h"
#include "level/RenderDistance.h"
#include "level/Room.h"
#include "level/RoomPos.h"
#include "level/SpawnManager.h"
#include "level/SpawnPoint.h"
#include "level/SpawnTile.h"
#include "level/StageBounds.h"
#include "level/Tile.h"
#include "level/TileCollider.h"

namespace uc {

void RegisterLevel() {
  auto& r = TypeRegistry::Instance();
  r.Register<LevelGeneration>("LevelGeneration");
  r.Register<Room>("Room");
  r.Register<RoomPos>("RoomPos");
  r.Register<SpawnTile>("SpawnTile");
  r.Register<Tile>("Tile");
  r.Register<TileCollider>("TileCollider");
  r.Register<Details>("Details");
  r.Register<SpawnPoint>("SpawnPoint");
  r.Register<Render>("Render");
  r.Register<RenderDistance>("RenderDistance");
  r.Register<SpawnManager>("SpawnManager");
  r.Register<StageBounds>("StageBounds");
}

}  // namespace uc
