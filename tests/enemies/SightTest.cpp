// Sight areas: the player in view turns the enemy on it; three seconds after the player was
// last seen it goes back to its patrol spot; a new sighting calls the search off, also when
// terrain shares the area. Mimics sleep, hidden, until the player first comes into view.
#include <gtest/gtest.h>

#include "EnemyFixture.h"
#include "enemies/MimicSight.h"

namespace uc {
namespace {

using test::EnemyFixture;

struct Sight : EnemyFixture {
  explicit Sight(const char* sightType = "EnemySight") {
    Block(-20, -1, 20, -1);
    Scan();
    Player({15, 0.7f});
    // A heavy body that never moves far, so the test decides what stays in view.
    Json node = Walker({{"speed", 0}, {"jumpForce", 0}}, {8, 4}, sightType);
    ai = &Enemy(node, {0, 0.5f});
    Steps(2);
  }
  bool Chasing() const { return ai->target == player; }
  bool Idle() const { return ai->target == ai->patrolSpot; }
  void PlayerAt(float x) {
    player->SetPosition({x, 0.7f});
    Steps(1);
  }
  EnemyAI* ai = nullptr;
};

TEST(SightTest, TheSearchEndsThreeSecondsAfterThePlayerWasLastSeen) {
  Sight s;
  ASSERT_TRUE(s.Idle());
  s.PlayerAt(2);
  s.Steps(1);
  ASSERT_TRUE(s.Chasing());
  s.Seconds(2);
  EXPECT_TRUE(s.Chasing()) << "in view: no search";
  s.PlayerAt(15);
  s.Seconds(2.9f);
  EXPECT_TRUE(s.Chasing()) << "still searching";
  s.Seconds(0.2f);
  EXPECT_TRUE(s.Idle()) << "back to its patrol spot after 3 s";
}

TEST(SightTest, ASightingCallsOffTheSearchEvenWithTerrainInTheArea) {
  // The floor lies in the sight area too: its notices must not make the enemy lose a player
  // who stands in plain view.
  Sight s;
  s.PlayerAt(2);
  s.Steps(1);
  s.PlayerAt(15);
  s.Seconds(2);
  ASSERT_TRUE(s.Chasing());
  s.PlayerAt(-2);
  bool lost = false;
  for (int i = 0; i < 300; ++i) {
    s.Steps(1);
    if (!s.Chasing()) lost = true;
  }
  EXPECT_FALSE(lost) << "the search begun before the sighting never ends the chase";
}

TEST(SightTest, AHitTurnsAnIdleEnemyOnAPlayerOutOfSightAndTheSearchEndsIt) {
  Sight s;
  s.ai->TakeDamage(1);
  EXPECT_TRUE(s.Chasing());
  s.Seconds(3.1f);
  EXPECT_TRUE(s.Idle()) << "the player was never seen, so the search runs from the hit";
}

TEST(SightTest, AMimicSleepsHiddenUntilThePlayerComesAndNeverSleepsAgain) {
  Sight s("MimicSight");
  auto* sight = s.ai->GetEntity().Find("Sight")->GetComponent<MimicSight>();
  Vec3 start = s.ai->GetEntity().Position();
  s.ai->speed = 400;
  s.ai->TakeDamage(1);  // a hit still lands on a sleeping mimic and turns it on the player
  s.Seconds(4);
  EXPECT_TRUE(s.ai->isSleep);
  EXPECT_FALSE(sight->seenPlayer);
  EXPECT_LT(Vec3::Distance(s.ai->GetEntity().Position(), start), 0.05f) << "it never moves on its own";
  EXPECT_FALSE(s.ai->UI->ActiveSelf()) << "no health bar over a chest";
  s.PlayerAt(3);
  s.Steps(1);
  EXPECT_FALSE(s.ai->isSleep);
  EXPECT_TRUE(sight->seenPlayer);
  EXPECT_TRUE(s.Chasing());
  EXPECT_TRUE(s.ai->UI->ActiveSelf());
  s.PlayerAt(15);
  s.player->SetPosition({60, 0.7f});  // out of the graph, so the mimic stays near its spot
  s.Seconds(3.2f);
  EXPECT_TRUE(s.Idle());
  EXPECT_FALSE(s.ai->isSleep) << "an idle, awake enemy from now on";
  EXPECT_TRUE(sight->seenPlayer);
}

}  // namespace
}  // namespace uc
