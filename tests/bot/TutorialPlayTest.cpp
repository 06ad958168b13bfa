// The bot plays the tutorial hall to its stairs, as a fresh install's demo or autoplay starts
// there: the ledges climbed, the cracked stone bombed, the pillar crossed on a bounce pad's
// throw, the web struggled out of.
#include <gtest/gtest.h>

#include <string>

#include "TestWorld.h"

namespace uc {
namespace {

TEST(TutorialPlayTest, TheBotLeavesTheTutorialByItsStairs) {
  for (int seed : {1}) {
    test::TempDir data;  // a fresh install's
    const test::RunResult r =
        test::RunGame("--headless --autoplay --stop-after-stage --data-dir " + data.Path() +
                      " --scene 5 --seed " + std::to_string(seed) + " --seconds 150");
    EXPECT_NE(r.out.find("AUTOPLAY finished scene 5"), std::string::npos) << "seed " << seed << ": " << r.out;
  }
}

}  // namespace
}  // namespace uc
