#include "engine/Random.h"

namespace uc {

uint64_t Random::Draw() {
  if (!m_gen && m_drawn < kEarlyDraws) {
    // The generator's own seeding and first twist, for draw i alone: state i, i + 1 and i + 156.
    const int i = m_drawn++;
    if (m_known == 0) m_state[m_known++] = m_seed;
    for (; m_known <= i + kEarlyDraws; ++m_known) {
      const uint64_t prev = m_state[m_known - 1];
      m_state[m_known] = 6364136223846793005ULL * (prev ^ (prev >> 62)) + static_cast<uint64_t>(m_known);
    }
    constexpr uint64_t kUpper = ~uint64_t{0} << 31, kLower = ~kUpper;
    const uint64_t y = (m_state[i] & kUpper) | (m_state[i + 1] & kLower);
    uint64_t z = m_state[i + kEarlyDraws] ^ (y >> 1) ^ ((y & 1) ? 0xb5026f5aa96619e9ULL : 0);
    z ^= (z >> 29) & 0x5555555555555555ULL;
    z ^= (z << 17) & 0x71d67fffeda60000ULL;
    z ^= (z << 37) & 0xfff7eee000000000ULL;
    return z ^ (z >> 43);
  }
  if (!m_gen) {
    m_gen.emplace(m_seed);
    m_gen->discard(static_cast<unsigned long long>(m_drawn));
  }
  return (*m_gen)();
}

int Random::Range(int a, int b) {
  if (b <= a) return a;
  // Plain modulo-free mapping so the sequence is identical on every standard library.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
  uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t r;
  do r = Draw();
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
  uint64_t r = Draw() >> 40;
  float t = static_cast<float>(r) / static_cast<float>((1u << 24) - 1);
  return a + (b - a) * t;
}

}  // namespace uc
