// Tile looks from the four neighbours (every row of the look table, on the shipped stone tile),
// and decorations that stay only on terrain.
#include <gtest/gtest.h>

#include <set>

#include "LevelTestSupport.h"
#include "engine/SpriteRenderer.h"
#include "level/Details.h"
#include "level/Tile.h"

namespace uc {
namespace {

struct TileTest : ::testing::Test {
  // The tile under test starts with a look that is in none of its sets.
  Entity& Subject(Vec3 at = {}) {
    return tw.Spawn(
        {{"base", "template:level/stone"},
         {"components", {{{"type", "SpriteRenderer"}, {"fields", {{"sprite", "sprite:terrain/column_0"}}}}}}},
        at);
  }
  Entity& Stone(Vec3 at) { return tw.Spawn({{"base", "template:level/stone"}}, at); }
  static std::string Look(const Entity& e) { return e.GetComponent<SpriteRenderer>()->sprite->name; }
  test::TestWorld tw;
};

TEST_F(TileTest, EachCombinationOfNeighboursPicksItsSetAndPiece) {
  struct Case {
    bool up, down, left, right;
    std::string frame;  // "" keeps the template's look
    int first, last;
  };
  const std::vector<Case> table = {
      {false, true, false, true, "top", 0, 1},    {false, true, true, true, "top", 2, 5},
      {false, true, true, false, "top", 6, 7},    {false, true, false, false, "top", 2, 5},
      {true, true, false, true, "middle", 0, 2},  {true, true, true, true, "middle", 3, 7},
      {true, true, true, false, "middle", 8, 10}, {true, true, false, false, "", 0, 0},
      {true, false, false, true, "bottom", 0, 1}, {true, false, true, true, "bottom", 2, 5},
      {true, false, true, false, "bottom", 6, 7}, {true, false, false, false, "bottom", 2, 5},
      {false, false, false, true, "ledge", 0, 0}, {false, false, true, true, "ledge", 1, 1},
      {false, false, true, false, "ledge", 2, 2}, {false, false, false, false, "ledge", 3, 3},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(::testing::Message()
                 << "up " << c.up << " down " << c.down << " left " << c.left << " right " << c.right);
    std::set<int> seen;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
      tw.engine().Rand().Seed(seed);
      tw.engine().NewEmptyWorld();
      Entity& tile = Subject();
      if (c.up) Stone({0, 1});
      if (c.down) Stone({0, -1});
      if (c.left) Stone({-1, 0});
      if (c.right) Stone({1, 0});
      Stone({1, 1});  // a diagonal neighbour is no neighbour
      tw.Seconds(0.95f);
      ASSERT_EQ(Look(tile), "terrain/column_0") << "the look waits a second";
      tw.Seconds(0.1f);
      std::string look = Look(tile);
      if (c.frame.empty()) {
        EXPECT_EQ(look, "terrain/column_0");
        continue;
      }
      std::string prefix = "terrain/" + c.frame + "_";
      ASSERT_EQ(look.rfind(prefix, 0), 0u) << look;
      int k = std::stoi(look.substr(prefix.size()));
      EXPECT_GE(k, c.first);
      EXPECT_LE(k, c.last);
      seen.insert(k);
    }
    if (!c.frame.empty()) {
      EXPECT_EQ(static_cast<int>(seen.size()), c.last - c.first + 1) << "every piece of the range is drawn";
    }
  }
}

TEST_F(TileTest, OnlyTerrainPresentAtTheCheckCountsAndTheLookStays) {
  // A neighbour that comes later (a room placed after this tile's second) is no neighbour, and a
  // destructible stone is no terrain for looks.
  Entity& tile = Subject();
  tw.Spawn({{"base", "template:level/stone_destruct"}}, {0, -1});
  tw.Seconds(1.2f);
  Stone({1, 0});
  tw.Seconds(2);
  EXPECT_EQ(Look(tile), "terrain/ledge_3");
  Tile* t = tile.GetComponent<Tile>();
  EXPECT_FALSE(t->isCollRight);
  EXPECT_FALSE(t->isCollDown);
  EXPECT_EQ(t->colliderDown.size(), 1u) << "the destructible stone was seen, just not as terrain";
}

TEST_F(TileTest, DecorationsStayOnTerrainOnlyAndTakeOneOfTheirLooks) {
  Stone({0, -1});
  Entity& kept = tw.Spawn({{"base", "template:level/decor_bones"}}, {0, 0});
  // Something solid that is not terrain: an enemy's body, a chest.
  Entity& body = tw.Create("Chest", {5, -1});
  body.tag = "Chest";
  body.AddComponent<BoxCollider2D>();
  Entity& dropped = tw.Spawn({{"base", "template:level/decor_bones"}}, {5, 0});
  EntityRef keptRef = kept.Handle(), droppedRef = dropped.Handle();
  tw.Seconds(2.9f);
  ASSERT_TRUE(keptRef.Get() && droppedRef.Get()) << "nothing is decided before three seconds";
  EXPECT_TRUE(droppedRef->GetComponent<Details>()->destroyMe);
  tw.Seconds(0.2f);
  EXPECT_EQ(droppedRef.Get(), nullptr);
  ASSERT_NE(keptRef.Get(), nullptr);
  const Details* d = keptRef->GetComponent<Details>();
  EXPECT_FALSE(d->destroyMe);
  std::string look = keptRef->Find("Look")->GetComponent<SpriteRenderer>()->sprite->name;
  EXPECT_EQ(look.rfind("decor/bones_", 0), 0u) << look;
}

TEST_F(TileTest, ADecorationGoesWithTheTerrainItStandsOn) {
  Entity& under = Stone({0, -1});
  Entity& neighbour = Stone({1, -1});
  Entity& onIt = tw.Spawn({{"base", "template:level/decor_bones"}}, {0, 0});
  Entity& beside = tw.Spawn({{"base", "template:level/decor_bones"}}, {1, 0});
  EntityRef onRef = onIt.Handle(), besideRef = beside.Handle();
  tw.Seconds(3.2f);
  ASSERT_TRUE(onRef.Get() && besideRef.Get()) << "both rest on terrain";
  // What a door does to the terrain in its frame: the tile's collider goes.
  tw.world().Destroy(*under.Find("Body"));
  tw.Frames(2);
  EXPECT_EQ(onRef.Get(), nullptr) << "no decoration hangs in the air";
  EXPECT_NE(besideRef.Get(), nullptr) << "the one on the next tile stays";
  EXPECT_TRUE(neighbour.Handle().Get());
}

}  // namespace
}  // namespace uc
