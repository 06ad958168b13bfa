// A gap five tiles wide over a pit the body cannot climb out of: a person clears it with a low
// jump on the run, and so does the bot; dropping in would hold it there for good.
#include <gtest/gtest.h>

#include "BotFixture.h"
#include "bot/Autoplay.h"
#include "run/Exit.h"

namespace uc {
namespace {

TEST(GapTest, TheBotJumpsAGapFiveTilesWideToTheExitBeyondIt) {
  test::Vault v;
  // The floor's middle, columns 10 to 14, opens on a pit five deep.
  for (Entity* e : v.tw.world().Entities())
    if (e->name == "Tile" && e->Position().y < 1 && e->Position().x > 10 && e->Position().x < 15)
      v.tw.world().Destroy(*e);
  v.Floor(10, 14, -5);
  for (int y = -4; y <= 0; ++y) v.Tile(9, y), v.Tile(15, y);
  v.tw.Spawn({{"base", "template:run/exit"}}, {25, 2.6f});
  Entity& player = v.Player(5, 1, true);
  bot::Autoplay bot;
  std::string outcome;
  bot.onOutcome = [&](const std::string& o, int, double) { outcome = o; };
  v.tw.engine().AddFrameHook([&bot](Engine& e) { bot.Tick(e); });
  float furthest = 0;
  for (int i = 0; i < 60 * 15 && player.Position().x < 23; ++i) {
    v.tw.Frames(1);
    furthest = std::max(furthest, player.Position().x);
  }
  EXPECT_GT(player.Position().x, 23) << "got no further than x " << furthest << ", at y "
                                     << player.Position().y;
  EXPECT_GT(player.Position().y, 0.5f) << "in the pit";
}

}  // namespace
}  // namespace uc
