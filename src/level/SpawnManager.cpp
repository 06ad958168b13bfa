#include "level/SpawnManager.h"

#include "engine/PathService.h"
#include "level/LevelGeneration.h"
#include "level/RoomLayout.h"
#include "level/StageReach.h"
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
  // A hair above the floor: the door's trigger area clears every tile it touches, and a floor
  // it rests on would open under the player.
  m_entranceAt = at + Vec3(0, 1.5f + 1.0f / 32, 0);
  Spawn(*entrance, m_entranceAt);
  // A relative move: the player waits at the origin, so this lands it on the entrance.
  player->Translate({at.x, at.y + 1.55f, 0});
  m_arrival = player->Position().xy();
  m_entrancePlaced = true;
  player->SetActive(true);
  if (Entity* target = GetWorld().FindWithTag("CameraTarget")) scenecamera->target = target->Handle();
}

Routine SpawnManager::ExitAndScan() {
  co_await Seconds(StageTimeline::kExitDelay);
  // The exit belongs in the last room, on the finished grid: a walk still going on at 5 s would
  // put it in a room the route only passes through.
  bool waited = false;
  while (lvlgen && !lvlgen->stopGeneration) {
    waited = true;
    co_await NextFrame();
  }
  if (waited) co_await Seconds(0.25f);  // the grid's last rooms and their layouts come in
  Spawn(*exit, ExitSpot(), GetEntity().Rotation());
  // The door clears the terrain it overlaps in the physics steps after it comes; the graph is
  // rescanned once that is gone.
  co_await Seconds(0.1f);
  path->RescanAll();
}

Vec3 SpawnManager::ExitSpot() const {
  const Vec3 walker = GetEntity().Position();
  // Half a cell: the last room's box around the walker.
  const float half = lvlgen ? lvlgen->moveIncrement / 2 : 8;
  const StageReach reach(GetWorld(), LayerMask::Of(Layers::NameToLayer("Ground")));
  // From where the player is now (at the entrance, unless it has moved on), else the entrance.
  Vec2 from = (m_entranceAt - Vec3(0, 1.5f, 0)).xy();
  if (player && player->ActiveInHierarchy())
    if (Entity* feet = player->Find("GroundCheck")) from = feet->Position().xy() + Vec2(0, 0.1f);
  const auto places = reach.Reachable(from, StageReach::Jump{});
  // Open air over the floor for the door's 2 x 3 frame, and one row more: its trigger area clears
  // every tile it touches, and a ceiling resting on the frame would go.
  auto doorFits = [&](int x, int y) {
    for (int cx = x - 1; cx <= x + 1; ++cx)
      for (int cy = y; cy <= y + 3; ++cy)
        if (reach.Solid(cx, cy) || reach.Ledge(cx, cy) || reach.Harm(cx, cy)) return false;
    return reach.Solid(x, y - 1) || reach.Ledge(x, y - 1);
  };
  bool found = false, inRoom = false;
  std::pair<int, int> best;
  float bestSide = 0;
  for (const auto& [x, y] : places) {
    if (!doorFits(x, y)) continue;
    const bool here = std::fabs(x + 0.5f - walker.x) < half && y >= walker.y - half && y < walker.y + half;
    const float side = std::fabs(x + 0.5f - walker.x);
    // In the last room before anywhere else; there the lowest floor, nearest the middle.
    const bool better = !found || (here && !inRoom) ||
                        (here == inRoom && (y < best.second || (y == best.second && side < bestSide)));
    if (!better) continue;
    found = true;
    inRoom = here;
    best = {x, y};
    bestSide = side;
  }
  if (!found) return walker + Vec3(0, -8.1f, 0);
  // A hair above the sill, so that the trigger area does not touch the floor and clear it.
  return {best.first + 0.5f, best.second + 1.5f + 1.0f / 32, 0};
}

}  // namespace uc
