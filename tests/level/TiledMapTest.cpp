// Tiled maps into templates: where tiles and objects land, what custom properties become, both
// kinds of tileset, and errors that name the map, the layer and the cell or object.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "LevelTestSupport.h"
#include "engine/DataError.h"
#include "engine/TiledMap.h"

namespace uc {
namespace {

// Builds small maps in memory, writes them to a temporary folder and runs ConvertTiledMap on the
// file, so that reading is tested along with conversion. The fixture supplies a good map and its
// tileset for the tests to alter; Convert returns the template JSON, whose children, positions and
// components are then checked, while Error turns a thrown DataError into its text. Expected
// positions are in units of one 16-pixel tile, with the origin in the middle of the map and y
// pointing up, whereas the maps count pixels down from the top-left corner.
Json Prop(const std::string& name, const std::string& type, Json value) {
  return {{"name", name}, {"type", type}, {"value", value}};
}

struct TiledMapTest : ::testing::Test {
  // A 4 x 2 map of 16-pixel tiles; tile 1 of the tileset places "test/block".
  static Json Tileset() {
    // Tile 0 has no entry under "tiles" and so no template property, which the first bad map
    // relies on. The image is only named; no test here writes it.
    return {{"name", "blocks"},
            {"tilewidth", 16},
            {"tileheight", 16},
            {"columns", 2},
            {"tilecount", 2},
            {"image", "blocks.png"},
            {"imagewidth", 32},
            {"imageheight", 16},
            {"tiles",
             {{{"id", 1},
               {"properties",
                {Prop("template", "string", "test/block"), Prop("SpriteRenderer.order", "int", 3)}}}}}};
  }
  // Builds a new map on every call, so a test can change its own freely. The tests reach the
  // layers by index: 0 is the tile layer, 1 the object layer.
  Json Map() {
    Json embedded = Tileset();
    // With the first gid at 1, gid 2 means tile id 1 (2 - 1), the one with a template. Gid 0 is an
    // empty cell.
    embedded["firstgid"] = 1;
    // Cells run row by row, four to a row: index 3 is cell (3, 0) and index 4 is cell (0, 1).
    Json data = Json::array({0, 0, 0, 2, 2, 0, 0, 0});
    return {{"type", "map"},
            {"orientation", "orthogonal"},
            {"infinite", false},
            {"width", 4},
            {"height", 2},
            {"tilewidth", 16},
            {"tileheight", 16},
            {"tilesets", Json::array({embedded})},
            {"properties", {Prop("template", "string", "level/room"), Prop("Room.roomType", "int", 3)}},
            {"layers",
             {{{"type", "tilelayer"}, {"name", "Terrain"}, {"width", 4}, {"height", 2}, {"data", data}},
              {{"type", "objectgroup"}, {"name", "Things"}, {"offsetx", 16}, {"objects", Json::array()}}}}};
  }
  Json Convert(const Json& map, const std::string& file = "room.tmj") {
    std::string path = tmp.File(file);
    // The unnamed stream closes at the end of this statement, so the whole map is on disk before
    // it is read.
    std::ofstream(path) << map.dump();
    return ConvertTiledMap(path, "rooms/" + file.substr(0, file.find('.')));
  }
  // An empty result means the conversion succeeded. Exceptions of other types pass through and
  // fail the test.
  std::string Error(const Json& map) {
    try {
      Convert(map);
    } catch (const DataError& e) {
      return e.what();
    }
    return "";
  }
  // Gives the first child with the name, or a null value when there is none. That null is static
  // because a reference to it is returned and must outlive the call.
  static const Json& Child(const Json& node, const std::string& name) {
    for (const Json& c : node["children"])
      if (c["name"] == name) return c;
    static Json none;
    return none;
  }
  test::TempDir tmp;
};

TEST_F(TiledMapTest, TilesLandOnCellCentresAndCarryTheirTilesProperties) {
  Json map = Map();
  Json root = Convert(map);
  EXPECT_EQ(root["name"], "room");
  EXPECT_EQ(root["base"], "template:level/room");
  EXPECT_EQ(root["components"][0]["type"], "Room");
  EXPECT_EQ(root["components"][0]["fields"]["roomType"], 3);
  const Json& terrain = Child(root, "Terrain");
  ASSERT_EQ(terrain["children"].size(), 2u);
  const Json& a = terrain["children"][0];
  EXPECT_EQ(a["name"], "block_3_0");
  EXPECT_EQ(a["base"], "template:test/block");
  // Cell (3, 0) of a 4 x 2 map centred on its middle: x 1.5, y 0.5.
  EXPECT_EQ(a["position"], Json::array({1.5, 0.5}));
  // Cell (0, 1): x is 0.5 - 2 = -1.5 and y is 1 - 1.5 = -0.5.
  EXPECT_EQ(terrain["children"][1]["position"], Json::array({-1.5, -0.5}));
  EXPECT_EQ(a["components"][0]["type"], "SpriteRenderer");
  EXPECT_EQ(a["components"][0]["fields"]["order"], 3);
}

TEST_F(TiledMapTest, ObjectsLandOnTheirCentresAndTheirPropertiesBecomeFieldsAndKeys) {
  Json map = Map();
  Json& objects = map["layers"][1]["objects"];
  objects.push_back({{"id", 1},
                     {"name", "Spot"},
                     {"x", 0},
                     {"y", 0},
                     {"width", 32},
                     {"height", 16},
                     {"properties",
                      {Prop("template", "string", "template:level/spot_floor"),
                       Prop("SpawnTile.objectsToSpawn", "string", "[\"template:rooms/chunks/floor_flat\"]"),
                       Prop("SpawnPoint.dificulty", "float", 1.5), Prop("tag", "string", "Finish"),
                       Prop("layer", "string", "Decor"), Prop("active", "bool", false)}}});
  // A point has no size, so its position is its own centre, and the empty name brings in the
  // fallback made from the id. The class property carries a whole component: the members of its
  // value become the fields.
  objects.push_back({{"id", 2},
                     {"name", ""},
                     {"x", 8},
                     {"y", 24},
                     {"point", true},
                     {"properties",
                      {{{"name", "Render"},
                        {"type", "class"},
                        {"propertytype", "Render"},
                        {"value", {{"size", {4, 4}}, {"angle", 10}}}}}}});
  objects.push_back(
      {{"id", 3}, {"name", "Turned"}, {"x", 0}, {"y", 0}, {"width", 16}, {"height", 16}, {"rotation", 90}});
  Json root = Convert(map);
  const Json& things = Child(root, "Things");
  EXPECT_EQ(things["position"], Json::array({1.0, -0.0})) << "layer offsets move the layer";
  const Json& spot = Child(things, "Spot");
  EXPECT_EQ(spot["base"], "template:level/spot_floor");
  // The centre is at pixel (16, 8), or (1, 0.5) in tiles; measured from the map's middle (2, 1)
  // with y up, that is (-1, 0.5). The layer's offset is not added again, as the layer's own node
  // carries it.
  EXPECT_EQ(spot["position"], Json::array({-1.0, 0.5}));
  EXPECT_EQ(spot["tag"], "Finish");
  EXPECT_EQ(spot["layer"], "Decor");
  EXPECT_EQ(spot["active"], false);
  // Only the names with a dot make components here; template, tag, layer and active become keys of
  // the entity itself.
  ASSERT_EQ(spot["components"].size(), 2u);
  EXPECT_EQ(spot["components"][0]["fields"]["objectsToSpawn"],
            Json::array({"template:rooms/chunks/floor_flat"}))
      << "a string that starts like JSON is read as JSON";
  EXPECT_EQ(spot["components"][1]["fields"]["dificulty"], 1.5);
  const Json& point = things["children"][1];
  EXPECT_EQ(point["name"], "object_2");
  EXPECT_EQ(point["position"], Json::array({-1.5, -0.5}));
  EXPECT_EQ(point["components"][0]["type"], "Render");
  EXPECT_EQ(point["components"][0]["fields"]["angle"], 10);
  // Turned a quarter clockwise about its top-left corner, the square's centre moves left.
  const Json& turned = Child(things, "Turned");
  // The centre goes from pixel (8, 8) to (-8, 8), so x is -0.5 - 2 = -2.5 and y stays 0.5. The
  // tolerance allows for rounding in the rotation.
  EXPECT_NEAR(turned["position"][0].get<double>(), -2.5, 1e-9);
  EXPECT_NEAR(turned["position"][1].get<double>(), 0.5, 1e-9);
  // Tiled counts clockwise turns as positive; with y up, the sign flips.
  EXPECT_EQ(turned["rotation"], -90);
}

TEST_F(TiledMapTest, AnExternalTilesetAndBase64DataReadTheSame) {
  Json map = Map();
  std::ofstream(tmp.File("blocks.tsj")) << Tileset().dump();
  // The first gid belongs to the map's entry, not to the tileset file. The source is a bare file
  // name, found beside the map.
  map["tilesets"] = {{{"firstgid", 1}, {"source", "blocks.tsj"}}};
  // Eight little-endian gids: 0 0 0 2 2 0 0 0.
  map["layers"][0]["data"] = "AAAAAAAAAAAAAAAAAgAAAAIAAAAAAAAAAAAAAAAAAAA=";
  map["layers"][0]["encoding"] = "base64";
  Json root = Convert(map);
  const Json& terrain = Child(root, "Terrain");
  ASSERT_EQ(terrain["children"].size(), 2u);
  EXPECT_EQ(terrain["children"][0]["name"], "block_3_0");
}

TEST_F(TiledMapTest, BadMapsNameTheFileTheLayerAndThePlace) {
  struct Case {
    std::function<void(Json&)> spoil;
    std::vector<std::string> mentions;
  };
  const std::vector<Case> cases = {
      {[](Json& m) { m["layers"][0]["data"][1] = 1; },
       {"room.tmj", "Terrain cell (1, 0)", "no 'template' property"}},
      {[](Json& m) {
         m["layers"][0]["compression"] = "zlib";
         m["layers"][0]["encoding"] = "base64";
         m["layers"][0]["data"] = "eJw=";
       },
       {"room.tmj", "Terrain", "CSV"}},
      {[](Json& m) { m["infinite"] = true; }, {"room.tmj", "infinite"}},
      {[](Json& m) {
         // Without a name the object is reported by its id, and a property that has no dot and is
         // no known key is an error.
         m["layers"][1]["objects"].push_back(
             {{"id", 7}, {"x", 0}, {"y", 0}, {"properties", {Prop("speed", "int", 3)}}});
       },
       {"room.tmj", "Things/object 7", "'speed'"}},
      {[](Json& m) {
         // The opening bracket makes the string count as JSON, so its failure to parse is reported
         // instead of the text being kept as a plain string.
         m["layers"][1]["objects"].push_back(
             {{"id", 8},
              {"name", "Odd"},
              {"x", 0},
              {"y", 0},
              {"properties", {Prop("SpawnTile.objectsToSpawn", "string", "[oops")}}});
       },
       {"Things/Odd", "not valid JSON"}},
      {[](Json& m) {
         // No such file is written, yet the message must speak of the XML format and not just of a
         // missing file.
         m["tilesets"] = {{{"firstgid", 1}, {"source", "missing.tsx"}}};
       },
       {"XML", ".tsj"}},
  };
  for (const Case& c : cases) {
    Json map = Map();
    c.spoil(map);
    std::string msg = Error(map);
    ASSERT_FALSE(msg.empty()) << c.mentions.back();
    for (const auto& m : c.mentions)
      EXPECT_NE(msg.find(m), std::string::npos) << "'" << m << "' missing in: " << msg;
  }
}

}  // namespace
}  // namespace uc
