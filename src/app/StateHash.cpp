#include "app/StateHash.h"

#include <cstdio>

#include "engine/Engine.h"
#include "engine/StateDump.h"

namespace uc {

uint64_t StateHash(Engine& engine, World& world) {
  Json d = DumpState(engine, world);
  std::string text = std::to_string(world.SceneIndex()) + "\n" + d["entities"].dump();
  uint64_t h = 1469598103934665603ull;  // FNV-1a
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

std::string HashLine(double time, uint64_t hash) {
  char line[64];
  std::snprintf(line, sizeof line, "HASH %g %016llx", time, static_cast<unsigned long long>(hash));
  return line;
}

}  // namespace uc
