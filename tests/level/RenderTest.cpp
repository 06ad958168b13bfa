// Distance activation over a 4 x 4 grid of the shipped room frame, each room holding a stone, a
// body that is not terrain and a decoration, with the activation box on two of the rooms.
#include <gtest/gtest.h>

#include "LevelTestSupport.h"
#include "engine/Log.h"
#include "level/Details.h"
#include "level/LevelGeneration.h"
#include "level/Render.h"
#include "level/RenderDistance.h"
#include "run/GameManager.h"

namespace uc {
namespace {

// Drives distance activation by hand on sixteen rooms. SetUp lays out the grid and an activation
// box, EndWalk raises the flag from which the two-second delay runs, and the tests then advance
// time, move the box and look at which rooms and contents are awake. Rooms report by raising the
// manager's loadedRooms. A test has to end the walk and let more than two seconds pass before it
// can expect a room to sleep.
struct RenderTest : ::testing::Test {
  void SetUp() override {
    Entity& walker = tw.Create("LevelGen");
    // Inactive until isBoss is set, so the walker does not wake as an ordinary one and start a
    // walk.
    walker.SetActive(false);
    gen = walker.AddComponent<LevelGeneration>();
    gen->isBoss = true;  // inert: the test decides when the walk has ended
    walker.SetActive(true);
    manager = tw.Create("GameManager").AddComponent<GameManager>();
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c) {
        // Column 2 of row 2 is centred at (32, -32); the tests below place things by these
        // positions.
        Vec3 centre{16.0f * c, -16.0f * r};
        Entity& room = tw.Spawn({{"base", "template:level/room"}}, centre);
        // Handles go in row by row, which RoomAt and BodyAt rely on: column 3 of row 2 is index 2
        // * 4 + 3 = 11.
        rooms.push_back(room.Handle());
        Entity& stone = tw.Spawn({{"base", "template:level/stone"}}, centre + Vec3{2, -6.5f});
        stone.SetParent(&room);
        Entity& body = tw.Create("Body", centre + Vec3{-3, -5}, &room);
        body.AddComponent<BoxCollider2D>();
        bodies.push_back(body.Handle());
      }
    box = &tw.Create("Box", {0, -8});  // touches the rooms of column 0, rows 0 and 1
    distance = box->AddComponent<RenderDistance>();
    // Covers x -7.5 to 7.5 and y -16 to 0 from its start. The width stays under the 16 of a
    // column, so a box centred on one column does not reach the next.
    distance->size = {15, 16};
  }
  Render& RoomAt(int c, int r) { return *rooms[static_cast<size_t>(r * 4 + c)]->GetComponent<Render>(); }
  Entity& BodyAt(int c, int r) { return *bodies[static_cast<size_t>(r * 4 + c)]; }
  void EndWalk() {
    gen->stopGeneration = true;
    ended = tw.clock().time;
  }

  LogCapture quiet;  // a bare run controller misses its screens
  test::TestWorld tw;
  LevelGeneration* gen = nullptr;
  GameManager* manager = nullptr;
  std::vector<EntityRef> rooms, bodies;
  Entity* box = nullptr;
  RenderDistance* distance = nullptr;
  double ended = 0;
};

TEST_F(RenderTest, EveryRoomReportsAboutTwoSecondsAfterTheWalkAndTheBoxedOnesStayAwake) {
  tw.Seconds(3);
  EXPECT_EQ(manager->loadedRooms, 0) << "nothing before the walk has ended";
  EXPECT_TRUE(BodyAt(3, 3).ActiveSelf());
  EndWalk();
  // The two waits bracket the report: none at 1.9 s, all sixteen by 2.15 s.
  tw.Seconds(1.9f);
  EXPECT_EQ(manager->loadedRooms, 0);
  tw.Seconds(0.25f);
  EXPECT_EQ(manager->loadedRooms, 16) << "the rooms the box keeps awake report too";
  tw.Seconds(5);
  EXPECT_EQ(manager->loadedRooms, 16) << "each room once";
  for (auto [c, r] : {std::pair{0, 0}, std::pair{0, 1}}) {
    EXPECT_TRUE(RoomAt(c, r).isRendered);
    EXPECT_TRUE(BodyAt(c, r).ActiveSelf());
  }
  EXPECT_FALSE(RoomAt(2, 2).isRendered);
  EXPECT_FALSE(BodyAt(2, 2).ActiveSelf());
}

TEST_F(RenderTest, ASleepingRoomKeepsThePlayerFinishAndUiAwakeAndItsTerrainInView) {
  std::vector<Entity*> kept;
  for (const char* tag : {"Player", "Finish", "UI"}) {
    // Five below the centre of room (2, 2), so inside it, and not parented to it: the tag is what
    // has to keep these awake.
    Entity& e = tw.Create(tag, {32, -37});
    e.tag = tag;
    e.AddComponent<BoxCollider2D>()->isTrigger = true;
    kept.push_back(&e);
  }
  EndWalk();
  tw.Seconds(2.5f);
  ASSERT_FALSE(RoomAt(2, 2).isRendered);
  for (Entity* e : kept) EXPECT_TRUE(e->ActiveSelf()) << e->tag;
  EXPECT_TRUE(RoomAt(2, 2).GetEntity().ActiveSelf()) << "the room's own entity stays awake";
  Entity* stone = nullptr;
  for (Entity* ch : RoomAt(2, 2).GetEntity().Children())
    if (ch->name == "Stone") stone = ch;
  ASSERT_NE(stone, nullptr);
  EXPECT_TRUE(stone->ActiveSelf()) << "the tile's look stays in view";
  // This is the stone's own child named Body, not the fixture's entity of that name, which belongs
  // to the room.
  EXPECT_FALSE(stone->Find("Body")->ActiveSelf()) << "its collider sleeps";
}

TEST_F(RenderTest, ARoomWokenAndLeftSleepsAgainWithoutASecondReportAndTakesNewcomersAlong) {
  EndWalk();
  tw.Seconds(2.5f);
  ASSERT_EQ(manager->loadedRooms, 16);
  Render& far = RoomAt(3, 2);
  ASSERT_FALSE(far.isRendered);

  // The centre of room (3, 2), far from the two rooms the box started on.
  box->SetPosition({48, -32});
  tw.Frames(2);
  EXPECT_TRUE(far.isRendered);
  EXPECT_TRUE(BodyAt(3, 2).ActiveSelf()) << "woken with its room";
  // Something walks in while the room is awake.
  Entity& newcomer = tw.Create("Bat", {50, -30});
  // Not made a child of the room, so the room has to pick it up by where it stands when it falls
  // asleep.
  newcomer.AddComponent<BoxCollider2D>();

  box->SetPosition({-40, 40});  // touches nothing
  tw.Seconds(1.4f);
  EXPECT_TRUE(far.isRendered) << "awake for 1.5 s after the box left";
  // Brings the time since the box left to 1.6 s, just past the 1.5 s limit.
  tw.Seconds(0.2f);
  EXPECT_FALSE(far.isRendered);
  EXPECT_FALSE(BodyAt(3, 2).ActiveSelf());
  EXPECT_FALSE(newcomer.ActiveSelf()) << "asleep with the room it was in";
  EXPECT_EQ(manager->loadedRooms, 16) << "no room reports a second time";

  box->SetPosition({48, -32});
  tw.Frames(2);
  EXPECT_TRUE(newcomer.ActiveSelf()) << "and awake with it";
}

TEST_F(RenderTest, ADecorationInARoomThatFallsAsleepWaitsForItsTerrain) {
  // A room placed at the end of the walk sleeps at two seconds, before its decorations' three.
  Vec3 floor{32, -38};
  // Put right under the decoration, since the room's own stone stands two columns to the side and
  // would not support it.
  tw.Spawn({{"base", "template:level/stone"}}, floor).SetParent(&RoomAt(2, 2).GetEntity());
  Entity& decor = tw.Spawn({{"base", "template:level/decor_skull"}}, floor + Vec3{0, 1});
  decor.SetParent(&RoomAt(2, 2).GetEntity());
  // A handle instead of the reference, because the decoration may be destroyed while time runs and
  // the test has to be able to ask whether it still exists.
  EntityRef ref = decor.Handle();
  EndWalk();
  // Past the three seconds at which an awake decoration would have been judged, so its survival
  // shows that sleep held the decision back.
  tw.Seconds(4);
  ASSERT_FALSE(RoomAt(2, 2).isRendered);
  ASSERT_TRUE(ref.Get()) << "asleep, not judged against sleeping terrain";
  EXPECT_FALSE(ref->ActiveSelf());
  box->SetPosition({32, -32});
  // Long enough for the woken decoration to finish its remaining wait and look for the stone below
  // it.
  tw.Seconds(2);
  ASSERT_TRUE(ref.Get()) << "decided once awake, with the terrain under it";
  EXPECT_FALSE(ref->GetComponent<Details>()->destroyMe);
}

}  // namespace
}  // namespace uc
