/*
 * Counts the fuse down frame by frame, then spawns the explosion effect and starts a routine that
 * clears the tiles 0.05 seconds later and destroys the bomb. The blast itself needs no bomb: it
 * works from a world, a centre and a radius, first removing tiles, then using their recorded
 * positions and bounds to update what surrounded them.
 */
#include "player/Bomb.h"

#include <algorithm>
#include <set>
#include <vector>

#include "engine/LoadContext.h"
#include "engine/PathService.h"
#include "level/Tile.h"
#include "menus/AudioManager.h"

namespace uc {

namespace {

void PlayCue(World& world, const char* cue) {
  if (AudioManager* a = world.FindByType<AudioManager>()) a->Play(cue, 1);
}

}  // namespace

void Bomb::CheckData(LoadContext& ctx) const {
  if (delay < 0) ctx.FailAt("delay", "a fuse cannot be shorter than nothing");
  if (radius < 0) ctx.FailAt("radius", "a blast radius cannot be negative");
  if (!explosion) ctx.FailAt("explosion", "a bomb needs an explosion template");
}

void Bomb::OnStart() {
  PlayCue(GetWorld(), "Fuse");
  countdown = delay;
}

void Bomb::OnFrame(float dt) {
  countdown -= dt;
  // The countdown stays at or below zero while the routine waits, so the flag keeps later frames
  // from starting a second explosion.
  if (countdown <= 0 && !hasExploded) {
    StartRoutine(Explode());
    Spawn(*explosion, GetEntity().Position());
    hasExploded = true;
  }
}

Routine Bomb::Explode() {
  co_await Seconds(0.05f);
  PlayCue(GetWorld(), "Explosion");
  Blast(GetWorld(), GetEntity().Position().xy(), radius);
  Destroy(GetEntity());
}

int Bomb::Blast(World& world, Vec2 center, float radius) {
  PhysicsWorld& physics = world.Physics();
  Vec2 lo{center.x, center.y}, hi{center.x, center.y};
  std::set<Entity*> gone;
  std::vector<Vec2> holes;
  for (Collider* c : physics.OverlapCircleAll(center, radius, LayerMask::All())) {
    Entity& e = c->GetEntity();
    // The insert comes last, so only tagged entities enter the set, and one with several colliders
    // is counted once.
    if (!e.CompareTag("DestructTile") || e.IsDestroying() || !gone.insert(&e).second) continue;
    const auto [cLo, cHi] = c->Bounds();
    lo = {std::min(lo.x, cLo.x), std::min(lo.y, cLo.y)};
    hi = {std::max(hi.x, cHi.x), std::max(hi.y, cHi.y)};
    holes.push_back((cLo + cHi) * 0.5f);
    // The tile's collider carries the tag; taking it takes the whole tile with its look.
    world.Destroy(e);
  }
  if (gone.empty()) return 0;

  // The tiles that had a removed one on a side look again; nothing else changed shape.
  std::set<Tile*> refit;
  for (Vec2 at : holes) {
    // Probes lie one unit from the removed collider's centre: a hole at (3, 2) looks at (4, 2),
    // (2, 2), (3, 3) and (3, 1).
    for (Vec2 side : {Vec2{1, 0}, Vec2{-1, 0}, Vec2{0, 1}, Vec2{0, -1}}) {
      for (Collider* c : physics.OverlapPointAll(at + side, LayerMask::All())) {
        Entity& e = c->GetEntity();
        if (e.IsDestroying()) continue;
        if (Tile* t = e.GetComponentInParent<Tile>()) refit.insert(t);
      }
    }
  }
  for (Tile* t : refit) t->Refit();

  if (PathService* nav = PathService::Find(world)) nav->ScanArea(lo, hi);
  return static_cast<int>(gone.size());
}

}  // namespace uc
