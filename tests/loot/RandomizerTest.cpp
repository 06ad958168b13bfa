// The stage's loot tables: the roll against the chance, the pick by weight, and results that
// belong to one kind each.
#include <gtest/gtest.h>

#include <map>

#include "TestWorld.h"
#include "engine/Log.h"
#include "loot/Randomizer.h"

namespace uc {
namespace {

struct Draws {
  test::TestWorld tw{11};
  Randomizer* loot = nullptr;
  std::vector<Weapon> records;

  explicit Draws(const std::vector<float>& weights) : records(weights.size()) {
    loot = tw.Create("Loot").AddComponent<Randomizer>();
    tw.Frames(1);
    for (size_t i = 0; i < weights.size(); ++i) {
      records[i].name = "w" + std::to_string(i);
      loot->lootTableW.push_back({RecordRef<Weapon>{&records[i], records[i].name}, weights[i]});
    }
  }
  // How often each entry (by name; "" for nothing) came out of `n` weapon draws.
  std::map<std::string, int> Run(float chance, int n) {
    std::map<std::string, int> seen;
    for (int i = 0; i < n; ++i) {
      loot->CalculateLootW(chance);
      seen[loot->resultWeapon ? loot->resultWeapon->name : ""]++;
    }
    return seen;
  }
};

TEST(RandomizerTest, TheRollGoesAheadForEveryWholeNumberUpToTheChance) {
  const int n = 20200;
  struct Case {
    float chance;
    double expected;  // share of draws that yield something
  } cases[] = {{100, 1.0}, {0, 1.0 / 101}, {20, 21.0 / 101}, {50, 51.0 / 101}, {-1, 0.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chance);
    LogCapture quiet;
    Draws d({1, 3});
    auto seen = d.Run(c.chance, n);
    const double got = 1.0 - seen[""] / static_cast<double>(n);
    EXPECT_NEAR(got, c.expected, 0.012);
    if (c.expected == 1.0) {
      EXPECT_EQ(seen[""], 0);
    }
  }
}

TEST(RandomizerTest, PicksByWeightInListOrder) {
  const int n = 20000;
  struct Case {
    std::vector<float> weights;
    std::vector<double> shares;
  } cases[] = {
      {{1, 1, 2}, {0.25, 0.25, 0.5}},
      {{5}, {1.0}},
      {{0, 0, 0}, {1.0, 0, 0}},  // a total of 0 draws 0, which the first entry takes
      {{3, 0, 1}, {0.75, 0, 0.25}},
  };
  for (const Case& c : cases) {
    Draws d(c.weights);
    auto seen = d.Run(100, n);
    for (size_t i = 0; i < c.shares.size(); ++i) {
      SCOPED_TRACE("entry " + std::to_string(i));
      const int count = seen["w" + std::to_string(i)];
      if (c.shares[i] == 0)
        EXPECT_EQ(count, 0);
      else
        EXPECT_NEAR(count / static_cast<double>(n), c.shares[i], 0.015);
    }
  }
}

TEST(RandomizerTest, AnEmptyTableNeverYieldsAndAMissSaysSo) {
  Draws d({});
  LogCapture log;
  auto seen = d.Run(100, 500);
  EXPECT_EQ(seen[""], 500);
  EXPECT_FALSE(log.Contains("No Weapon"));  // the roll always went ahead

  // A failed roll clears the previous pick and leaves the kind's own line.
  Draws one({1});
  one.loot->CalculateLootW(100);
  ASSERT_TRUE(one.loot->resultWeapon);
  log.Clear();
  int misses = 0;
  for (int i = 0; i < 200 && misses == 0; ++i) {
    one.loot->CalculateLootW(0);
    if (!one.loot->resultWeapon) ++misses;
  }
  EXPECT_EQ(misses, 1);
  EXPECT_TRUE(log.Contains("No Weapon"));
}

TEST(RandomizerTest, EachKindKeepsItsOwnResult) {
  test::TestWorld tw{4};
  auto* loot = tw.Create("Loot").AddComponent<Randomizer>();
  tw.Frames(1);
  Weapon sword;
  Bow bow;
  Consumable potion;
  loot->lootTableW.push_back({RecordRef<Weapon>{&sword, "sword"}, 1});
  loot->lootTableB.push_back({RecordRef<Bow>{&bow, "bow"}, 1});
  loot->lootTableC.push_back({RecordRef<Consumable>{&potion, "potion"}, 1});
  LogCapture quiet;
  for (int i = 0; i < 1000; ++i) {
    loot->CalculateLootW(100);
    loot->CalculateLootB(100);
    loot->CalculateLootC(100);
    loot->CalculateLootG(100);  // the gold and bomb tables are empty here
    loot->CalculateLootE(100);
    ASSERT_EQ(loot->resultWeapon.record, &sword);
    ASSERT_EQ(loot->resultBow.record, &bow);
    ASSERT_EQ(loot->resultConsu.record, &potion);
    ASSERT_FALSE(loot->resultGold);
    ASSERT_FALSE(loot->resultBomb);
  }
}

}  // namespace
}  // namespace uc
