// Destructible stone on the bot's way: the planner prices a way through it, and the bot bombs it
// with the bomb control, steps back out of the blast and goes on through the hole.
#include <gtest/gtest.h>

#include <cmath>

#include "BotFixture.h"
#include "bot/Autoplay.h"
#include "bot/StageRoute.h"
#include "player/Bomb.h"

namespace uc {
namespace {

using bot::Move;
using bot::PlanRoute;
using bot::StageGrid;
using test::Vault;

TEST(BombingTest, ThePlannerGoesThroughStoneOnlyWithBombsAndOnlyThroughStone) {
  struct Case {
    const char* name;
    bool stoneWall, stoneFloor;  // the wall at column 15 (rows 1-6), the floor of a ledge
    bool bombs;
    bool expectRoute;
    Move::Kind blastKind;
  };
  const Case cases[] = {
      {"a stone wall, bombs carried", true, false, true, true, Move::Walk},
      {"a stone wall, no bombs", true, false, false, false, Move::Walk},
      {"a wall of rock, bombs carried", false, false, true, false, Move::Walk},
      {"a stone floor over the goal", false, true, true, true, Move::Dig},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Vault v;
    if (c.stoneFloor) {
      // A shelf at row 4 sealed off from the goal below by a floor whose middle is stone.
      for (int x = 1; x < 30; ++x) (x >= 14 && x <= 16) ? v.Stone(x, 4) : (void)v.Tile(x, 4);
      v.Wall(15, 1, 3, false);
    } else {
      v.Wall(15, 1, 6, c.stoneWall);
    }
    v.tw.Frames(1);
    StageGrid grid(v.tw.world());
    const int startY = c.stoneFloor ? 5 : 1;
    auto goal = [&](int x, int y) { return x == (c.stoneFloor ? 14 : 20) && y == 1; };
    const std::vector<Move> route = PlanRoute(grid, 5, startY, goal, c.bombs ? 8.f : -1.f);
    ASSERT_EQ(!route.empty(), c.expectRoute) << grid.Picture(5, startY);
    if (route.empty()) continue;
    int blasts = 0;
    for (const Move& m : route) {
      if (!m.blast) continue;
      ++blasts;
      EXPECT_EQ(m.kind, c.blastKind);
      // The bomb goes down right at the stone: beside the wall or on the stone floor.
      if (c.stoneFloor)
        EXPECT_TRUE(grid.Is(m.x0, m.y0 - 1, StageGrid::Stone)) << m.x0 << "," << m.y0;
      else
        EXPECT_EQ(m.x0, 14);
    }
    EXPECT_EQ(blasts, 1) << grid.Picture(5, startY);
  }
}

// The stone wall seals the room's far half, where the exit stands: the bot must bomb it.
TEST(BombingTest, TheBotBombsTheWallStepsBackAndWalksThrough) {
  Vault v;
  v.Wall(15, 1, 6, true);
  // Clear of the floor: a door removes the tiles inside its frame.
  v.tw.Spawn({{"base", "template:run/exit"}}, {25, 2.6f});
  Entity& player = v.Player(5, 1, true);
  PlayerStats* stats = player.GetComponent<PlayerStats>();
  const int bombs = stats->bombAmmout;

  bot::Autoplay bot;
  v.tw.engine().AddFrameHook([&bot](Engine& e) { bot.Tick(e); });
  // Where the player stood when the blast went off.
  float blastX = 0, maxX = 0;
  bool exploded = false;
  for (int i = 0; i < 60 * 20 && maxX < 22; ++i) {
    v.tw.Frames(1);
    const Bomb* bomb = v.tw.world().FindByType<Bomb>();
    if (bomb && bomb->hasExploded && !exploded) {
      exploded = true;
      blastX = player.Position().x - bomb->GetEntity().Position().x;
    }
    maxX = std::max(maxX, player.Position().x);
  }
  EXPECT_TRUE(exploded) << "a bomb was placed and went off";
  EXPECT_LT(stats->bombAmmout, bombs) << "placed with the bomb control";
  EXPECT_LE(blastX, -2.2f) << "stepped back, away from the wall, before the blast";
  EXPECT_LT(v.Stones(), 6) << "the blast took stone out of the wall";
  EXPECT_GE(maxX, 22) << "went on through the hole toward the exit";
}

}  // namespace
}  // namespace uc
