#include "level/Tile.h"

#include "level/LevelGeneration.h"
#include "level/LevelRandom.h"
#include "level/Room.h"
#include "level/StageTimeline.h"

namespace uc {

namespace {
enum class Set { Up, Mid, Down, Plat, Keep };
struct Look {
  Set set;
  int first, last;  // indices drawn from first to last, both included
};

// By (up, down) the set: top surface, inside, underside, ledge. By (left, right) the piece:
// a tile with terrain only on its right is a left end, on both sides a middle piece, only on its
// left a right end; a tile alone in its row takes the middle pieces, except inside the mass (the
// template's own look stays) and on a ledge (its own single look).
Look LookFor(bool up, bool down, bool left, bool right) {
  int side = (left ? 2 : 0) + (right ? 1 : 0);  // 1 right only, 3 both, 2 left only, 0 none
  static const Look kSurface[4] = {{Set::Up, 2, 5}, {Set::Up, 0, 1}, {Set::Up, 6, 7}, {Set::Up, 2, 5}};
  static const Look kInside[4] = {{Set::Keep, 0, 0}, {Set::Mid, 0, 2}, {Set::Mid, 8, 10}, {Set::Mid, 3, 7}};
  static const Look kUnder[4] = {{Set::Down, 2, 5}, {Set::Down, 0, 1}, {Set::Down, 6, 7}, {Set::Down, 2, 5}};
  static const Look kLedge[4] = {{Set::Plat, 3, 3}, {Set::Plat, 0, 0}, {Set::Plat, 2, 2}, {Set::Plat, 1, 1}};
  if (!up && down) return kSurface[side];
  if (up && down) return kInside[side];
  if (up && !down) return kUnder[side];
  return kLedge[side];
}
}  // namespace

void Tile::OnStart() {
  StartRoutine(SideCheck());
  sprite = GetComponent<SpriteRenderer>();
}

Routine Tile::SideCheck() {
  co_await Seconds(StageTimeline::kTileLookDelay);
  // A neighbouring room placed later (the grid markers fill their cells when the walk ends)
  // would otherwise leave this tile with the look of an edge that faces a wall.
  const Room* room = GetComponentInParent<Room>();
  while (room && room->walker && !room->walker->GridComplete()) co_await NextFrame();
  bool found[4] = {false, false, false, false};
  colliderUp = Probe(detectUp, found[0]);
  colliderDown = Probe(detectDown, found[1]);
  colliderLeft = Probe(detectLeft, found[2]);
  colliderRight = Probe(detectRight, found[3]);
  // Once seen, a neighbour counts for good: a flag is never cleared.
  isCollUp = isCollUp || found[0];
  isCollDown = isCollDown || found[1];
  isCollLeft = isCollLeft || found[2];
  isCollRight = isCollRight || found[3];
  PickLook();
}

void Tile::Refit() {
  bool found[4] = {false, false, false, false};
  colliderUp = Probe(detectUp, found[0]);
  colliderDown = Probe(detectDown, found[1]);
  colliderLeft = Probe(detectLeft, found[2]);
  colliderRight = Probe(detectRight, found[3]);
  isCollUp = found[0];
  isCollDown = found[1];
  isCollLeft = found[2];
  isCollRight = found[3];
  PickLook(true);
}

std::vector<Ref<Collider>> Tile::Probe(const EntityRef& probe, bool& found) const {
  const std::vector<Collider*> near = GetWorld().Physics().OverlapCircleAll(probe->Position().xy(), radius);
  std::vector<Ref<Collider>> out;
  out.reserve(near.size());
  for (Collider* c : near) {
    const Entity& e = c->GetEntity();
    if (e.IsDestroying()) continue;  // removed this frame: gone by the time anyone looks
    out.emplace_back(c);
    if (e.CompareTag("Tile")) found = true;
  }
  return out;
}

void Tile::PickLook(bool keepFitting) {
  Look look = LookFor(isCollUp, isCollDown, isCollLeft, isCollRight);
  const std::vector<SpriteRef>* set = nullptr;
  switch (look.set) {
    case Set::Up:
      set = &StoneUpSprites;
      break;
    case Set::Mid:
      set = &StoneMidSprites;
      break;
    case Set::Down:
      set = &StoneDownSprites;
      break;
    case Set::Plat:
      set = &StonePlatSprites;
      break;
    case Set::Keep:
      return;
  }
  if (keepFitting) {
    for (int i = look.first; i <= look.last && i < static_cast<int>(set->size()); ++i)
      if (sprite->sprite == (*set)[static_cast<size_t>(i)]) return;
  }
  int k = LevelRandom::For(*this, LevelRandom::Purpose::TileLook).Range(look.first, look.last + 1);
  sprite->sprite = set->at(static_cast<size_t>(k));
}

}  // namespace uc
