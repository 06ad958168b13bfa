#include "menus/UpgradeLevels.h"

#include <algorithm>
#include <cmath>

#include "engine/StoredSettings.h"

namespace uc::upgrades {

namespace {
// Cut toward zero and limited before the conversion, which is undefined out of range. A value
// that is not a finite number was damaged, and damage never buys anything: it reads as `lo`.
int WholeWithin(float v, int lo, int hi) {
  if (!std::isfinite(v)) return lo;
  double cut = std::trunc(static_cast<double>(v));
  return static_cast<int>(std::clamp(cut, static_cast<double>(lo), static_cast<double>(hi)));
}
}  // namespace

int StoredLevel(const StoredSettings& settings, const std::string& key) {
  return WholeWithin(settings.Get(key), 0, kMaxLevel);
}

int StoredBank(const StoredSettings& settings) {
  return WholeWithin(settings.Get("TotalCoins"), 0, kMaxBank);
}

int PriceOfNextLevel(int level) {
  static constexpr int kPrices[kMaxLevel] = {50, 100, 200, 400, 1000};
  if (level < 0) level = 0;
  return level < kMaxLevel ? kPrices[level] : 0;
}

float MaxHealthAt(int level) { return 100.0f + 20.0f * static_cast<float>(std::clamp(level, 0, kMaxLevel)); }

float DamageBonusAt(int level) { return 2.0f * static_cast<float>(std::clamp(level, 0, kMaxLevel)); }

}  // namespace uc::upgrades
