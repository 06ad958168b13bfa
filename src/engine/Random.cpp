#include "engine/Random.h"

namespace uc {

int Random::Range(int a, int b) {
  if (b <= a) return a;
  // Plain modulo-free mapping so the sequence is identical on every standard library.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
  uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t r;
  do r = m_gen();
  while (r >= limit);
  return static_cast<int>(a + static_cast<int64_t>(r % span));
}

uint64_t Random::Mix(uint64_t seed, uint64_t key) {
  // Two rounds of the splitmix64 finaliser over the pair.
  auto finish = [](uint64_t z) {
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
  };
  return finish(finish(seed + 0x9e3779b97f4a7c15ULL) ^ (key + 0x632be59bd9b4e019ULL));
}

float Random::Range(float a, float b) {
  // 24 bits of mantissa, mapped onto [0, 1] with both ends reachable.
  uint64_t r = m_gen() >> 40;
  float t = static_cast<float>(r) / static_cast<float>((1u << 24) - 1);
  return a + (b - a) * t;
}

}  // namespace uc
