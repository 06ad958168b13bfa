#pragma once
/// The run's random generator. One per process run, seeded once, so a seed reproduces a stage.
#include <cstdint>
#include <random>

namespace uc {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { Seed(seed); }
  void Seed(uint64_t seed) {
    m_seed = seed;
    m_gen.seed(seed);
  }
  uint64_t SeedValue() const { return m_seed; }
  /// Integer draw: a to b - 1 (b excluded). When b <= a the result is a.
  int Range(int a, int b);
  /// Float draw: a to b, both ends included.
  float Range(float a, float b);
  /// A float in [0, 1].
  float Value() { return Range(0.0f, 1.0f); }
  /// 64 raw bits (a seed for another generator).
  uint64_t Next() { return m_gen(); }
  /// A seed made from a seed and a key, well spread, so that streams derived with different
  /// keys do not follow each other. The same pair gives the same seed on every platform.
  static uint64_t Mix(uint64_t seed, uint64_t key);

 private:
  uint64_t m_seed = 1;
  std::mt19937_64 m_gen;
};

}  // namespace uc
