/*
 * Makes, stores and reads back the 32-bit seed of a run, and derives the seed of each stage from
 * it. Daily makes one from a date and Parse from typed text; Store splits it into two 16-bit
 * halves that Stored checks and joins again.
 */
#include "menus/RunSeed.h"

#include <cctype>
#include <cmath>
#include <ctime>

#include "engine/StoredSettings.h"

namespace uc::runseed {

namespace {
// SplitMix64's finaliser: neighbouring inputs give unrelated outputs, on every platform.
uint64_t Mix(uint64_t z) {
  z += 0x9e3779b97f4a7c15ULL;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}
bool Half(const StoredSettings& s, const char* key, uint32_t& out) {
  if (!s.Has(key)) return false;
  float v = s.Get(key);
  // With fractions and values outside 0 to 65535 refused, the cast below is exact.
  if (!std::isfinite(v) || v < 0 || v > 65535 || v != std::floor(v)) return false;
  out = static_cast<uint32_t>(v);
  return true;
}
}  // namespace

std::optional<uint32_t> Stored(const StoredSettings& settings) {
  uint32_t hi = 0, lo = 0;
  if (!Half(settings, kHighKey, hi) || !Half(settings, kLowKey, lo)) return std::nullopt;
  // Seed 70000 is stored as 1 and 4464, and comes back as 65536 + 4464.
  return (hi << 16) | lo;
}

void Store(StoredSettings& settings, uint32_t seed) {
  settings.Set(kHighKey, static_cast<float>(seed >> 16));
  settings.Set(kLowKey, static_cast<float>(seed & 0xffffu));
}

uint32_t Daily(int year, int month, int day) {
  // Year 2000, month 3, day 5 gives 20000305, so each calendar date has its own number.
  uint64_t date = static_cast<uint64_t>(year) * 10000 + static_cast<uint64_t>(month) * 100 + day;
  return static_cast<uint32_t>(Mix(date ^ 0x6461696c79ULL) >> 32);
}

uint32_t DailyToday() {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
#ifdef _WIN32
  gmtime_s(&utc, &now);
#else
  gmtime_r(&now, &utc);
#endif
  // std::tm counts years from 1900 and months from 0.
  return Daily(utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday);
}

std::optional<uint32_t> Parse(const std::string& typed) {
  size_t a = 0, b = typed.size();
  while (a < b && std::isspace(static_cast<unsigned char>(typed[a]))) ++a;
  while (b > a && std::isspace(static_cast<unsigned char>(typed[b - 1]))) --b;
  // Ten digits at most, leading zeros included, so v cannot overflow its 64 bits before the range
  // test.
  if (a == b || b - a > 10) return std::nullopt;
  uint64_t v = 0;
  for (size_t i = a; i < b; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(typed[i]))) return std::nullopt;
    v = v * 10 + static_cast<uint64_t>(typed[i] - '0');
  }
  if (v > 0xffffffffULL) return std::nullopt;
  return static_cast<uint32_t>(v);
}

uint64_t StageSeed(uint32_t runSeed, int stage) {
  if (stage <= 1) return runSeed;
  // The run seed is mixed before the stage goes in. With a plain XOR, seed 5 at stage 2 and seed 4
  // at stage 3 would both give 7.
  return Mix(Mix(runSeed) ^ static_cast<uint64_t>(static_cast<uint32_t>(stage)));
}

}  // namespace uc::runseed
