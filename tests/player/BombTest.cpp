// Bombs and bounce pads: what a blast removes (only destructible stone within its radius), the
// terrain refitting its looks around the hole, the navigation graph learning the opening, the
// pad's throw, its sound on every touch and its ten-second life.
#include <gtest/gtest.h>

#include <algorithm>

#include "PlayerFixture.h"
#include "enemies/TrainingDummy.h"
#include "engine/PathService.h"
#include "engine/anim/Animator.h"
#include "level/Tile.h"
#include "player/Bomb.h"
#include "player/Bouncer.h"
#include "run/GameManager.h"

namespace uc {
namespace {

struct BombTest : ::testing::Test {
  BombTest() { tw.Spawn({{"base", "template:menus/audio_manager"}}); }
  /// A shipped terrain tile with its lower left corner at (x, y).
  Entity& Stone(int x, int y, bool destructible = false) {
    return tw.Spawn({{"base", destructible ? "template:level/stone_destruct" : "template:level/stone"}},
                    {x + 0.5f, y + 0.5f});
  }
  Entity& PlaceBomb(Vec2 at, float delay, float radius) {
    Entity& b =
        tw.Spawn({{"base", "template:player/bomb"},
                  {"components",
                   Json::array({{{"type", "Bomb"}, {"fields", {{"delay", delay}, {"radius", radius}}}}})}},
                 {at.x, at.y});
    b.GetComponent<RigidBody2D>()->bodyType = BodyType::Kinematic;  // stays where it is put
    return b;
  }
  static bool Alive(const EntityRef& r) { return r.Get() && !r->IsDestroying(); }
  test::TestWorld tw{9};
};

TEST_F(BombTest, TheBlastRemovesOnlyDestructibleStoneWithinItsRadius) {
  struct Case {
    const char* name;
    Vec2 at;
    const char* tag;
    bool destructible;
    bool removed;
  };
  // The bomb sits at (0.5, 0.5) with a radius of 2: a tile goes when its collider reaches the circle.
  const Case cases[] = {{"destructible stone beside it", {1, 0}, "DestructTile", true, true},
                        {"destructible stone two tiles up", {0, 2}, "DestructTile", true, true},
                        {"destructible stone just out of reach", {3, 0}, "DestructTile", true, false},
                        {"plain stone beside it", {-1, 0}, "Tile", false, false}};
  std::vector<EntityRef> tiles;
  for (const Case& c : cases) tiles.push_back(Stone(int(c.at.x), int(c.at.y), c.destructible).Handle());
  // Neither a chest nor an enemy takes anything from the blast itself.
  Entity& enemy = tw.Spawn({{"base", "template:enemies/training_dummy"}}, {0.5f, -0.5f});
  PlaceBomb({0.5f, 0.5f}, 0.5f, 2);
  tw.Seconds(0.45f);
  for (const EntityRef& t : tiles) EXPECT_TRUE(Alive(t)) << "nothing before the fuse has burnt";
  tw.Seconds(0.2f);
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_EQ(!tiles[i].Get(), cases[i].removed) << "the tile goes with its collider and look";
  }
  EXPECT_NE(enemy.Handle().Get(), nullptr);
  EXPECT_EQ(enemy.GetComponent<TrainingDummy>()->hits, 0);
}

TEST_F(BombTest, AZeroFuseBlowsOnItsFirstFrameAndTheStoneGoesFiftyMillisecondsLater) {
  EntityRef tile = Stone(1, 0, true).Handle();
  EntityRef bomb = PlaceBomb({0.5f, 0.5f}, 0, 2).Handle();
  tw.Frames(1, 0.02f);
  EXPECT_TRUE(bomb->GetComponent<Bomb>()->hasExploded);
  int explosions = 0;
  for (const Entity* e : tw.world().Entities()) explosions += e->name == "Explosion";
  EXPECT_EQ(explosions, 1) << "the explosion shows at once";
  tw.Frames(1, 0.02f);
  EXPECT_TRUE(Alive(tile));
  tw.Frames(3, 0.02f);
  EXPECT_EQ(tile.Get(), nullptr);
  EXPECT_EQ(bomb.Get(), nullptr) << "the bomb is gone with its blast";
}

TEST_F(BombTest, TerrainBesideTheHoleRefitsItsLook) {
  // A column of two stones, with destructible stone to the right of the lower one.
  Entity& lower = Stone(0, 0);
  Entity& upper = Stone(0, 1);
  Stone(1, 0, true);
  Entity& far = Stone(6, 0);
  tw.Seconds(1.2f);  // every tile has chosen its look
  auto look = [](Entity& e) { return e.GetComponent<SpriteRenderer>()->sprite->name; };
  EXPECT_EQ(look(lower).rfind("terrain/bottom_", 0), 0u) << "an underside: stone above it";
  const std::string farLook = look(far);
  // A door clears the upper stone: by the tile rules the lower one keeps its look for now.
  tw.world().Destroy(upper);
  tw.Frames(2);
  EXPECT_EQ(look(lower).rfind("terrain/bottom_", 0), 0u);
  // A blast beside it changes the shape: it looks again and is now a lone ledge piece.
  PlaceBomb({1.5f, 0.5f}, 0, 0.4f);
  tw.Seconds(0.2f);
  EXPECT_EQ(look(lower), "terrain/ledge_3");
  EXPECT_EQ(look(far), farLook) << "terrain away from the hole is left alone";
}

TEST_F(BombTest, TheNavigationGraphLearnsTheOpeningFromALocalRescan) {
  Entity& nav = tw.Create("Navigation");
  nav.SetActive(false);
  auto* service = nav.AddComponent<PathService>();
  service->center = {0, 4};
  service->size = {24, 12};
  service->obstacleMask = Layers::GetMask({"Ground"});
  nav.SetActive(true);
  // A closed box: a floor, a ceiling, and walls of which the right one is destructible.
  for (int x = -4; x <= 4; ++x) {
    Stone(x, -1);
    Stone(x, 4);
  }
  for (int y = 0; y < 4; ++y) {
    Stone(-4, y);
    Stone(4, y, true);
  }
  tw.Frames(1);
  service->Scan();
  const int fullScans = service->ScanCount();
  PathResult before;
  EXPECT_FALSE(service->FindPath({0, 1}, {7, 1}, before)) << "sealed in";
  PlaceBomb({3.5f, 1.5f}, 0, 2.5f);
  tw.Seconds(0.2f);
  PathResult after;
  EXPECT_TRUE(service->FindPath({0, 1}, {7, 1}, after)) << after.errorLog;
  EXPECT_EQ(service->ScanCount(), fullScans) << "no rescan of the whole stage";
  EXPECT_EQ(service->AreaScanCount(), 1);
  EXPECT_FALSE(service->Graph().IsWalkable({-3.5f, 1.5f})) << "the plain wall still blocks";
}

// The save folder must exist before the fixture's engine is made.
struct SaveFolder {
  test::TempDir data;
};
struct PadTest : SaveFolder, test::PlayerFixture {
  PadTest() : PlayerFixture(5, data.Path()) {
    Floor(-10, 10, -1);
    manager = tw.Spawn({{"base", "template:run/game_manager"}}).GetComponent<GameManager>();
    Player(0, 0, true);
    stats = player->GetComponent<PlayerStats>();
    manager->player = stats;
    Steps(5);
  }
  GameManager* manager = nullptr;
  PlayerStats* stats = nullptr;
};

TEST(BouncerTest, ThePadThrowsThePlayerOnEveryLandingAndSpringsEachTimeUntilItGoes) {
  PadTest t;
  t.tw.Tap("V");  // the pad control places it under the player at the next frame
  t.Steps(2);
  Entity* pad = nullptr;
  for (Entity* e : t.tw.world().Entities())
    if (e->name == "BouncePad") pad = e;
  ASSERT_NE(pad, nullptr);
  EntityRef padRef = pad->Handle();
  Animator* padAnim = pad->GetComponentInChildren<Animator>();
  int bounces = 0, springs = 0;
  float peak = 0;
  bool wasUp = false;
  for (int step = 0; step < 400 && padRef.Get(); ++step) {  // 8 s
    t.Steps(1);
    const float vy = t.body->Velocity().y;
    if (vy > 10 && !wasUp) ++bounces;
    wasUp = vy > 10;
    peak = std::max(peak, t.Feet());
    if (padAnim->IsInState("Spring") && padAnim->NormalizedTime() < 0.1f) ++springs;
  }
  EXPECT_GE(bounces, 3) << "the vitals throw the player at every landing";
  EXPECT_GT(peak, 3) << "high enough to reach a ledge three tiles up";
  EXPECT_GE(springs, bounces) << "the pad springs on every touch";
  ASSERT_NE(padRef.Get(), nullptr) << "alive after eight seconds";
  t.tw.Seconds(2.1f);
  EXPECT_EQ(padRef.Get(), nullptr) << "gone ten seconds after it was placed";
}

TEST(BouncerTest, TheBombControlPlacesABombAndItIsNotAPickup) {
  PadTest t;
  const int bombs = t.stats->bombAmmout;
  t.tw.Tap("B");
  t.Steps(1);
  EXPECT_EQ(t.stats->bombAmmout, bombs - 1);
  int placed = 0;
  for (Entity* e : t.tw.world().Entities())
    if (e->GetComponent<Bomb>()) {
      ++placed;
      EXPECT_NE(e->tag, "Bomb") << "a placed bomb must not be taken up again";
    }
  EXPECT_EQ(placed, 1);
  EXPECT_EQ(t.stats->bombAmmout, bombs - 1) << "walking over it does not pick it up";
}

}  // namespace
}  // namespace uc
