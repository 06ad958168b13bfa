#include "loot/Randomizer.h"

namespace uc {

namespace {

// Roll 0..100 against the chance, then walk the table by weight. The float draw may land on
// the very total and, after rounding in the running subtraction, pass the last entry: nothing.
template <class Entry, class Result>
void Draw(const std::vector<Entry>& table, float chance, const char* missLine, Random& rand, Result& result,
          float& roll, float& total) {
  result = {};
  roll = static_cast<float>(rand.Range(0, 101));
  if (roll > chance) {
    LogLine(missLine);
    return;
  }
  total = 0;
  for (const Entry& e : table) total += e.dropRarity;
  float pick = rand.Range(0.0f, total);
  for (const Entry& e : table) {
    if (pick <= e.dropRarity) {
      result = e.item;
      return;
    }
    pick -= e.dropRarity;
  }
}

}  // namespace

void Randomizer::OnStart() {
  resultWeapon = {};
  resultBow = {};
  resultConsu = {};
  resultGold = {};
  resultBomb = {};
}

void Randomizer::CalculateLootW(float dropChanceW) {
  Draw(lootTableW, dropChanceW, "No Weapon", Rand(), resultWeapon, calDropchanceW, itemWeightW);
}

void Randomizer::CalculateLootB(float dropChanceB) {
  Draw(lootTableB, dropChanceB, "No Bow", Rand(), resultBow, calDropchanceB, itemWeightB);
}

void Randomizer::CalculateLootC(float dropChanceC) {
  Draw(lootTableC, dropChanceC, "No Item", Rand(), resultConsu, calDropchanceC, itemWeightC);
}

void Randomizer::CalculateLootG(float dropChanceG) {
  Draw(lootTableG, dropChanceG, "No Item", Rand(), resultGold, calDropchanceG, itemWeightG);
}

void Randomizer::CalculateLootE(float dropChanceE) {
  Draw(lootTableE, dropChanceE, "No Item", Rand(), resultBomb, calDropchanceE, itemWeightE);
}

}  // namespace uc
