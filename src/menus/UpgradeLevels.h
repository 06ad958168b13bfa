#pragma once
// The permanent upgrades bought in the menu and applied at every stage start: one table for
// health, bow and attack, and the one way to read a stored level or the bank, so a hand-edited
// or damaged settings file can neither crash the menu nor hand out upgrades nobody paid for.
#include <string>

namespace uc {

class StoredSettings;

namespace upgrades {

/// Levels run from 0 (nothing bought) to kMaxLevel.
constexpr int kMaxLevel = 5;

/// The stored level under `key` ("HealthLvl", "BowLvl", "AttackLvl"), cut to a whole number and
/// brought to the nearest level of 0..kMaxLevel; anything unreadable is 0.
int StoredLevel(const StoredSettings& settings, const std::string& key);
/// The coin bank "TotalCoins", cut to a whole number; below 0 or unreadable is 0, and it never
/// exceeds kMaxBank.
int StoredBank(const StoredSettings& settings);
constexpr int kMaxBank = 999999999;

/// Coins for the level after `level`; 0 at kMaxLevel (nothing more to buy).
int PriceOfNextLevel(int level);
/// Maximum health of a run at that health level: 100, 120, ... 200.
float MaxHealthAt(int level);
/// Bonus to the bow's or the melee weapons' damage at that level: 0, 2, ... 10.
float DamageBonusAt(int level);

}  // namespace upgrades
}  // namespace uc
