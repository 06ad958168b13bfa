// The bot's fighting: it turns to a foe before it strikes, it beats the golem of the first boss
// arena by dodging the slam it winds up and shooting between the slams, and the lich by reading
// its tells: away from the blast, bolts jumped, in with the sword while it hangs spent.
#include <gtest/gtest.h>

#include "BotFixture.h"
#include "bot/Autoplay.h"
#include "enemies/TrainingDummy.h"

namespace uc {
namespace {

TEST(FightTest, AFoeWithinReachBehindTheBodyIsFacedBeforeTheStrike) {
  // The route leads right, to the exit; the foe stands just behind, on the left.
  test::Vault v;
  v.tw.Spawn({{"base", "template:run/exit"}}, {25, 2.6f});
  Entity& player = v.Player(10, 1, true);
  Entity& dummy = v.tw.Spawn({{"base", "template:enemies/training_dummy"}}, {9, 1});
  ASSERT_GT(player.Rotation().Rotate({1, 0, 0}).x, 0) << "the player starts facing right, away from it";
  bot::Autoplay bot;
  v.tw.engine().AddFrameHook([&bot](Engine& e) { bot.Tick(e); });
  v.tw.Seconds(1.5f);
  EXPECT_GT(dummy.GetComponent<TrainingDummy>()->hits, 0) << "turned round and struck it";
}

TEST(FightTest, TwoFoesAtTheBodyTakingTurnsAtBeingNearestDoNotHoldTheBotForGood) {
  // Seed 60 at difficulty 2.5: a slime and a skeleton at the body on a ledge, each the nearer in
  // turn as they moved. Each change of foe started the bot's patience afresh, so it turned from
  // one to the other for good, and the stage was never reported stuck while it did.
  test::TempDir data;
  const std::string script = data.File("difficulty.txt");
  test::WriteFile(
      script,
      "0.2 set PlayerStats.dificulty 2\n0.25 call GameManager.SavePlayer\n0.3 call GameManager.LoadPlayer\n");
  const test::RunResult r =
      test::RunGame("--headless --autoplay --stop-after-stage --data-dir " + data.Path() +
                    " --scene 2 --seed 60 --seconds 120 --input " + script);
  EXPECT_NE(r.out.find("AUTOPLAY finished scene 2"), std::string::npos) << r.out;
}

TEST(FightTest, TheBotBeatsTheGolem) {
  const test::RunResult r =
      test::RunGame("--headless --autoplay --stop-after-stage --scene 3 --seed 5 --seconds 120");
  EXPECT_NE(r.out.find("AUTOPLAY finished scene 3"), std::string::npos) << r.out;
}

TEST(FightTest, TheBotBeatsTheLich) {
  for (int seed : {1, 5, 11}) {
    test::TempDir data;  // a fresh install's
    const test::RunResult r =
        test::RunGame("--headless --autoplay --stop-after-stage --data-dir " + data.Path() +
                      " --scene 4 --seed " + std::to_string(seed) + " --seconds 180");
    EXPECT_NE(r.out.find("AUTOPLAY finished scene 4"), std::string::npos) << "seed " << seed << ": " << r.out;
  }
}

}  // namespace
}  // namespace uc
