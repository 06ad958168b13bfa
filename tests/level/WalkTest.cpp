// The room walk and the grid completion, over a thousand seeds of the shipped stage's walker and
// grid markers. The rooms are stand-ins that log their lives, one per template of the shipped list
// and of the same roomType, so every seed runs in a few milliseconds.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

#include "LevelTestSupport.h"
#include "engine/Log.h"
#include "level/LevelGeneration.h"
#include "level/Room.h"
#include "level/RoomPos.h"

namespace uc {
namespace {

using test::Cell;
using test::CellAt;

struct RoomLife {
  uint64_t id;
  Cell cell;
  int type;
  long createdFrame;
};
// Spies are created by the engine from their type name and cannot be handed the fixture, so they
// find its list here. Null turns the logging off.
std::vector<RoomLife>* g_created = nullptr;

// Needs a Room on the same entity, since it reads the room type as soon as it is created.
class RoomSpy : public Behaviour {
 public:
  void OnCreate() override {
    if (g_created)
      g_created->push_back({GetEntity().Id(), CellAt(GetEntity().Position()), GetComponent<Room>()->roomType,
                            GetWorld().Time().frameCount});
  }
};

// Stay is a step that leaves the walker in its cell while the walk goes on; End is the step on
// which the walk stops.
enum class Kind { Right, Left, Down, Stay, End };
struct Step {
  Cell from, to;
  Kind kind;
  int typeBefore = -1;      // room type in `from` before the step
  uint64_t roomBefore = 0;  // and its entity
};

struct WalkTest : ::testing::Test {
  void SetUp() override {
    TypeRegistry::Instance().Register<RoomSpy>("RoomSpy");
    g_created = &created;
    // One stand-in per shipped room template, of the same roomType.
    tw.LoadScene(test::StageEntries({"StartPositions", "LevelGen", "Grid"}));
    // This refers into the loaded scene, so it is used up before PlaySeed loads another one.
    const auto& shipped = tw.world().FindByType<LevelGeneration>()->rooms;
    for (size_t i = 0; i < shipped.size(); ++i) {
      int type = shipped[i]->Root().GetComponent<Room>()->roomType;
      Json room = {{"name", "Room" + std::to_string(i)},
                   {"layer", "Room"},
                   {"tag", "Finish"},
                   {"components",
                    {{{"type", "Room"}, {"fields", {{"roomType", type}}}},
                     {{"type", "BoxCollider2D"}, {"fields", {{"isTrigger", true}, {"size", {16, 16}}}}},
                     {{"type", "RoomSpy"}}}}};
      // Kept in the order of the shipped list, so an index into the list picks a room of the same
      // type as in the real stage.
      standIns.push_back(&tw.engine().Templates().AddFromJson("test/walk_room_" + std::to_string(i), room));
    }
  }
  // The list is a member of the fixture and dies with it; the pointer must not reach into the next
  // test.
  void TearDown() override { g_created = nullptr; }

  // Maps each occupied cell to its room. When two rooms share a cell the later one found is kept,
  // and the clash is reported if the caller passed a string for it.
  std::map<Cell, Room*> RoomsByCell(std::string* clash) {
    std::map<Cell, Room*> out;
    for (Room* r : tw.world().FindAllByType<Room>()) {
      // A room that a step has just replaced can still be listed while it is being destroyed;
      // counting it would report a false clash with its successor.
      if (r->GetEntity().IsDestroying()) continue;
      Cell c = CellAt(r->GetEntity().Position());
      if (out.count(c) && clash) *clash = "two rooms in one cell";
      out[c] = r;
    }
    return out;
  }

  // Plays one seed; returns what went wrong ("" when nothing did).
  std::string PlaySeed(uint64_t seed) {
    created.clear();
    steps.clear();
    // Seeding comes before the load, so that any random draw from there on repeats for the same
    // seed.
    tw.engine().Rand().Seed(seed);
    tw.LoadScene(test::StageEntries({"StartPositions", "LevelGen", "Grid"}));
    LevelGeneration* gen = tw.world().FindByType<LevelGeneration>();
    // This has to happen before the first frame, in which the start room is already placed.
    gen->rooms.assign(standIns.begin(), standIns.end());
    const float minX = gen->minX, maxX = gen->maxX;
    std::ostringstream err;

    bool prevStop = false;
    float prevTimer = 0;
    long stopFrame = -1;
    double stopTime = 0;
    Cell at;
    for (long frame = 1; frame < 60 * 30; ++frame) {
      // Uses the timer and the stop flag as the previous frame left them, because the frame itself
      // changes both. With the timer starting at 0, frame 1 counts as a step too.
      bool stepping = prevTimer <= 0 && !prevStop;
      // What stands in the walker's cell before this frame's step (freed once a step replaces it).
      int typeBefore = -1;
      uint64_t roomBefore = 0;
      if (frame > 1) {
        auto rooms = RoomsByCell(nullptr);
        if (rooms.count(at)) {
          typeBefore = rooms[at]->roomType;
          roomBefore = rooms[at]->GetEntity().Id();
        }
      }
      tw.Frames(1);
      std::string clash;
      auto rooms = RoomsByCell(&clash);
      if (!clash.empty()) err << "frame " << frame << ": " << clash << "; ";
      if (frame == 1) {
        if (created.empty()) return "no start room";
        // The first room created is the start room. The walker may already have left it within
        // this same frame, so its own position would not do as the starting cell.
        at = created.front().cell;
      }
      Cell now = CellAt(gen->GetEntity().Position());
      if (stepping) {
        Step s{at, now, Kind::Stay};
        // Tested first, because an ending step that leaves the walker in place would otherwise
        // pass for Stay.
        if (gen->stopGeneration && !prevStop)
          s.kind = Kind::End;
        else if (now.row == at.row + 1 && now.col == at.col)
          s.kind = Kind::Down;
        else if (now.row == at.row && now.col == at.col + 1)
          s.kind = Kind::Right;
        else if (now.row == at.row && now.col == at.col - 1)
          s.kind = Kind::Left;
        else if (!(now == at))
          err << "step " << steps.size() << " jumped from (" << at.col << "," << at.row << ") to (" << now.col
              << "," << now.row << "); ";
        s.typeBefore = typeBefore;
        s.roomBefore = roomBefore;
        steps.push_back(s);
      } else if (!(now == at)) {
        err << "the walker moved between steps; ";
      }
      at = now;
      if (gen->stopGeneration && !prevStop) {
        // The frame number serves the check on filling, the time serves the checks on the markers'
        // one-second life.
        stopFrame = frame;
        stopTime = tw.clock().time;
        latestEnd = std::max(latestEnd, stopTime);
      }
      // Markers fill their cells on the first frame in which they see the walk ended.
      if (stopFrame > 0 && frame == stopFrame + 1 && rooms.size() != 16)
        err << "one frame after the walk, " << rooms.size() << " cells hold a room; ";
      // The markers must last until 0.95 s after the stop and be gone by 1.025 s, which is one
      // second plus one and a half frames at 60 a second.
      size_t markers = tw.world().FindAllByType<RoomPos>(true).size();
      if (stopFrame > 0 && tw.clock().time < stopTime + 0.95 && frame > stopFrame + 1 && markers == 0)
        err << "markers went before their second was up; ";
      if (stopFrame > 0 && tw.clock().time > stopTime + 1.0 + 1.5 / 60) {
        if (markers != 0) err << markers << " markers left one second after the walk; ";
        break;
      }
      prevStop = gen->stopGeneration;
      // Read after the frame, so that the next pass knows whether its own frame will step.
      prevTimer = static_cast<float>(test::FieldOf(*gen, "timeBtwSpawn").get<double>());
      // Stops at the first bad frame, since later messages would mostly follow from it.
      if (!err.str().empty()) return err.str();
    }
    if (stopFrame < 0) return "the walk never ended";

    // The route: the start cell and every cell a step moved into.
    std::vector<Cell> route{steps.front().from};
    for (const Step& s : steps)
      if (s.kind != Kind::Stay && s.kind != Kind::End) route.push_back(s.to);
    // A set refuses a cell it already holds, so a failed insert means the route crossed itself.
    std::set<Cell> seen;
    for (Cell c : route)
      if (!seen.insert(c).second) err << "cell (" << c.col << "," << c.row << ") entered twice; ";
    if (route.front().row != 0) err << "the walk did not start in the top row; ";

    const Step& last = steps.back();
    if (last.kind != Kind::End) err << "the walk ended without its ending step; ";
    if (last.from.row != 3) err << "the walk ended outside the bottom row; ";
    if (test::FieldOf(*gen, "direction").get<int>() != 5) err << "the ending step was not a down step; ";
    for (size_t i = 0; i + 1 < steps.size(); ++i)
      if (steps[i].kind == Kind::End) err << "steps after the end; ";

    auto final = RoomsByCell(nullptr);
    if (final.size() != 16) err << final.size() << " cells filled; ";
    // An empty cell gives -1, which fails each of the range and type checks below.
    auto typeOf = [&](Cell c) { return final.count(c) ? final[c]->roomType : -1; };
    // Takes the route in neighbouring pairs and uses the final rooms, so a room replaced along the
    // way is judged by what took its place.
    for (size_t i = 0; i + 1 < route.size(); ++i) {
      Cell a = route[i], b = route[i + 1];
      if (a.row == b.row) {
        if (typeOf(a) < 1 || typeOf(a) > 4 || typeOf(b) < 1 || typeOf(b) > 4)
          err << "side step between rooms that do not both open left and right; ";
      } else {
        // The upper room must open downward (2 or 4) and the lower one upward (3 or 4). For
        // example, 2 above 3 passes, while 1 above 3 leaves the route blocked.
        int up = typeOf(a), down = typeOf(b);
        if ((up != 2 && up != 4) || (down != 3 && down != 4))
          err << "down step from a type " << up << " into a type " << down << " room; ";
      }
    }
    for (size_t i = 0; i < steps.size(); ++i) {
      const Step& s = steps[i];
      if (s.kind == Kind::Stay) {
        ++stays;
        if (i == 0 && s.from.col == 3) ++stayFirstAtRight;
        // The bounds are world positions and a cell is 16 wide, so dividing gives the column: a
        // bound of 48 would be column 3.
        bool atBound = s.from.col == static_cast<int>(maxX / 16) || s.from.col == static_cast<int>(minX / 16);
        if (!atBound) err << "a step stayed away from the bounds; ";
        // A step held back at the side must turn into a down step next. In the bottom row that
        // down step ends the walk, which is why End is accepted as well.
        if (i + 1 < steps.size() && steps[i + 1].kind != Kind::Down && steps[i + 1].kind != Kind::End)
          err << "the step after one at a bound did not go down; ";
      }
      if (s.kind == Kind::Down && i > 0 && steps[i - 1].kind == Kind::Down) {
        ++doubleDowns;
        // The room between was entered from above and left downward, so it needs both openings,
        // and only type 4 has them.
        if (typeOf(s.from) != 4)
          err << "two down steps left a type " << typeOf(s.from) << " room between them; ";
      }
      // Such a room already has the opening the step needs. The entity id is compared, not the
      // type, so that even a swap for an equal room is noticed.
      if (s.kind == Kind::Down && (s.typeBefore == 2 || s.typeBefore == 4)) {
        ++kept;
        if (!final.count(s.from) || final[s.from]->GetEntity().Id() != s.roomBefore)
          err << "a room that opens downward was replaced; ";
      }
    }
    // The route's cells got their rooms from the walk alone.
    std::set<Cell> routeCells(route.begin(), route.end());
    // Rooms made from the stopping frame on come from the grid completion, which may fill only the
    // cells the route left empty.
    for (const RoomLife& r : created)
      if (r.createdFrame >= stopFrame && routeCells.count(r.cell))
        err << "a cell of the route got a second room; ";
    return err.str();
  }

  test::TestWorld tw;
  std::vector<const Template*> standIns;
  std::vector<RoomLife> created;
  std::vector<Step> steps;
  // These add up over all seeds of a test and are not reset by PlaySeed, unlike the two lists
  // above.
  int stays = 0, stayFirstAtRight = 0, doubleDowns = 0, kept = 0;
  double latestEnd = 0;
};

TEST_F(WalkTest, AThousandSeedsLeaveOneConnectedRouteAndAFullGrid) {
  LogCapture quiet;  // the down step logs the room it stands in
  int failures = 0;
  // Gives up after five bad seeds, so that one broken rule does not print a thousand failures.
  for (uint64_t seed = 1; seed <= 1000 && failures < 5; ++seed) {
    std::string why = PlaySeed(seed);
    if (!why.empty()) {
      ADD_FAILURE() << "seed " << seed << ": " << why;
      ++failures;
    }
    quiet.Clear();
  }
  // The seeds must have walked into the cases the rules are about.
  EXPECT_GT(stayFirstAtRight, 0) << "no walk started in the rightmost column with a step to the right";
  EXPECT_GT(stays, 0);
  EXPECT_GT(doubleDowns, 0);
  EXPECT_GT(kept, 0);
  // The exit is placed five seconds in, in the room where the walker then stands: the last one.
  EXPECT_LT(latestEnd, 4.0) << "the stage's pace lets a walk run too long";
}

}  // namespace
}  // namespace uc

namespace uc {
namespace {

// A walk that starts in the bottom row ends at its first down step: the stage is that row's rooms
// and the grid completion's.
TEST_F(WalkTest, AWalkStartingInTheBottomRowEndsAtItsFirstDownStep) {
  LogCapture quiet;
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    Json scene = test::StageEntries({"LevelGen", "Grid"});
    // With cells of 16 and rows counted downward, (16, -48) is column 1, row 3: the bottom row.
    scene["entities"].push_back({{"name", "BottomStart"}, {"position", {16, -48}}});
    for (Json& e : scene["entities"])
      if (e["name"] == "LevelGen") e["components"][0]["fields"]["startingPositions"] = {"#BottomStart"};
    tw.engine().Rand().Seed(seed);
    created.clear();
    tw.LoadScene(scene);
    LevelGeneration* gen = tw.world().FindByType<LevelGeneration>();
    gen->rooms.assign(standIns.begin(), standIns.end());
    while (!gen->stopGeneration && tw.clock().time < 10) tw.Frames(1);
    ASSERT_TRUE(gen->stopGeneration) << "seed " << seed;
    long stop = tw.clock().frameCount;
    // Only rooms made before the stop are judged, as the grid completion goes on to fill the other
    // rows.
    for (const RoomLife& r : created)
      if (r.createdFrame < stop) {
        EXPECT_EQ(r.cell.row, 3) << "seed " << seed << ": the walk left the bottom row";
      }
    // The markers fill their cells one frame after the stop, so two frames are enough for all 16.
    tw.Frames(2);
    EXPECT_EQ(RoomsByCell(nullptr).size(), 16u) << "seed " << seed;
  }
}

TEST_F(WalkTest, TheDebugKeyReloadsTheStageDuringAndAfterTheWalkButNotInABossStage) {
  LogCapture quiet;
  // The first time falls within the walk, the second well after it: the seeds above all end before
  // 4 s.
  for (float when : {0.2f, 6.0f}) {
    tw.LoadScene(2);
    tw.Seconds(when);
    tw.Tap("LeftControl");
    tw.Frames(1);
    EXPECT_EQ(tw.world().SceneIndex(), 2);
    // The frame count starts again with a new scene. Without a reload it would be past 3 even in
    // the short case, as 0.2 s is about 12 frames.
    EXPECT_LT(tw.clock().frameCount, 3) << "a fresh stage after " << when << " s";
    EXPECT_FALSE(tw.world().FindByType<LevelGeneration>()->stopGeneration);
  }

  Json boss = test::StageEntries({"StartPositions", "LevelGen", "Grid"});
  for (Json& e : boss["entities"])
    if (e["name"] == "LevelGen") e["components"][0]["fields"]["isBoss"] = true;
  tw.LoadScene(boss);
  tw.Seconds(1);
  long frames = tw.clock().frameCount;
  tw.Tap("LeftControl");
  tw.Frames(2);
  // The tap takes one frame and the call after it two. A reload would have set the count back to
  // almost nothing.
  EXPECT_EQ(tw.clock().frameCount, frames + 3) << "the key does nothing in a boss stage";
  EXPECT_TRUE(tw.world().FindAllByType<Room>(true).empty()) << "an inert walker places no room";
}

}  // namespace
}  // namespace uc
