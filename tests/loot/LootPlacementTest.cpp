// Where chests and shop stands come from: the rooms' floor spots, rarer than decorations on the
// first stage and more common with every stage deeper.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "level/SpawnPoint.h"

namespace uc {
namespace {

// Fractions of all draws made. Draws that yield nothing count in none of the three, so the sum can
// be below 1.
struct Shares {
  double chest = 0, stand = 0, decor = 0;
};

Shares Draw(test::TestWorld& tw, SpawnPoint& spot, float dificulty, int n) {
  spot.dificulty = dificulty;
  Shares s;
  for (int i = 0; i < n; ++i) {
    spot.CalculateObject(100);
    if (!spot.resultObject) continue;
    const std::string& name = spot.resultObject->Name();
    if (name == "loot/chest")
      s.chest += 1.0 / n;
    else if (name == "loot/shop_stand")
      s.stand += 1.0 / n;
    else
      s.decor += 1.0 / n;
  }
  return s;
}

TEST(LootPlacementTest, ChestsAndStandsAreRareEarlyAndCommonerDeeper) {
  test::TestWorld tw(21);
  Entity* e = tw.world().Spawn(tw.engine().Templates().Get("level/spawn_decor"), {0, 0});
  SpawnPoint& spot = *e->GetComponent<SpawnPoint>();
  // Large enough for small shares: at 0.02 it means 400 hits, with a standard error of about
  // 0.001.
  const int n = 20000;
  const Shares first = Draw(tw, spot, 0.5f, n);
  EXPECT_GT(first.chest, 0.02);
  EXPECT_LT(first.chest, first.decor / 5) << "far rarer than decorations";
  // An exact zero works here, as the sum is only touched when a stand is drawn.
  EXPECT_EQ(first.stand, 0) << "no shop on the first stage";
  double before = first.chest + first.stand;
  for (float d : {1.5f, 2.5f, 3.5f}) {
    SCOPED_TRACE(d);
    const Shares s = Draw(tw, spot, d, n);
    EXPECT_GT(s.stand, 0);
    EXPECT_GT(s.chest + s.stand, before) << "richer deeper";
    EXPECT_LT(s.chest + s.stand, s.decor);
    // Raises the bar, so each depth has to beat the one before it and not just the first stage.
    before = s.chest + s.stand;
  }
}

}  // namespace
}  // namespace uc
