// The shipped player template as a designer tunes it: jump height, run speed, tile seams, falls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "PlayerFixture.h"

namespace uc {
namespace {

using test::PlayerFixture;

// Jumps at a wall `height` tiles high from three tiles away; returns the highest the feet rose.
float JumpAtWall(PlayerFixture& f, int height) {
  f.Floor(-5, 20, -1);
  for (int y = 0; y < height; ++y) f.Tile(4, y);
  f.Player(1, 0);
  f.Steps(5);
  EXPECT_TRUE(f.motor->m_Grounded);
  f.tw.Hold("Horizontal+", true);
  f.tw.Tap("Jump");
  float apex = 0;
  for (int i = 0; i < 100; ++i) {
    f.Steps(1);
    apex = std::max(apex, f.Feet());
  }
  return apex;
}

TEST(PlayerTuningTest, AJumpClearsAThreeTileWallButNotAFourTileOne) {
  PlayerFixture three;
  const float apex = JumpAtWall(three, 3);
  EXPECT_GT(three.player->Position().x, 5.0f) << "over the wall";
  EXPECT_GT(apex, 3.3f) << "with room to spare";

  PlayerFixture four;
  JumpAtWall(four, 4);
  EXPECT_LT(four.player->Position().x, 4.0f) << "four tiles need a bounce pad";
}

TEST(PlayerTuningTest, RunningIsQuickAndStopsDead) {
  PlayerFixture f;
  f.Floor(-5, 40, -1);
  f.Player(0, 0);
  f.Steps(5);
  f.tw.Hold("Horizontal+", true);
  f.Steps(50);
  const float ran = f.player->Position().x;
  EXPECT_NEAR(ran, 8.0f, 0.3f) << "eight tiles a second";
  f.tw.Hold("Horizontal+", false);
  f.Steps(1);
  EXPECT_NEAR(f.body->Velocity().x, 0.0f, 1e-4f);
  f.Steps(10);
  EXPECT_NEAR(f.player->Position().x, ran, 0.2f) << "no slide after letting go";
}

TEST(PlayerTuningTest, WalkingOverTileSeamsNeverSnags) {
  // Tiles are separate boxes; a body that caught on their edges would slow down or hop.
  PlayerFixture f;
  f.Floor(-70, 70, -1);
  f.Player(0, 0);
  f.Steps(10);
  for (const char* way : {"Horizontal+", "Horizontal-", "Horizontal+"}) {
    f.tw.Hold(way, true);
    f.Steps(3);
    float slowest = 99, highest = 0;
    bool alwaysGrounded = true;
    for (int i = 0; i < 400; ++i) {
      f.Steps(1);
      slowest = std::min(slowest, std::fabs(f.body->Velocity().x));
      highest = std::max(highest, f.Feet());
      alwaysGrounded = alwaysGrounded && f.motor->m_Grounded;
    }
    f.tw.Hold(way, false);
    EXPECT_GT(slowest, 0.9f * 8.0f) << way;
    EXPECT_LT(highest, 0.1f) << way << ": the feet stay within a pixel or so of the floor";
    EXPECT_TRUE(alwaysGrounded) << way;
  }
}

TEST(PlayerTuningTest, ALongFallLandsOnAOneTileFloor) {
  PlayerFixture f;
  f.Floor(-3, 3, -1);
  f.Player(0, 80);
  float fastest = 0;
  for (int i = 0; i < 300; ++i) {
    f.Steps(1);
    fastest = std::min(fastest, f.body->Velocity().y);
  }
  EXPECT_LT(fastest, -30.0f) << "the fall was a fast one";
  EXPECT_NEAR(f.Feet(), 0.0f, 0.05f) << "standing on the floor, not below it";
  EXPECT_TRUE(f.motor->m_Grounded);
}

// A wooden ledge as the rooms lay them: solid from above only, the top half of its cell.
void Ledge(PlayerFixture& f, int x, int y) {
  Entity& e = f.tw.Create("Ledge", {x + 0.5f, y + 0.5f});
  e.layer = Layers::NameToLayer("Ground");
  auto* c = e.AddComponent<BoxCollider2D>();
  c->size = {1, 0.5f};
  c->offset = {0, 0.25f};
  c->oneWay = true;
  c->SetEnabled(false);
  c->SetEnabled(true);
}

TEST(PlayerTuningTest, LedgesHoldFromAboveAndLetAJumpThroughFromBelow) {
  PlayerFixture f;
  f.Floor(-5, 5, -1);
  for (int x = -5; x <= 5; ++x) Ledge(f, x, 2);  // tops at 3
  f.Player(0, 8);
  f.Steps(80);
  EXPECT_NEAR(f.Feet(), 3.0f, 0.03f) << "a fall stops on the ledge's top, not in it";
  EXPECT_TRUE(f.motor->m_Grounded);
  f.tw.Hold("Horizontal+", true);
  f.Steps(25);
  f.tw.Hold("Horizontal+", false);
  EXPECT_NEAR(f.Feet(), 3.0f, 0.03f) << "walking along it";

  PlayerFixture under;
  under.Floor(-5, 5, -1);
  for (int x = -5; x <= 5; ++x) Ledge(under, x, 2);
  under.Player(0, 0);
  under.Steps(5);
  under.tw.Tap("Jump");
  under.Steps(80);
  EXPECT_NEAR(under.Feet(), 3.0f, 0.03f) << "up through the ledge and onto it";
}

TEST(PlayerTuningTest, AJumpThatFallsShortOfALedgesTopDropsBackThroughIt) {
  // The jump's feet peak about 3.67 up. Short of a ledge's top they come down through it to the
  // floor; the body stood inside the ledge, a third of a tile deep, while its capsule's middle
  // part was judged on its own.
  struct Case {
    float top, feetAfter;
  } cases[] = {{3.6f, 3.6f}, {3.8f, 0}, {3.9f, 0}, {4.0f, 0}, {4.2f, 0}};
  for (const Case& c : cases) {
    PlayerFixture f;
    f.Floor(-5, 5, -1);
    for (int x = -5; x <= 5; ++x) {
      Entity& e = f.tw.Create("Ledge", {x + 0.5f, c.top - 0.5f});
      e.layer = Layers::NameToLayer("Ground");
      auto* box = e.AddComponent<BoxCollider2D>();
      box->size = {1, 0.5f};
      box->offset = {0, 0.25f};
      box->oneWay = true;
      box->SetEnabled(false);
      box->SetEnabled(true);
    }
    f.Player(0, 0);
    f.Steps(5);
    f.tw.Tap("Jump");
    f.Steps(120);
    EXPECT_NEAR(f.Feet(), c.feetAfter, 0.03f) << "a ledge with its top at " << c.top;
  }
}

TEST(PlayerTuningTest, ASleepingRoomNeverTakesThePlayersOwnCollidersAway) {
  // Rooms put to sleep every collider in their box except those tagged "Player", "Finish" or
  // "UI"; a player whose body went to sleep would fall through the stage. The weapon's hit
  // area is shown only during a strike, by the animator.
  PlayerFixture f;
  Entity& p = f.Player(0, 0);
  for (Collider* c : p.GetComponentsInChildren<Collider>(true)) {
    const std::string& tag = c->GetEntity().tag;
    if (c->GetEntity().name == "Weapon") continue;
    EXPECT_TRUE(tag == "Player" || tag == "UI" || tag == "Finish")
        << c->GetEntity().Path() << " is tagged " << tag;
  }
}

}  // namespace
}  // namespace uc
