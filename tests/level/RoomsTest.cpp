// The shipped rooms: the walk's contract (and the load refusing a room that breaks it, naming the
// file), the variety the layout spots give, and that every room can be crossed through every
// variant with jumps of at most three tiles and no bombs.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "LevelTestSupport.h"
#include "app/GameTypes.h"
#include "engine/DataError.h"
#include "engine/TiledMap.h"
#include "level/Details.h"
#include "level/LevelGeneration.h"
#include "level/Room.h"
#include "level/RoomContract.h"
#include "level/RoomLayout.h"
#include "level/SpawnPoint.h"
#include "level/SpawnTile.h"
#include "level/Tile.h"
#include "world/Door.h"
#include "world/Fog.h"

namespace fs = std::filesystem;

namespace uc {
namespace {

using Side = RoomContract::Side;

// A room as a 16 x 16 grid of cells, row 0 at the top, for a walker one tile wide and two tall.
class Crossing {
 public:
  static constexpr int N = 16;
  static constexpr int kRise = 3;   // tiles a jump climbs
  static constexpr int kReach = 5;  // columns a jump crosses

  explicit Crossing(const std::vector<SolidBox>& solids) {
    for (const SolidBox& b : solids)
      for (int row = 0; row < N; ++row)
        for (int col = 0; col < N; ++col) {
          float x0 = col - 8.0f, y1 = 8.0f - row;  // the cell spans x0..x0+1, y1-1..y1
          if (b.min.x < x0 + 1 - 0.05f && b.max.x > x0 + 0.05f && b.min.y < y1 - 0.05f &&
              b.max.y > y1 - 1 + 0.05f)
            cell[row][col] = std::max(cell[row][col], b.oneWay ? 1 : 2);
        }
  }

  // Which exits a walker reaches from an entry.
  std::set<Side> From(Side entry) const {
    std::set<Side> out;
    std::vector<std::pair<int, int>> todo;
    std::set<std::pair<int, int>> seen;
    auto land = [&](int col, int feet) {
      // Falls from (col, feet) until something holds it; out at the bottom is the bottom exit.
      while (true) {
        if (feet + 1 >= N) {
          if (Free(col, feet)) out.insert(Side::Bottom);
          return;
        }
        if (Holds(col, feet + 1)) break;
        ++feet;
      }
      if (Body(col, feet) && seen.insert({col, feet}).second) todo.push_back({col, feet});
    };
    if (entry == Side::Left) land(0, 13);
    if (entry == Side::Right) land(N - 1, 13);
    if (entry == Side::Top)
      for (int col = 6; col <= 9; ++col) land(col, 1);
    while (!todo.empty()) {
      auto [col, feet] = todo.back();
      todo.pop_back();
      if (feet >= 10 && feet <= 13) {
        if (col == 0) out.insert(Side::Left);
        if (col == N - 1) out.insert(Side::Right);
      }
      for (int dx : {-1, 1})
        if (Body(col + dx, feet)) land(col + dx, feet);
      // A jump: straight up by `rise`, across at that height, then down wherever it falls.
      for (int rise = 1; rise <= kRise; ++rise) {
        bool up = true;
        for (int k = 1; k <= rise && up; ++k) up = Body(col, feet - k);
        if (!up) break;
        for (int dir : {-1, 1})
          for (int dx = 1; dx <= kReach; ++dx) {
            if (!Body(col + dir * dx, feet - rise)) break;
            land(col + dir * dx, feet - rise);
          }
      }
    }
    return out;
  }

 private:
  bool Free(int col, int row) const {
    return col >= 0 && col < N && (row < 0 || (row < N && cell[row][col] < 2));
  }
  bool Holds(int col, int row) const {
    return row >= 0 && row < N && col >= 0 && col < N && cell[row][col] >= 1;
  }
  // Room for the body with its feet in `feet`: that cell and the one above.
  bool Body(int col, int feet) const { return feet >= 1 && Free(col, feet) && Free(col, feet - 1); }
  int cell[N][N] = {};  // 0 free, 1 one-way ledge, 2 solid
};

struct RoomsTest : ::testing::Test {
  void SetUp() override {
    tw.LoadScene(test::StageEntries({"StartPositions", "LevelGen", "Grid"}));
    walker = tw.world().FindByType<LevelGeneration>();
    ASSERT_NE(walker, nullptr);
  }
  std::vector<SolidBox> Solids(const Template& t, const RoomLayout::Choice& c) {
    return RoomLayout::Solids(t.Root(), RoomLayout::PlayerSolidLayers(), c);
  }
  test::TestWorld tw;
  LevelGeneration* walker = nullptr;
};

TEST_F(RoomsTest, TheListHoldsTheRouteRoomsAndEnoughFillersAndTheRouteRoomsVary) {
  ASSERT_GE(walker->rooms.size(), 13u) << "index 0, the four route rooms and at least eight fillers";
  for (int i = 1; i <= 4; ++i) {
    const Template& t = *walker->rooms[static_cast<size_t>(i)];
    SCOPED_TRACE(t.Name());
    EXPECT_EQ(t.Root().GetComponent<Room>()->roomType, i);
    int varied = 0;
    for (const SpawnTile* spot : RoomLayout::Spots(t.Root())) varied += spot->objectsToSpawn.size() >= 3;
    EXPECT_GE(varied, 3) << "layout spots with at least three alternatives";
  }
  std::set<std::string> names;
  for (const TemplateRef& r : walker->rooms) names.insert(r->Name());
  EXPECT_EQ(names.size(), walker->rooms.size()) << "no template twice";
}

TEST_F(RoomsTest, EveryRoomCrossesBetweenItsOpeningsInEveryVariantWithoutBombs) {
  for (size_t i = 0; i < walker->rooms.size(); ++i) {
    const Template& t = *walker->rooms[i];
    SCOPED_TRACE(t.Name());
    std::vector<const SpawnTile*> spots = RoomLayout::Spots(t.Root());
    std::vector<size_t> pick(spots.size(), 0);
    int variants = 0;
    // Every combination of the spots' alternatives.
    while (true) {
      RoomLayout::Choice choice = [&](const SpawnTile& s) {
        for (size_t k = 0; k < spots.size(); ++k)
          if (spots[k] == &s) return std::vector<size_t>{pick[k]};
        return std::vector<size_t>{0};
      };
      std::vector<SolidBox> solids = Solids(t, choice);
      Crossing room(solids);
      std::set<Side> exits = {Side::Left, Side::Right};
      std::set<Side> entries = {Side::Left, Side::Right};
      if (!RoomContract::Blocking(solids, Side::Bottom, walker->moveIncrement)) exits.insert(Side::Bottom);
      if (!RoomContract::Blocking(solids, Side::Top, walker->moveIncrement)) entries.insert(Side::Top);
      for (Side in : entries) {
        std::set<Side> reached = room.From(in);
        for (Side out : exits)
          if (out != in && !reached.count(out)) {
            std::string v;
            for (size_t k = 0; k < spots.size(); ++k) v += " " + spots[k]->objectsToSpawn[pick[k]]->Name();
            ADD_FAILURE() << "from the " << RoomContract::Name(in) << " the " << RoomContract::Name(out)
                          << " cannot be reached with:" << (v.empty() ? " (no spots)" : v);
          }
      }
      ++variants;
      size_t k = 0;
      while (k < spots.size() && ++pick[k] == spots[k]->objectsToSpawn.size()) pick[k++] = 0;
      if (k == spots.size()) break;
    }
    EXPECT_GE(variants, 1);
  }
}

TEST_F(RoomsTest, TheCrossingCheckSeesAWallAndAHighStep) {
  // The check itself: a full wall, and a step one tile higher than a jump, stop a walker.
  auto box = [](float x0, float y0, float x1, float y1) {
    SolidBox b;
    b.min = {x0, y0};
    b.max = {x1, y1};
    return b;
  };
  std::vector<SolidBox> floor = {box(-8, -8, 8, -6)};
  EXPECT_EQ(Crossing(floor).From(Side::Left).count(Side::Right), 1u);
  auto wall = floor;
  wall.push_back(box(0, -6, 1, 8));
  EXPECT_EQ(Crossing(wall).From(Side::Left).count(Side::Right), 0u);
  auto high = floor;
  high.push_back(box(0, -6, 1, -6 + Crossing::kRise + 1));
  EXPECT_EQ(Crossing(high).From(Side::Left).count(Side::Right), 0u);
  auto low = floor;
  low.push_back(box(0, -6, 1, -6 + Crossing::kRise));
  EXPECT_EQ(Crossing(low).From(Side::Left).count(Side::Right), 1u);
}

TEST_F(RoomsTest, EveryDoorStandsBetweenTwoLightAreasItsLightingBoxReaches) {
  // A door's lighting box must reach the areas on both of its sides: one it misses never lights
  // when the door opens, and is never darkened behind the player when it shuts.
  int doors = 0;
  for (const TemplateRef& r : walker->rooms) {
    SCOPED_TRACE(r->Name());
    std::vector<const Entity*> all{&r->Root()};
    for (size_t i = 0; i < all.size(); ++i)
      for (const Entity* c : all[i]->Children()) all.push_back(c);
    for (const Entity* e : all) {
      const Door* door = e->GetComponent<Door>();
      if (!door) continue;
      ++doors;
      const Vec2 at = e->Position().xy();
      bool left = false, right = false;
      for (const Entity* f : all) {
        const BoxCollider2D* area = f->GetComponent<Fog>() ? f->GetComponent<BoxCollider2D>() : nullptr;
        if (!area) continue;
        const Vec2 c = f->Position().xy() + area->offset;
        const bool overlaps = std::fabs(c.x - at.x) * 2 < area->size.x + door->size.x &&
                              std::fabs(c.y - at.y) * 2 < area->size.y + door->size.y;
        if (!overlaps) continue;
        left = left || c.x < at.x;
        right = right || c.x > at.x;
      }
      EXPECT_TRUE(left && right) << "the door at (" << at.x << ", " << at.y << ") lights the areas on "
                                 << (left    ? "its left only"
                                     : right ? "its right only"
                                             : "neither side");
    }
  }
  EXPECT_GE(doors, 2) << "the rooms hold doors";
}

TEST_F(RoomsTest, TerrainLooksDecorationsSpotsAndTablesAreCompleteInEveryTemplate) {
  for (const std::string& name : tw.engine().Templates().ListAll()) {
    SCOPED_TRACE(name);
    const Template& t = tw.engine().Templates().Get(name);
    std::vector<const Entity*> all{&t.Root()};
    for (size_t i = 0; i < all.size(); ++i)
      for (const Entity* c : all[i]->Children()) all.push_back(c);
    for (const Entity* e : all) {
      if (const Tile* tile = e->GetComponent<Tile>()) {
        EXPECT_GE(tile->StoneUpSprites.size(), 8u);
        EXPECT_GE(tile->StoneMidSprites.size(), 11u);
        EXPECT_GE(tile->StoneDownSprites.size(), 8u);
        EXPECT_GE(tile->StonePlatSprites.size(), 4u);
        for (const EntityRef& probe : {tile->detectUp, tile->detectDown, tile->detectLeft, tile->detectRight})
          EXPECT_TRUE(probe.Get()) << "a probe is missing";
        bool tagged = e->CompareTag("Tile");
        for (const Entity* c : e->Children())
          tagged = tagged || (c->CompareTag("Tile") && c->GetComponent<Collider>());
        EXPECT_TRUE(tagged) << "terrain is recognised by a collider tagged Tile";
      }
      if (const Details* d = e->GetComponent<Details>()) {
        EXPECT_GE(d->detailsToShow.size(), 1u);
        EXPECT_TRUE(d->detectDown.Get());
      }
      if (const SpawnTile* s = e->GetComponent<SpawnTile>()) {
        EXPECT_GE(s->objectsToSpawn.size(), 1u);
        for (const TemplateRef& alt : s->objectsToSpawn) EXPECT_TRUE(alt);
      }
      if (const SpawnPoint* p = e->GetComponent<SpawnPoint>()) {
        for (const SpawnObject& o : p->lootTable) EXPECT_GE(o.dropRarity, 0);
      }
    }
  }
}

TEST_F(RoomsTest, TheTilesetShowsInTiledWhatTheGamePlaces) {
  // The tileset's grid must fall on the atlas's frames, and each tile must place what it shows.
  std::string dir = std::string(UNDERCROFT_TEST_ASSETS);
  Json ts = Json::parse(std::ifstream(dir + "/rooms/terrain.tsj"));
  Json atlas = Json::parse(std::ifstream(dir + "/sprites/terrain.json"));
  const int cols = ts["columns"], margin = ts["margin"], spacing = ts["spacing"], tw16 = ts["tilewidth"];
  EXPECT_EQ(fs::path(dir + "/rooms/" + ts["image"].get<std::string>()).lexically_normal(),
            fs::path(dir + "/sprites/terrain.png").lexically_normal());
  std::map<int, std::string> frameAt;
  for (auto it = atlas["frames"].begin(); it != atlas["frames"].end(); ++it) {
    const Json& r = it.value()["rect"];
    int x = r[0], y = r[1];
    ASSERT_EQ((x - margin) % (tw16 + spacing), 0) << it.key() << " is off the tileset's grid";
    ASSERT_EQ((y - margin) % (tw16 + spacing), 0) << it.key() << " is off the tileset's grid";
    frameAt[(y - margin) / (tw16 + spacing) * cols + (x - margin) / (tw16 + spacing)] = it.key();
  }
  int placing = 0;
  for (const Json& tile : ts["tiles"]) {
    int id = tile["id"];
    ASSERT_TRUE(frameAt.count(id)) << "tile " << id << " shows no frame";
    std::string templ, sprite;
    for (const Json& p : tile["properties"]) {
      if (p["name"] == "template") templ = p["value"];
      if (p["name"] == "SpriteRenderer.sprite") sprite = p["value"];
    }
    ASSERT_FALSE(templ.empty()) << "tile " << id;
    EXPECT_NO_THROW(tw.engine().Templates().Get(templ)) << templ;
    const Template& t = tw.engine().Templates().Get(templ);
    std::string shown = "terrain/" + frameAt[id];
    if (!sprite.empty()) {
      EXPECT_EQ(sprite, "sprite:" + shown);
    }
    // Terrain that picks its own look shows one of its looks in the editor.
    if (const Tile* look = t.Root().GetComponent<Tile>()) {
      bool among = false;
      for (const auto* set :
           {&look->StoneUpSprites, &look->StoneMidSprites, &look->StoneDownSprites, &look->StonePlatSprites})
        for (const SpriteRef& s : *set) among = among || s->name == shown || frameAt[id] == "column_0";
      EXPECT_TRUE(among) << "tile " << id << " shows " << shown << ", which " << templ << " never takes";
    }
    ++placing;
  }
  EXPECT_GT(placing, 30);
}

// Loads a stage whose room list has one broken room, from a copy of the assets.
struct BrokenRoomTest : ::testing::Test {
  void SetUp() override {
    fs::copy(UNDERCROFT_TEST_ASSETS, root, fs::copy_options::recursive);
    map = Json::parse(std::ifstream(root + "/rooms/route_lrb.tmj"));
  }
  // Loads a stage in `engine` whose walker has the shipped rooms list with its entry 2 replaced
  // by rooms/broken; the refusal's text, or "" when it loads.
  std::string LoadStage(Engine& engine, const Json& walkerFields) {
    Json scene = test::StageEntries({"StartPositions", "LevelGen", "Grid"});
    Json walker = Json::parse(std::ifstream(root + "/templates/level/walker.json"));
    Json rooms = walker["components"][0]["fields"]["rooms"];
    rooms[2] = "template:rooms/broken";
    for (Json& e : scene["entities"])
      if (e["name"] == "LevelGen") {
        e["components"][0]["fields"]["rooms"] = rooms;
        e["components"][0]["fields"].update(walkerFields);
      }
    try {
      engine.LoadSceneFromJson(scene, root + "/scenes/stage.json", 2);
    } catch (const DataError& e) {
      return e.what();
    }
    return "";
  }
  // The same in a new engine, with `brokenMap` as rooms/broken.
  std::string LoadError(const Json& brokenMap, const Json& walkerFields = Json::object()) {
    std::ofstream(root + "/rooms/broken.tmj") << brokenMap.dump();
    RegisterGameTypes();
    EngineConfig cfg;
    cfg.assetsDir = root;
    Engine engine(cfg);
    return LoadStage(engine, walkerFields);
  }
  void SetTile(int col, int row, int gid) { map["layers"][0]["data"][row * 16 + col] = gid; }
  test::TempDir tmp;
  std::string root = tmp.Path() + "/assets";
  Json map;
};

TEST_F(BrokenRoomTest, ALoadRefusesARoomThatBreaksTheContractAndNamesItsFile) {
  EXPECT_EQ(LoadError(map), "") << "the copy of a good room loads";

  Json wrongType = map;
  for (Json& p : wrongType["properties"])
    if (p["name"] == "Room.roomType") p["value"] = 1;
  std::string msg = LoadError(wrongType);
  EXPECT_NE(msg.find("rooms/broken.tmj"), std::string::npos) << msg;
  EXPECT_NE(msg.find("roomType 2"), std::string::npos) << msg;

  SetTile(7, 15, 19);  // a stone in the floor's opening
  msg = LoadError(map);
  EXPECT_NE(msg.find("rooms/broken.tmj"), std::string::npos) << msg;
  EXPECT_NE(msg.find("bottom"), std::string::npos) << msg;
  EXPECT_NE(msg.find("Terrain/stone_7_15"), std::string::npos) << "the tile is named: " << msg;
}

// A process checks the rooms once for each room list, cell and layers; a stage loaded again
// with something changed is checked again: the walker's layers, or a room replaced in the store.
TEST_F(BrokenRoomTest, AStageLoadedAgainIsCheckedAgainWhenItsRoomsChanged) {
  std::ofstream(root + "/rooms/broken.tmj") << map.dump();
  RegisterGameTypes();
  EngineConfig cfg;
  cfg.assetsDir = root;
  Engine engine(cfg);
  auto load = [&](const Json& walkerFields) { return LoadStage(engine, walkerFields); };
  EXPECT_EQ(load(Json::object()), "");
  EXPECT_EQ(load(Json::object()), "") << "the same rooms again";
  EXPECT_NE(load({{"whatIsRoom", Json::array()}}).find("whatIsRoom"), std::string::npos);
  SetTile(7, 15, 19);  // a stone in the floor's opening
  std::ofstream(root + "/rooms/blocked.tmj") << map.dump();
  engine.Templates().AddFromJson("rooms/broken",
                                 ConvertTiledMap(root + "/rooms/blocked.tmj", "rooms/broken"));
  EXPECT_NE(load(Json::object()).find("bottom"), std::string::npos) << "the room replaced in the store";
}

TEST_F(BrokenRoomTest, AWalkerThatFindsNoRoomIsNamedWithTheRoomItCannotFind) {
  // The room is whole; the walker's layers are what is wrong, so the message leads to both.
  std::string msg = LoadError(map, {{"whatIsRoom", Json::array()}});
  EXPECT_NE(msg.find("rooms/route_lr.tmj: entity 'route_lr': room template 1"), std::string::npos) << msg;
  EXPECT_NE(msg.find("scenes/stage.json: entity 'LevelGen': field 'LevelGeneration.whatIsRoom': none"),
            std::string::npos)
      << msg;
}

// A walk that could never end (steps backwards or of nothing, a grid larger than any stage) is
// refused at load instead of building rooms for ever.
TEST_F(BrokenRoomTest, AWalkThatCouldNeverEndIsRefused) {
  const struct {
    const char* label;
    Json fields;
    const char* mentions;
  } cases[] = {
      {"a step backwards", {{"moveIncrement", -1}}, "field 'LevelGeneration.moveIncrement'"},
      {"a step of a hair", {{"moveIncrement", 0.001}}, "field 'LevelGeneration.moveIncrement'"},
      {"the right edge left of the left", {{"minX", 48}, {"maxX", 0}}, "field 'LevelGeneration.maxX'"},
      {"a grid wider than any stage", {{"minX", -100000}, {"maxX", 100000}}, "at most 256"},
      {"a floor far below", {{"minY", -1000000}}, "at most 256"},
      {"no start", {{"startingPositions", Json::array()}}, "field 'LevelGeneration.startingPositions'"},
  };
  for (const auto& c : cases) {
    std::string msg = LoadError(map, c.fields);
    EXPECT_NE(msg.find("scenes/stage.json"), std::string::npos) << c.label << ": " << msg;
    EXPECT_NE(msg.find(c.mentions), std::string::npos) << c.label << ": " << msg;
  }
}

TEST_F(BrokenRoomTest, ALayoutSpotWhoseAlternativeBlocksAnOpeningIsRefusedToo) {
  // A spot at the right opening; one of its alternatives is a full block.
  Json& objects = map["layers"][1]["objects"];
  objects.push_back(
      {{"id", 99},
       {"name", "Gate"},
       {"x", 14 * 16},
       {"y", 12 * 16},
       {"width", 32},
       {"height", 32},
       {"properties", {{{"name", "template"}, {"type", "string"}, {"value", "level/spot_floor"}}}}});
  std::string msg = LoadError(map);
  EXPECT_NE(msg.find("rooms/broken.tmj"), std::string::npos) << msg;
  EXPECT_NE(msg.find("right"), std::string::npos) << msg;
  EXPECT_NE(msg.find("Objects/Gate > rooms/chunks/"), std::string::npos) << msg;
}

}  // namespace
}  // namespace uc
