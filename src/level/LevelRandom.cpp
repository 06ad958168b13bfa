#include "level/LevelRandom.h"

#include <cmath>

#include "level/Room.h"

namespace uc::LevelRandom {

uint64_t SeedAt(uint64_t seed, Purpose purpose, Vec3 where) {
  auto grid = [](float v) {
    return static_cast<uint64_t>(static_cast<int64_t>(std::lround(v * 16)) & 0xffffffff);
  };
  uint64_t s = Random::Mix(seed, static_cast<uint64_t>(purpose));
  s = Random::Mix(s, grid(where.x));
  return Random::Mix(s, grid(where.y));
}

Random For(const Component& site, Purpose purpose) {
  const Entity& e = site.GetEntity();
  const Room* room = e.GetComponentInParent<Room>();
  if (!room || room->seed == 0) return Random(site.Rand().Next());
  // The place in the room, not in the stage: a room's draws follow from its own seed. The name
  // tells apart sites that share a place (a layout spot inside a spot).
  const Vec3 local = e.Position() - room->GetEntity().Position();
  uint64_t name = 0xcbf29ce484222325ULL;  // FNV-1a, the same on every standard library
  for (unsigned char c : e.name) name = (name ^ c) * 0x100000001b3ULL;
  return Random(Random::Mix(SeedAt(room->seed, purpose, local), name));
}

}  // namespace uc::LevelRandom
