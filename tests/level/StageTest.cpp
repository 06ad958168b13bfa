// The shipped stage as a whole: sixteen rooms on sixteen cells, every room reporting itself
// loaded, the navigation graph keeping the walls of sleeping rooms, and the
// stage map written by the executable.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "LevelTestSupport.h"
#include "engine/Log.h"
#include "engine/PathService.h"
#include "level/Details.h"
#include "level/LevelGeneration.h"
#include "level/Render.h"
#include "level/Room.h"
#include "level/RoomPos.h"
#include "level/Tile.h"
#include "run/GameManager.h"

namespace uc {
namespace {

TEST(StageTest, EveryCellHoldsOneRoomAllReportAndTheGraphKeepsSleepingWalls) {
  LogCapture quiet;
  test::TempDir data;
  for (uint64_t seed : {2u, 5u, 8u}) {
    SCOPED_TRACE(seed);
    test::TestWorld tw(seed, data.Path());
    tw.LoadScene(2);
    LevelGeneration* gen = tw.world().FindByType<LevelGeneration>();
    GameManager* gm = tw.world().FindByType<GameManager>();
    ASSERT_TRUE(gen && gm);
    while (!gen->stopGeneration) tw.Frames(1);
    tw.Seconds(1.9f);
    EXPECT_LT(gm->loadedRooms, 14);
    tw.Seconds(0.4f);
    EXPECT_EQ(gm->loadedRooms, 16) << "every room reports, also those the player's box keeps awake";
    EXPECT_FALSE(gm->loadScreen->ActiveSelf()) << "the load screen has lifted";
    if (tw.clock().time < 5.5) tw.Seconds(static_cast<float>(5.5 - tw.clock().time));

    std::set<test::Cell> cells;
    for (Room* r : tw.world().FindAllByType<Room>(true)) {
      test::Cell c = test::CellAt(r->GetEntity().Position());
      EXPECT_TRUE(c.col >= 0 && c.col < 4 && c.row >= 0 && c.row < 4);
      EXPECT_TRUE(cells.insert(c).second) << "two rooms in a cell";
    }
    EXPECT_EQ(cells.size(), 16u);
    EXPECT_TRUE(tw.world().FindAllByType<RoomPos>(true).empty());

    // The exit's rescan came after the rooms had gone to sleep; their walls are still in the graph.
    PathService* nav = PathService::Find(tw.world());
    ASSERT_NE(nav, nullptr);
    EXPECT_GE(nav->ScanCount(), 2) << "scanned at the start and by the exit";
    int blocked = 0, asleep = 0;
    for (Render* r : tw.world().FindAllByType<Render>()) {
      if (r->isRendered) continue;
      ++asleep;
      // The left wall of every room: column 0, rows 1 to 9.
      Vec3 c = r->GetEntity().Position();
      blocked += !nav->Graph().IsWalkable({c.x - 7.5f, c.y + 3});
    }
    EXPECT_GE(asleep, 7) << "the player's box covers the view: a few rooms around it stay awake";
    EXPECT_EQ(blocked, asleep);
  }
}

TEST(StageTest, TileLooksMatchTheFinishedGrid) {
  LogCapture quiet;
  test::TempDir data;
  std::vector<uint64_t> seeds = {331, 332};
  for (uint64_t s = 1; s <= 30; ++s) seeds.push_back(s);
  for (uint64_t seed : seeds) {
    SCOPED_TRACE(seed);
    test::TestWorld tw(seed, data.Path());
    tw.LoadScene(2);
    tw.Seconds(7);
    // Every terrain cell of the finished stage, asleep or awake.
    std::set<std::pair<long, long>> terrain;
    auto cell = [](Vec2 p) {
      return std::make_pair(std::lround(std::floor(p.x)), std::lround(std::floor(p.y)));
    };
    for (Entity* e : tw.world().Entities())
      if (!e->IsDestroying() && e->CompareTag("Tile") && e->GetComponent<Collider>())
        terrain.insert(cell(e->Position().xy()));
    int wrong = 0;
    for (Tile* t : tw.world().FindAllByType<Tile>(true)) {
      const bool want[4] = {terrain.count(cell(t->detectUp->Position().xy())) > 0,
                            terrain.count(cell(t->detectDown->Position().xy())) > 0,
                            terrain.count(cell(t->detectLeft->Position().xy())) > 0,
                            terrain.count(cell(t->detectRight->Position().xy())) > 0};
      const bool have[4] = {t->isCollUp, t->isCollDown, t->isCollLeft, t->isCollRight};
      for (int side = 0; side < 4; ++side) wrong += want[side] != have[side];
    }
    EXPECT_EQ(wrong, 0) << "tile sides whose look does not match the terrain beside them";
  }
}

// Overlap queries on a stage being built, rooms waking and sleeping and bodies on the move: each
// tile's four probes and circles and boxes round every moving body give the answer Box2D's own
// tree gives (the exact mode), at many moments of many stages.
TEST(StageTest, QueriesOnAStageAnswerAsTheExactLookUps) {
  LogCapture quiet;
  test::TempDir data;
  auto ids = [](const std::vector<Collider*>& found) {
    std::vector<uint64_t> out;
    for (Collider* c : found) out.push_back(c->ColliderId());
    return out;
  };
  int asked = 0, met = 0;
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(seed);
    test::TestWorld tw(seed, data.Path());
    tw.LoadScene(2);
    tw.Hold("Horizontal+", true);
    auto& P = tw.world().Physics();
    for (int moment = 0; moment < 12; ++moment) {
      tw.Frames(37);
      std::vector<std::pair<Vec2, float>> circles;
      for (Tile* t : tw.world().FindAllByType<Tile>())
        for (const EntityRef* probe : {&t->detectUp, &t->detectDown, &t->detectLeft, &t->detectRight})
          circles.push_back({(*probe)->Position().xy(), t->radius});
      std::vector<Vec2> bodies;
      for (RigidBody2D* rb : tw.world().FindAllByType<RigidBody2D>())
        bodies.push_back(rb->GetEntity().Position().xy());
      for (Vec2 at : bodies)
        for (float r : {0.3f, 1.0f, 2.5f}) circles.push_back({at, r});
      for (const auto& [at, r] : circles) {
        P.SetExactQueries(true);
        auto exact = ids(P.OverlapCircleAll(at, r));
        P.SetExactQueries(false);
        ASSERT_EQ(ids(P.OverlapCircleAll(at, r)), exact)
            << "circle at (" << at.x << ", " << at.y << ") radius " << r;
        met += !exact.empty();
        ++asked;
      }
      for (Vec2 at : bodies)
        for (Vec2 size : {Vec2{1, 2}, Vec2{6, 3}, Vec2{17, 17}}) {
          P.SetExactQueries(true);
          auto exact = ids(P.OverlapBoxAll(at, size, 0));
          P.SetExactQueries(false);
          ASSERT_EQ(ids(P.OverlapBoxAll(at, size, 0)), exact)
              << "box at (" << at.x << ", " << at.y << ") size " << size.x << "x" << size.y;
          ++asked;
        }
    }
  }
  EXPECT_GT(asked, 100000);
  EXPECT_GT(met, asked / 2) << "the probes met terrain";
}

TEST(StageTest, DecorationsThatStayRestOnTerrain) {
  LogCapture quiet;
  test::TempDir data;
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    test::TestWorld tw(seed, data.Path());
    tw.LoadScene(2);
    // Long enough for every room to sleep and wake: the player walks through the first rows.
    tw.Hold("Horizontal+", true);
    tw.Seconds(9);
    tw.Hold("Horizontal+", false);
    tw.Seconds(6);
    std::set<std::pair<long, long>> terrain;
    auto cell = [](Vec2 p) {
      return std::make_pair(std::lround(std::floor(p.x)), std::lround(std::floor(p.y)));
    };
    for (Entity* e : tw.world().Entities())
      if (!e->IsDestroying() && e->CompareTag("Tile") && e->GetComponent<Collider>())
        terrain.insert(cell(e->Position().xy()));
    for (Details* d : tw.world().FindAllByType<Details>(true)) {
      if (d->GetEntity().IsDestroying() || d->destroyMe) continue;  // gone, or its check is still to come
      const Vec2 probe = d->detectDown->Position().xy();
      EXPECT_TRUE(terrain.count(cell(probe)) > 0)
          << d->GetEntity().Path() << " at (" << d->GetEntity().Position().x << ","
          << d->GetEntity().Position().y << ") stands on nothing";
    }
  }
}

TEST(StageTest, TheExecutableWritesTheWholeStageAsAPicture) {
  test::TempDir tmp;
  std::string png = tmp.File("stage.png");
  auto r =
      test::RunGame("--headless --scene 2 --seed 4 --seconds 6 --data-dir " + tmp.Path() + " --map " + png);
  ASSERT_EQ(r.status, 0) << r.err;
  std::string bytes = test::ReadFile(png);
  ASSERT_GT(bytes.size(), 24u);
  ASSERT_EQ(bytes.substr(1, 3), "PNG");
  auto be32 = [&](size_t at) {
    return (uint32_t(uint8_t(bytes[at])) << 24) | (uint32_t(uint8_t(bytes[at + 1])) << 16) |
           (uint32_t(uint8_t(bytes[at + 2])) << 8) | uint32_t(uint8_t(bytes[at + 3]));
  };
  // Four cells of 16 units and a unit of wall on each side, at 16 pixels a unit.
  EXPECT_EQ(be32(16), 66u * 16);
  EXPECT_EQ(be32(20), 66u * 16);
}

}  // namespace
}  // namespace uc
