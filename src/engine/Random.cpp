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

float Random::Range(float a, float b) {
  // 24 bits of mantissa, mapped onto [0, 1] with both ends reachable.
  uint64_t r = m_gen() >> 40;
  float t = static_cast<float>(r) / static_cast<float>((1u << 24) - 1);
  return a + (b - a) * t;
}

}  // namespace uc
