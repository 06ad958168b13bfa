#pragma once
// The seed of a run: every stage of the run is generated from it and the stage's number alone,
// so a run can be shared by its seed and the daily descent is the same dungeon for everyone.
#include <cstdint>
#include <optional>
#include <string>

namespace uc {

class StoredSettings;

namespace runseed {

/// Stored settings hold floats, exact only up to 24 bits: the seed is kept as two halves.
constexpr const char* kHighKey = "RunSeedHigh";
constexpr const char* kLowKey = "RunSeedLow";
/// Set to 1 by a menu that starts a fresh run (daily descent, typed seed); the run controller
/// starts the next stage from a new run's values and clears it.
constexpr const char* kNewRunKey = "NewRun";

/// The stored run seed, or nothing when none was stored or the halves are damaged.
std::optional<uint32_t> Stored(const StoredSettings& settings);
void Store(StoredSettings& settings, uint32_t seed);

/// The daily descent's seed for a calendar date (the same everywhere on that date).
uint32_t Daily(int year, int month, int day);
/// Today's date in UTC, so players in every time zone share the same descent.
uint32_t DailyToday();

/// A typed seed: decimal digits only (spaces around allowed), 0 to 4294967295.
std::optional<uint32_t> Parse(const std::string& typed);

/// The seed of one stage's generation, from the run seed and the stage number only. The first
/// stage's is the run seed itself, which is what the program's own generator is seeded with, so
/// a stage started as "--seed N" and the seed N typed in the menu are the same dungeon; later
/// stages take a well-mixed function of the two.
uint64_t StageSeed(uint32_t runSeed, int stage);

}  // namespace runseed
}  // namespace uc
