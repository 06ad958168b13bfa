// The bot plays on where a person would, so that autoplay and the demo never stand still: the
// tutorial hall to its stairs, as a fresh install starts there (the ledges climbed, the cracked
// stone bombed, the pillar crossed on a bounce pad's throw, the web struggled out of), and after
// a death, on from the death screen into a new run.
#include <gtest/gtest.h>

#include <string>

#include "TestWorld.h"

namespace uc {
namespace {

TEST(DemoPlayTest, TheBotLeavesTheTutorialByItsStairs) {
  for (int seed : {1}) {
    test::TempDir data;  // a fresh install's
    const test::RunResult r =
        test::RunGame("--headless --autoplay --stop-after-stage --data-dir " + data.Path() +
                      " --scene 5 --seed " + std::to_string(seed) + " --seconds 150");
    EXPECT_NE(r.out.find("AUTOPLAY finished scene 5"), std::string::npos) << "seed " << seed << ": " << r.out;
  }
}

TEST(DemoPlayTest, AfterADeathTheBotGoesOnFromTheDeathScreenIntoANewRun) {
  test::TempDir data;
  const std::string script = data.File("die.txt");
  test::WriteFile(script, "2 set PlayerStats.health 0\n");
  const test::RunResult r = test::RunGame("--headless --autoplay --data-dir " + data.Path() +
                                          " --scene 2 --seed 4 --seconds 40 --input " + script);
  const size_t died = r.out.find("AUTOPLAY died scene 2");
  ASSERT_NE(died, std::string::npos) << r.out;
  EXPECT_NE(r.out.find("AUTOPLAY finished scene 2", died), std::string::npos)
      << "the next run's stage was not played through:\n"
      << r.out;
}

}  // namespace
}  // namespace uc
