// A body that leaves the stage: the player comes back at the entrance, anything else goes, and
// what never was on the stage is left where the designer put it.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "level/StageBounds.h"
#include "run/Entrance.h"

namespace uc {
namespace {

TEST(StageBoundsTest, ThePlayerKnockedOutOfTheStageIsPutBackAtTheEntranceAndOthersAreDestroyed) {
  test::TestWorld tw(11);
  tw.LoadScene(2);
  tw.Seconds(7);  // the entrance is placed and the player has stood on the stage
  Entity* player = tw.world().FindWithTag("Player");
  Entrance* entrance = tw.world().FindByType<Entrance>();
  ASSERT_TRUE(player && entrance);
  Entity& crate = tw.Create("Crate", entrance->GetEntity().Position());
  crate.AddComponent<RigidBody2D>();
  crate.AddComponent<BoxCollider2D>();
  Entity& holder = tw.Create("OffStageHolder", {500, 500});
  holder.AddComponent<RigidBody2D>()->bodyType = BodyType::Kinematic;
  tw.Seconds(1);
  LogCapture log;
  // Knocked far below the bottom row (more than a cell beyond the stage) at speed.
  player->SetPosition({24, -200, player->Position().z});
  player->GetComponent<RigidBody2D>()->SetVelocity({0, -30});
  crate.SetPosition({24, -200, 0});
  EntityRef crateRef = crate.Handle();
  tw.Seconds(1);
  Vec3 at = player->Position(), door = entrance->GetEntity().Position();
  EXPECT_NEAR(at.x, door.x, 2.0f);
  EXPECT_NEAR(at.y, door.y, 2.0f);
  EXPECT_GT(player->GetComponent<RigidBody2D>()->Velocity().y, -15.0f) << "its fall speed was taken away";
  EXPECT_TRUE(log.Contains("put back at the entrance"));
  EXPECT_FALSE(crateRef.Get()) << "a body that left the stage is destroyed";
  EXPECT_TRUE(holder.Handle().Get()) << "what never was on the stage stays";
}

// The hand-built places hold the same rule as the generated stage: a player who falls out of the
// arena or the tutorial's hall comes back where it stood, not falling for ever.
TEST(StageBoundsTest, EveryPlaceThePlayerPlaysPutsAFallenPlayerBack) {
  const struct {
    const char* name;
    int scene;
  } places[] = {{"first boss arena", 3}, {"second boss arena", 4}, {"tutorial", 5}};
  for (const auto& place : places) {
    SCOPED_TRACE(place.name);
    test::TestWorld tw(5);
    tw.LoadScene(place.scene);
    tw.Seconds(2);
    Entity* player = tw.world().FindWithTag("Player");
    const StageBounds* bounds = tw.world().FindByType<StageBounds>();
    ASSERT_TRUE(player);
    ASSERT_TRUE(bounds) << "no stage bounds in this scene";
    Vec3 stood = player->Position();
    EXPECT_FALSE(bounds->Outside(stood.xy()));
    LogCapture log;
    player->SetPosition({stood.x, stood.y - 500, stood.z});
    tw.Seconds(1);
    Vec3 at = player->Position();
    EXPECT_FALSE(bounds->Outside(at.xy())) << at.x << ", " << at.y;
    EXPECT_NEAR(at.y, stood.y, 4.0f);
    EXPECT_TRUE(log.Contains("left the stage"));
  }
}

// Every body on an active entity is swept, switched on or not; one on an asleep entity is not.
// Several that left together go in the order they were made, whatever order the world keeps
// its bodies in.
TEST(StageBoundsTest, TheSweepTakesEveryBodyOnAnActiveEntityInTheOrderTheyWereMade) {
  test::TestWorld tw;
  tw.LoadScene(Json{{"entities", Json::array()}});
  tw.world().Physics().SetGravity({0, 0});
  auto* bounds = tw.Create("Bounds").AddComponent<StageBounds>();
  bounds->size = {20, 20};
  bounds->margin = 2;
  bounds->sweepSteps = 1;
  auto body = [&](const std::string& name) -> Entity& {
    Entity& e = tw.Create(name, {1, 1});
    e.AddComponent<RigidBody2D>()->bodyType = BodyType::Kinematic;
    return e;
  };
  Entity& early = body("Early");
  Entity& a = body("A");
  Entity& b = body("B");
  b.GetComponent<RigidBody2D>()->SetEnabled(false);
  Entity& asleep = body("Asleep");
  Entity& c = body("C");
  tw.Frames(3);
  asleep.SetActive(false);
  tw.world().DestroyImmediate(early);  // the newest body moves into the first place
  LogCapture log;
  for (Entity* e : {&c, &b, &a, &asleep}) e->SetPosition({40, 0, 0});
  tw.Frames(3);
  std::vector<std::string> lines;
  for (const std::string& l : log.Lines())
    if (l.find("left the stage") != std::string::npos) lines.push_back(l.substr(0, l.find(' ')));
  EXPECT_EQ(lines, (std::vector<std::string>{"'A'", "'B'", "'C'"}));
  EXPECT_TRUE(asleep.Handle().Get()) << "asleep: not swept";
  asleep.SetActive(true);
  tw.Frames(3);
  EXPECT_TRUE(asleep.Handle().Get()) << "forgotten while asleep: woken beyond the bounds, it is left alone";
}

TEST(StageBoundsTest, OnlyBeyondTheMarginCountsAsOutside) {
  test::TestWorld tw;
  tw.LoadScene(Json{{"entities", Json::array()}});
  auto* b = tw.Create("Bounds").AddComponent<StageBounds>();
  b->center = {24, -24};
  b->size = {64, 64};
  b->margin = 16;
  struct Case {
    Vec2 p;
    bool outside;
  };
  const Case cases[] = {{{24, -24}, false},  {{-23.9f, -24}, false}, {{-24.1f, -24}, true},
                        {{72, -24}, false},  {{72.1f, -24}, true},   {{24, 24.1f}, true},
                        {{24, -72.1f}, true}};
  for (const Case& c : cases) EXPECT_EQ(b->Outside(c.p), c.outside) << c.p.x << ", " << c.p.y;
  b->size = {0, 0};
  EXPECT_FALSE(b->Outside({1e6f, 1e6f})) << "no size: no bounds";
}

}  // namespace
}  // namespace uc
