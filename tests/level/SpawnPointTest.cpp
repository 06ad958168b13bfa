// The spawn point's weighted draw, its difficulty shift and clamp, the drop roll, and the spawn
// 1.5 seconds after it comes into being.
#include <gtest/gtest.h>

#include <map>

#include "LevelTestSupport.h"
#include "level/SpawnPoint.h"

namespace uc {
namespace {

struct SpawnPointTest : ::testing::Test {
  void SetUp() override {
    for (const char* n : {"A", "B", "C"})
      items[n] = &tw.engine().Templates().AddFromJson(std::string("test/item_") + n, {{"name", n}});
  }
  SpawnPoint& Point(std::vector<std::pair<std::string, float>> table, float dificulty) {
    Entity& e = tw.Create("Spawn");
    auto* p = e.AddComponent<SpawnPoint>();
    for (auto& [name, weight] : table)
      p->lootTable.push_back({name.empty() ? TemplateRef() : TemplateRef(items[name]), weight});
    p->dificulty = dificulty;
    return *p;
  }
  // How often each entry comes out of `draws` draws (by name; "" for nothing).
  std::map<std::string, int> Draws(SpawnPoint& p, int draws, float dropChance = 100) {
    std::map<std::string, int> out;
    for (int i = 0; i < draws; ++i) {
      p.CalculateObject(dropChance);
      ++out[p.resultObject ? p.resultObject->Root().name : ""];
    }
    return out;
  }
  test::TestWorld tw{11};
  std::map<std::string, const Template*> items;
};

TEST_F(SpawnPointTest, TheWorkedExampleTableDrawsByWeightAndShiftsWithTheDifficulty) {
  const int n = 20000;
  auto at = [&](float d) { return Draws(Point({{"A", 50}, {"B", 30}, {"C", 20}}, d), n); };
  auto plain = at(0.5f);
  EXPECT_NEAR(plain["A"] / double(n), 0.5, 0.02);
  EXPECT_NEAR(plain["B"] / double(n), 0.3, 0.02);
  EXPECT_NEAR(plain["C"] / double(n), 0.2, 0.02);
  // At 1.5 every draw moves one entry on: A's share goes to B, B's and C's to C.
  auto shifted = at(1.5f);
  EXPECT_EQ(shifted["A"], 0);
  EXPECT_NEAR(shifted["B"] / double(n), 0.5, 0.02);
  EXPECT_NEAR(shifted["C"] / double(n), 0.5, 0.02);
  EXPECT_EQ(at(3)["C"], n) << "a shift past the end lands on the last entry";
}

TEST_F(SpawnPointTest, EdgesOfTheDrawAndTheShift) {
  struct Case {
    std::vector<std::pair<std::string, float>> table;
    float dificulty;
    std::string always;
  };
  const std::vector<Case> cases = {
      {{{"B", 5}}, 0.5f, "B"},  // one entry, whatever the difficulty
      {{{"B", 5}}, 7, "B"},
      {{{"A", 0}, {"B", 0}, {"C", 0}}, 0.5f, "A"},  // all weights 0: the first entry
      {{{"A", 0}, {"B", 0}, {"C", 0}}, 1, "B"},
      {{{"A", 1}, {"B", 0}, {"C", 0}}, 0.99f, "A"},  // the whole part of 0.99 is 0
      {{{"A", 1}, {"B", 0}, {"C", 0}}, 1.0f, "B"},
      {{{"A", 1}, {"B", 0}, {"C", 0}}, 3, "C"},      // exactly one past the end
      {{{"A", 1}, {"B", 0}, {"C", 0}}, -2.5f, "A"},  // never before the first entry
      {{{"", 10}, {"A", 0}}, 0.5f, ""},              // an entry without a template spawns nothing
      {{}, 2, ""},                                   // an empty table spawns nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "dificulty " << c.dificulty << " entries " << c.table.size());
    auto got = Draws(Point(c.table, c.dificulty), 200);
    EXPECT_EQ(got[c.always], 200);
  }
}

TEST_F(SpawnPointTest, ADropChanceOfFiftyFailsExactlyOnRollsAboveFifty) {
  SpawnPoint& p = Point({{"A", 1}}, 0.5f);
  int nothing = 0;
  const int n = 20000;
  for (int i = 0; i < n; ++i) {
    p.CalculateObject(50);
    ASSERT_GE(p.calDropchance, 0);
    ASSERT_LE(p.calDropchance, 100);
    ASSERT_EQ(p.calDropchance, static_cast<int>(p.calDropchance)) << "a whole number";
    ASSERT_EQ(!p.resultObject, p.calDropchance > 50) << "roll " << p.calDropchance;
    nothing += !p.resultObject;
  }
  EXPECT_NEAR(nothing / double(n), 50.0 / 101, 0.015);
}

TEST_F(SpawnPointTest, SpawnsOnceAfterOneAndAHalfSecondsAsAChildAtItsPlaceWithTheStoredDifficulty) {
  // The previous stage's value is still stored when the room comes; this stage's is written
  // soon after (the player's vitals at 0.05 s), before the draw.
  tw.engine().Settings().Set("Dificulty", 0.5f);
  Entity& e = tw.Create("Spawn", {3, 4});
  auto* p = e.AddComponent<SpawnPoint>();
  p->lootTable = {{items["A"], 10}, {items["B"], 10}, {items["C"], 10}};
  tw.Frames(3);
  tw.engine().Settings().Set("Dificulty", 2);
  tw.Seconds(1.4f);
  EXPECT_TRUE(e.Children().empty());
  tw.Seconds(0.1f);
  ASSERT_EQ(e.Children().size(), 1u);
  EXPECT_EQ(p->dificulty, 2) << "read at the draw";
  EXPECT_EQ(e.Children()[0]->name, "C") << "a shift of two from any entry of three";
  EXPECT_EQ(e.Children()[0]->Position(), Vec3(3, 4, 0));
  tw.Seconds(3);
  EXPECT_EQ(e.Children().size(), 1u) << "once only";
}

}  // namespace
}  // namespace uc
