// Damaged files for each loader of outside data, one row per way of damage: every one is refused
// with a message naming its file (and where in it), none crashes, none reads past an end.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "TestWorld.h"
#include "engine/Assets.h"
#include "engine/DataError.h"
#include "engine/InputScript.h"
#include "engine/TiledMap.h"
#include "engine/anim/AnimatorController.h"
#include "engine/ui/TouchOverlay.h"

namespace uc {
namespace {

// The message a load raises, or "" when it loads.
std::string Refusal(const std::function<void()>& load) {
  // Only the two error types that loaders raise on purpose become text. Any other exception passes
  // through and fails the test, so a stray library error does not count as a refusal.
  try {
    load();
  } catch (const DataError& e) {
    return e.what();
  } catch (const ScriptError& e) {
    return std::string("script: ") + e.what();
  }
  return "";
}

// One row of damage. An empty mentions is found in every message, so such a row checks nothing
// beyond the file name.
struct Damage {
  const char* label;
  std::string text;
  const char* mentions;  // besides the file name
};

// A one-tile room: a tileset with one tile that names its template, and a 1x1 layer.
Json Room(const Json& tileProperties, const Json& mapExtras = Json::object()) {
  // The layer's single cell holds gid 1, which is the tileset's firstgid and so means its tile 0,
  // the one carrying the given properties.
  Json map = {{"orientation", "orthogonal"},
              {"width", 1},
              {"height", 1},
              {"tilewidth", 16},
              {"tileheight", 16},
              {"tilesets",
               {{{"firstgid", 1}, {"name", "t"}, {"tiles", {{{"id", 0}, {"properties", tileProperties}}}}}}},
              {"layers", {{{"type", "tilelayer"}, {"name", "Tiles"}, {"width", 1}, {"data", {1}}}}}};
  // Replaces whole top-level keys rather than merging into them: a row that passes "layers" loses
  // the stone layer and has only its own.
  map.update(mapExtras);
  return map;
}

TEST(LoaderDamageTest, TiledRoomsAreRefusedNamingTheMapAndThePlace) {
  // A valid property that gives the tile its template, so that a row's own damage is the only
  // thing wrong with the room.
  Json stone = {{"name", "template"}, {"type", "string"}, {"value", "level/stone"}};
  // Far deeper than a recursive parser's stack could be expected to bear. It goes in as the text
  // of a property, so the map around it is still well-formed JSON and the refusal has to come from
  // reading that value.
  std::string deepText = std::string(200000, '[') + std::string(200000, ']');
  const Damage cases[] = {
      {"a class property without a value",
       Room({stone, {{"name", "Mover"}, {"type", "class"}, {"propertytype", "Mover"}}}).dump(), ""},
      {"a bad colour",
       Room({stone, {{"name", "SpriteRenderer.color"}, {"type", "color"}, {"value", "#zz112233"}}}).dump(),
       "colour"},
      {"JSON text nested without end",
       Room({stone, {{"name", "SpawnTile.objectsToSpawn"}, {"value", deepText}}}).dump(), "nested deeper"},
      {"width as text", Room(Json::array({stone}), {{"width", "ten"}}).dump(), "field 'width'"},
      {"width beyond a room", Room(Json::array({stone}), {{"width", 1e300}}).dump(), "field 'width'"},
      {"tile size of a fraction", Room(Json::array({stone}), {{"tilewidth", 16.5}}).dump(), "whole number"},
      {"a tiny pixelsPerUnit",
       Room(Json::array({stone}),
            {{"properties", {{{"name", "pixelsPerUnit"}, {"type", "float"}, {"value", 1e-30}}}}})
           .dump(),
       "pixelsPerUnit"},
      {"a gid beyond 32 bits",
       Room(Json::array({stone}),
            {{"layers", {{{"type", "tilelayer"}, {"name", "Tiles"}, {"width", 1}, {"data", {1e20}}}}}})
           .dump(),
       "field 'data'"},
      {"a negative gid",
       Room(Json::array({stone}),
            {{"layers", {{{"type", "tilelayer"}, {"name", "Tiles"}, {"width", 1}, {"data", {-1}}}}}})
           .dump(),
       "field 'data'"},
      {"a layer that is a number", Room(Json::array({stone}), {{"layers", {5}}}).dump(), "layer"},
      {"properties that are an object", Room(Json::array({stone}), {{"properties", {{"a", 1}}}}).dump(), ""},
      {"an object at 1e300",
       Room(Json::array({stone}),
            {{"layers", {{{"type", "objectgroup"}, {"name", "O"}, {"objects", {{{"x", 1e300}}}}}}}})
           .dump(),
       "field 'x'"},
      {"an object's gid as text",
       Room(Json::array({stone}),
            {{"layers", {{{"type", "objectgroup"}, {"name", "O"}, {"objects", {{{"gid", "1"}}}}}}}})
           .dump(),
       "field 'gid'"},
      {"a tileset firstgid of zero", Room(Json::array({stone}), {{"tilesets", {{{"firstgid", 0}}}}}).dump(),
       "firstgid"},
      {"a tileset from outside the folder",
       Room(Json::array({stone}), {{"tilesets", {{{"firstgid", 1}, {"source", "/etc/passwd"}}}}}).dump(),
       "next to the map"},
      {"groups nested without end",
       [&] {
         Json layer = {{"type", "tilelayer"}, {"name", "T"}, {"width", 1}, {"data", {0}}};
         // Wraps the tile layer in 40 groups, one inside the other, which is past the depth the
         // converter accepts.
         for (int i = 0; i < 40; ++i) layer = {{"type", "group"}, {"name", "G"}, {"layers", {layer}}};
         return Room(Json::array({stone}), {{"layers", {layer}}}).dump();
       }(),
       "too deep"},
      {"not an object", "[1, 2, 3]", "Tiled map"},
      {"not JSON", "{\"width\": ", "JSON"},
  };
  test::TempDir dir;
  for (const auto& c : cases) {
    // Every row overwrites the same file, and the message has to contain its full path.
    std::string file = dir.File("room.tmj");
    test::WriteFile(file, c.text);
    std::string error = Refusal([&] { ConvertTiledMap(file, "rooms/room"); });
    // The one row that must load without an error. It is picked out by its label, so changing the
    // text in the table means changing it here as well.
    if (std::string(c.label) == "a class property without a value") {
      EXPECT_EQ(error, "") << "a class property that sets nothing adds nothing";
      continue;
    }
    EXPECT_NE(error.find(file), std::string::npos) << c.label << ": " << error;
    EXPECT_NE(error.find(c.mentions), std::string::npos) << c.label << ": " << error;
  }
}

TEST(LoaderDamageTest, SpriteFrameFilesAreRefusedNamingTheAtlasAndTheFrame) {
  // Each row is a whole atlas description. In the overflow row both numbers fit an int, but
  // 2147483000 + 2147483000 is 4294966000, past the limit of 2147483647, so the end of the rect
  // has to be checked without wrapping round.
  const Damage cases[] = {
      {"an empty pivot", R"({"frames": {"a": {"rect": [0, 0, 4, 4], "pivot": []}}})", "frame a"},
      {"a pivot of one number", R"({"frames": {"a": {"rect": [0, 0, 4, 4], "pivot": [0.5]}}})", "pivot"},
      {"a pivot of text", R"({"frames": {"a": {"rect": [0, 0, 4, 4], "pivot": ["x", 1]}}})", "pivot"},
      {"a rect beyond int", R"({"frames": {"a": {"rect": [1e300, 0, 4, 4]}}})", "rect"},
      {"a rect whose end overflows", R"({"frames": {"a": {"rect": [2147483000, 0, 2147483000, 4]}}})",
       "rect"},
      {"a rect of fractions", R"({"frames": {"a": {"rect": [0.5, 0, 4, 4]}}})", "whole number"},
      {"a rect of three", R"({"frames": {"a": {"rect": [0, 0, 4]}}})", "rect"},
      {"a rect outside the image", R"({"frames": {"a": {"rect": [0, 0, 100000, 4]}}})", "outside the image"},
      {"a frame that is a number", R"({"frames": {"a": 3}})", "frame a"},
      {"pixelsPerUnit of zero", R"({"pixelsPerUnit": 0, "frames": {}})", "pixelsPerUnit"},
      {"an image outside the folder", R"({"image": "../../x.png", "frames": {}})", "image"},
      {"an image that is a number", R"({"image": 5, "frames": {}})", "image"},
      {"nested without end", std::string(100000, '[') + std::string(100000, ']'), "nested deeper"},
  };
  test::TempDir dir;
  ::mkdir(dir.File("sprites").c_str(), 0700);
  // A real image stands next to the description, so a missing picture cannot be the reason for a
  // refusal, and the row with a rect 100000 wide has actual bounds to exceed.
  test::WriteFile(dir.File("sprites/a.png"),
                  test::ReadFile(std::string(UNDERCROFT_TEST_ASSETS) + "/sprites/doors.png"));
  for (const auto& c : cases) {
    // A new Assets for every row, so nothing loaded or refused earlier can answer for the text
    // just written.
    Assets assets(dir.Path());
    test::WriteFile(dir.File("sprites/a.json"), c.text);
    std::string error;
    // This loader does not throw: it returns null and puts the message in error, which is why
    // Refusal is not used here.
    EXPECT_EQ(assets.GetAtlas("a", &error), nullptr) << c.label;
    EXPECT_NE(error.find("sprites/a.json"), std::string::npos) << c.label << ": " << error;
    EXPECT_NE(error.find(c.mentions), std::string::npos) << c.label << ": " << error;
  }
}

TEST(LoaderDamageTest, AnimationControllersAndTouchLayoutsRefuseNumbersTheyCannotHold) {
  test::TempDir dir;
  ::mkdir(dir.File("animations").c_str(), 0700);
  // A float ends at about 3.4e38, so 1e300 and 1e39 are fine as doubles but cannot be held. The
  // tiny frame times do fit a float and are refused for being under the minimum of 0.001, whether
  // set for the controller, a state or a single frame.
  const Damage controllers[] = {
      {"a frame time beyond float", R"({"frameTime": 1e300, "states": {"idle": {"frames": ["a"]}}})",
       "frameTime"},
      {"a condition value beyond float",
       R"({"parameters": {"speed": "float"}, "entry": "a", "states": {"a": {}, "b": {}},
           "transitions": [{"from": "a", "to": "b", "when": "speed > 1e39"}]})",
       "not a number"},
      {"a state that is a number", R"({"states": {"idle": 4}})", "idle"},
      {"an entry that is a number", R"({"entry": 4, "states": {"idle": {}}})", ""},
      {"a frame time of a nanosecond", R"({"frameTime": 1e-9, "states": {"idle": {"frames": ["a"]}}})",
       "at least 0.001"},
      {"a state's frame time of 1e-30", R"({"states": {"idle": {"frameTime": 1e-30, "frames": ["a"]}}})",
       "states.idle.frameTime"},
      {"a frame's own time too short", R"({"states": {"idle": {"frames": [{"time": 1e-30}]}}})",
       "frames[0].time"},
      {"a frame of another kind", R"({"states": {"idle": {"frames": ["audio:jump"]}}})", "frames[0]"},
      {"a frame outside the sprites", R"({"states": {"idle": {"frames": ["sprite:../../x/y"]}}})",
       "frames[0]"},
      {"a frame sprite that is a number", R"({"states": {"idle": {"frames": [{"sprite": 7}]}}})", "got 7"},
  };
  for (const auto& c : controllers) {
    std::string file = dir.File("animations/c.json");
    test::WriteFile(file, c.text);
    std::string error = Refusal([&] { AnimatorController::Load(dir.Path(), "c", nullptr); });
    // Only the path within the assets folder is asked for, unlike the touch layouts below, which
    // must name the full path they were given.
    EXPECT_NE(error.find("animations/c.json"), std::string::npos) << c.label << ": " << error;
    EXPECT_NE(error.find(c.mentions), std::string::npos) << c.label << ": " << error;
    ::usleep(10000);  // a new modification time, so the next text is read again
  }
  // The mentions are paths into the JSON where the loader can give one, so a message has to lead
  // to the exact field and not just to the file.
  const Damage layouts[] = {
      {"a zone beyond float", R"({"touch": {"stick": {"zone": [0, 0, 1e300, 1]}}})", "touch.stick.zone"},
      {"a radius of text", R"({"touch": {"stick": {"radius": "big"}}})", "touch.stick.radius"},
      {"an anchor of one", R"({"touch": {"controls": [{"control": "Jump", "anchor": [1]}]}})", "anchor"},
      {"a list at the top", R"([1, 2])", "object"},
  };
  for (const auto& c : layouts) {
    std::string file = dir.File("bindings.json");
    test::WriteFile(file, c.text);
    std::string error = Refusal([&] { TouchLayout::Load(file); });
    EXPECT_NE(error.find(file), std::string::npos) << c.label << ": " << error;
    EXPECT_NE(error.find(c.mentions), std::string::npos) << c.label << ": " << error;
  }
}

TEST(LoaderDamageTest, InputScriptLinesWithNumbersBeyondAnyStageNameTheLine) {
  // 1e300 is beyond any float, but 3e38 lies just under the largest one, so refusing it takes a
  // limit on positions and not only a check for overflow.
  const Damage lines[] = {
      {"a move far beyond the stage", "0 move Player 1e300 0", "input.txt:2"},
      {"a move beyond float range", "0 move Player 3e38 0", "input.txt:2"},
      {"a time beyond any run", "1e300 tap Jump", "input.txt:2"},
      {"a set nested without end",
       "0 set SceneLoader.delay " + std::string(5000, '[') + std::string(5000, ']'), "input.txt:2"},
  };
  for (const auto& c : lines) {
    std::string error = Refusal([&] { InputScript::Parse("# header\n" + c.text + "\n", "input.txt"); });
    EXPECT_NE(error.find(c.mentions), std::string::npos) << c.label << ": " << error;
  }
}

// The same kinds of refusal seen from outside, through the real executable. No --assets is passed,
// so the run uses the game's own scenes.
TEST(LoaderDamageTest, TheGameExitsWithTheLineOfARefusedSetAndTheFileOfBadData) {
  test::TempDir dir;
  std::string script = dir.File("hostile.txt");
  test::WriteFile(script, "0.1 set RigidBody2D.gravityScale 1e300\n");
  auto run = test::RunGame("--headless --scene 2 --seed 3 --seconds 1 --input " + script);
  // A refused script ends with status 2, whereas damaged scene data ends with 3 in the harness
  // tests; callers can tell the two apart by the number.
  EXPECT_EQ(run.status, 2) << run.err;
  EXPECT_NE(run.err.find(script + ":1"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("RigidBody2D.gravityScale"), std::string::npos) << run.err;
  test::WriteFile(script, "0.1 move Player 3e38 0\n");
  run = test::RunGame("--headless --scene 2 --seed 3 --seconds 1 --input " + script);
  EXPECT_EQ(run.status, 2) << run.err;
  EXPECT_NE(run.err.find(script + ":1"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace uc
