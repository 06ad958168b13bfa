/*
 * Condenses a state dump into a hash and printable one-line summaries, so that runs can be
 * compared as text.
 */
#include "app/StateHash.h"

#include <cmath>
#include <cstdio>

#include "engine/Engine.h"
#include "engine/StateDump.h"

namespace uc {

uint64_t StateHash(Engine& engine, World& world) {
  Json d = DumpState(engine, world);
  std::string text = std::to_string(world.SceneIndex()) + "\n" + d["entities"].dump();
  uint64_t h = 1469598103934665603ull;  // FNV-1a
  // Unsigned, so that bytes above 127 are not sign-extended into the upper bits of the hash.
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

namespace {
// Walks arrays and objects recursively; integers, strings and other non-float leaves count as 0.
long NonFinite(const Json& j) {
  if (j.is_number_float()) return std::isfinite(j.get<double>()) ? 0 : 1;
  long n = 0;
  if (j.is_structured())
    for (const auto& v : j) n += NonFinite(v);
  return n;
}
}  // namespace

std::string StateLine(Engine& engine, World& world, double time) {
  Json d = DumpState(engine, world);
  char line[96];
  std::snprintf(line, sizeof line, "STATE %g entities %zu nonfinite %ld", time, d["entities"].size(),
                NonFinite(d));
  return line;
}

std::string HashLine(double time, uint64_t hash) {
  char line[64];
  std::snprintf(line, sizeof line, "HASH %g %016llx", time, static_cast<unsigned long long>(hash));
  return line;
}

}  // namespace uc
