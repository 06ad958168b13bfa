// Following paths: a walker crosses a room with a step and a gap, a flier goes over a wall, a
// walker stuck at a wall it cannot climb gives up its path and asks again, and a failed
// request leaves the enemy where it is until a later request succeeds.
#include <gtest/gtest.h>

#include <cmath>

#include "EnemyFixture.h"

namespace uc {
namespace {

using test::EnemyFixture;

float DistanceTo(const EnemyAI& ai, const Entity& e) {
  return Vec2::Distance(ai.GetEntity().Position().xy(), e.Position().xy());
}

// A closed room 24 wide: floor top at y = 0, a two-tile gap at x = -1..0 over a one-tile pit,
// and a step up of one tile from x = 5 on.
void Room(EnemyFixture& f) {
  f.Block(-13, -3, 12, -3);  // under the pit
  f.Block(-12, -1, -2, -1);
  f.Block(1, -1, 12, -1);
  f.Block(5, 0, 12, 0);
  f.Block(-13, -3, -13, 12);
  f.Block(13, -3, 13, 12);
  f.Block(-13, 12, 13, 12);
  f.Scan();
}

TEST(EnemyPathTest, AWalkerCrossesAGapAndClimbsAStepToItsTarget) {
  EnemyFixture f;
  Room(f);
  Entity& player = f.Player({10, 1.7f});
  EnemyAI& ai = f.Enemy(EnemyFixture::Walker({{"jumpHeight", -1}}, {}, nullptr), {-10, 0.5f});
  f.Steps(1);
  ai.target = player.Handle();
  float closest = 1e9f;
  for (int i = 0; i < 600 && closest > 1.2f; ++i) {
    f.Steps(1);
    closest = std::min(closest, DistanceTo(ai, player));
  }
  EXPECT_LT(closest, 1.2f) << "reached within 12 s; stands at " << ai.GetEntity().Position().x << ", "
                           << ai.GetEntity().Position().y;
  EXPECT_TRUE(ai.FacingRight());
}

TEST(EnemyPathTest, AFlierGoesOverAWallWithoutGravity) {
  EnemyFixture f;
  Room(f);
  f.Block(-6, 0, -5, 7);  // a wall up to y = 8, open above
  f.Scan();
  Entity& player = f.Player({-10, 0.7f});
  Json flier = EnemyFixture::Walker({{"fly", true}, {"speed", 300}}, {}, nullptr);
  flier["components"][0]["fields"]["gravityScale"] = 0;
  EnemyAI& ai = f.Enemy(flier, {2, 3});
  f.Steps(1);
  ai.target = player.Handle();
  float closest = 1e9f, highest = -1e9f;
  for (int i = 0; i < 750 && closest > 1.2f; ++i) {
    f.Steps(1);
    closest = std::min(closest, DistanceTo(ai, player));
    highest = std::max(highest, ai.GetEntity().Position().y);
  }
  EXPECT_LT(closest, 1.2f);
  EXPECT_GT(highest, 8) << "over the wall, not through it";
  EXPECT_FALSE(ai.FacingRight()) << "turned toward the target on its left";
}

TEST(EnemyPathTest, AWalkerStuckAtAWallItCannotClimbGivesUpAndAsksAgain) {
  EnemyFixture f;
  Room(f);
  f.Block(-4, 0, -4, 9);  // ten tiles high: no jump clears it; the air path goes over the top
  f.Scan();
  Entity& player = f.Player({-9, 0.7f});
  EnemyAI& ai = f.Enemy(EnemyFixture::Walker({{"giveUpTime", 1.5}}, {}, nullptr), {-2, 0.5f});
  f.Steps(1);
  ai.target = player.Handle();
  int dropped = 0, retaken = 0;
  bool had = false;
  for (int i = 0; i < 300; ++i) {
    f.Steps(1);
    bool has = !ai.Path().empty();
    if (had && !has) ++dropped;
    if (!had && has && dropped > 0) ++retaken;
    had = has;
  }
  EXPECT_GT(ai.GetEntity().Position().x, -3.2f) << "still on its side of the wall";
  EXPECT_GE(dropped, 2) << "gave up its path more than once in 6 s";
  EXPECT_GE(retaken, 1) << "and asked for a new one";
}

TEST(EnemyPathTest, AFailedRequestLeavesTheEnemyWhereItIsAndItAsksAgain) {
  EnemyFixture f;
  Room(f);
  Entity& player = f.Player({60, 0.7f});  // outside the graph: every request fails
  EnemyAI& ai = f.Enemy(EnemyFixture::Walker({}, {}, nullptr), {-8, 0.5f});
  f.Steps(1);
  ai.target = player.Handle();
  f.Seconds(0.5f);
  Vec3 start = ai.GetEntity().Position();
  f.Seconds(2);
  EXPECT_LT(Vec3::Distance(ai.GetEntity().Position(), start), 0.05f);
  ASSERT_LE(ai.Path().size(), 1u) << "only the first path, to where it stood";
  player.SetPosition({-2, 0.7f});
  f.Seconds(0.6f);
  ASSERT_GT(ai.Path().size(), 1u) << "the next request, half a second later, finds the way";
  EXPECT_NEAR(ai.Path().back().x, -2, 0.5f);
}

TEST(EnemyPathTest, AFailedRequestKeepsThePathInUse) {
  EnemyFixture f;
  Room(f);
  Entity& player = f.Player({-3, 0.7f});
  EnemyAI& ai = f.Enemy(EnemyFixture::Walker({}, {}, nullptr), {-10, 0.5f});
  f.Steps(1);
  ai.target = player.Handle();
  f.Seconds(0.6f);
  ASSERT_FALSE(ai.Path().empty());
  Vec2 end = ai.Path().back();
  player.SetPosition({60, 0.7f});
  f.Seconds(1.2f);
  ASSERT_FALSE(ai.Path().empty());
  EXPECT_EQ(ai.Path().back().x, end.x) << "the old path stays in use";
  EXPECT_GT(ai.GetEntity().Position().x, -8.5f) << "and the enemy goes on along it";
}

TEST(EnemyPathTest, NobodyHuntsWhileTheLoadScreenIsUp) {
  EnemyFixture f;
  Room(f);
  Entity& manager = f.tw.Spawn({{"base", "template:run/game_manager"}});
  Entity* screen = manager.Find("LoadScreen");
  ASSERT_TRUE(screen);
  screen->SetActive(true);
  Entity& player = f.Player({-3, 0.7f});
  EnemyAI& ai = f.Enemy(EnemyFixture::Walker({}, {}, nullptr), {-10, 0.5f});
  f.Steps(1);
  ai.target = player.Handle();
  f.Seconds(2);
  EXPECT_LT(std::fabs(ai.GetEntity().Position().x + 10), 0.05f) << "held while the player cannot see";
  screen->SetActive(false);
  f.Seconds(2);
  EXPECT_GT(ai.GetEntity().Position().x, -8) << "and on its way once the stage shows";
}

}  // namespace
}  // namespace uc
