#pragma once
/// The run's random generator. One per process run, seeded once, so a seed reproduces a stage.
#include <cstdint>
#include <optional>
#include <random>

namespace uc {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { Seed(seed); }
  void Seed(uint64_t seed) {
    m_seed = seed;
    m_gen.reset();
    m_drawn = 0;
    m_known = 0;
  }
  uint64_t SeedValue() const { return m_seed; }
  /// Integer draw: a to b - 1 (b excluded). When b <= a the result is a.
  int Range(int a, int b);
  /// Float draw: a to b, both ends included.
  float Range(float a, float b);
  /// A float in [0, 1].
  float Value() { return Range(0.0f, 1.0f); }
  /// 64 raw bits (a seed for another generator).
  uint64_t Next() { return Draw(); }
  /// A seed made from a seed and a key, well spread, so that streams derived with different
  /// keys do not follow each other. The same pair gives the same seed on every platform.
  static uint64_t Mix(uint64_t seed, uint64_t key);

 private:
  // The numbers of std::mt19937_64 seeded with the seed. Most generators are made for a draw or
  // two (a tile's look, a room's fill), so the first draws are worked out from the part of the
  // seeded state they read; the full engine is built only for longer streams.
  uint64_t Draw();
  static constexpr int kEarlyDraws = 156;  // the draws the first twist makes from unturned state

  uint64_t m_seed = 1;
  std::optional<std::mt19937_64> m_gen;
  int m_drawn = 0;                    // draws made before m_gen was built
  int m_known = 0;                    // entries of m_state worked out so far
  uint64_t m_state[2 * kEarlyDraws];  // the seeded state, as far as the early draws need it
};

}  // namespace uc
