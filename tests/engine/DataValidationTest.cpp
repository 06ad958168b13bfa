// Damaged designer data: every refusal is a DataError that names the file, the entity and the
// field; no number that cannot be held, no library message without a file, no deep recursion.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "TestWorld.h"
#include "engine/DataError.h"
#include "engine/DataReader.h"
#include "engine/JsonFile.h"
#include "engine/TypedRef.h"

namespace uc {
namespace {

// Feeds damaged JSON to the scene loader, the template store, the parser and the typed readers,
// and checks that each refusal is a DataError with the right words in it. Tuned offers fields of
// many kinds, some with a range, so the tables can spoil them one at a time. The fixture registers
// it, SceneWith() wraps a set of fields in a small scene, and ErrorOf() loads that and returns the
// message. The later tests skip the scene and call the parsing, reference and reading functions
// directly.
class Tuned : public Behaviour {
 public:
  float speed = 1;
  int count = 0;
  uint8_t small = 0;
  Vec2 size{1, 1};
  Color tint;
  std::vector<float> weights;
  EntityRef target;
  TemplateRef spawn;
  SpriteRef look;
  AudioClipRef sound;
  float share = 0.5f;
  // The third argument narrows what a field takes beyond its type. Fields without one still have
  // limits: speed is held to a million either way and small to 0 through 255, as the cases below
  // expect.
  static constexpr auto fields = std::tuple{Field("speed", &Tuned::speed),
                                            Field("count", &Tuned::count),
                                            Field("small", &Tuned::small),
                                            Field("size", &Tuned::size, kPositive),
                                            Field("tint", &Tuned::tint),
                                            Field("weights", &Tuned::weights, Range(0, 100)),
                                            Field("target", &Tuned::target),
                                            Field("spawn", &Tuned::spawn),
                                            Field("look", &Tuned::look),
                                            Field("sound", &Tuned::sound),
                                            Field("share", &Tuned::share, Range(0, 1))};
};

struct DataValidationTest : ::testing::Test {
  void SetUp() override { TypeRegistry::Instance().Register<Tuned>("Tuned"); }
  // The message of the DataError a scene load raises, or "" when it loads.
  std::string ErrorOf(const Json& scene) {
    try {
      // Just DataError is caught. A JSON library exception that got through would escape and fail
      // the test, which is how the rule that every refusal is a DataError is enforced.
      tw.engine().LoadSceneFromJson(scene, "scenes/damaged.json");
    } catch (const DataError& e) {
      return e.what();
    }
    return "";
  }
  // The component sits on a child, so the message must give the full path Holder/Part.
  static Json SceneWith(const Json& fields) {
    return {
        {"entities",
         {{{"name", "Holder"},
           {"children", {{{"name", "Part"}, {"components", {{{"type", "Tuned"}, {"fields", fields}}}}}}}}}}};
  }
  test::TestWorld tw;
};

// One damaged field and what its message must say. File and entity are not listed, as SceneWith()
// makes them the same in every row.
struct FieldCase {
  const char* label;
  Json fields;
  const char* field;   // the field the message must name
  const char* reason;  // and a part of why
};

TEST_F(DataValidationTest, EveryDamagedFieldIsRefusedNamingFileEntityAndField) {
  // Each row spoils a single field, so the message can have one cause. The numbers must be checked
  // before they are converted: 1e300 fits neither int nor float, and -1 cast to uint8_t would turn
  // into 255, which looks valid.
  const FieldCase cases[] = {
      {"float beyond any stage", {{"speed", 1e300}}, "Tuned.speed", "from -1000000 to 1000000"},
      {"int beyond its type", {{"count", 1e300}}, "Tuned.count", "from"},
      {"int from a fraction", {{"count", 2.5}}, "Tuned.count", "whole number"},
      {"negative into unsigned", {{"small", -1}}, "Tuned.small", "from 0 to 255"},
      {"string for a number", {{"speed", "fast"}}, "Tuned.speed", "expected a number"},
      {"size of zero", {{"size", {0, 1}}}, "Tuned.size", "from 0.001"},
      {"size too short", {{"size", Json::array()}}, "Tuned.size", "[x, y]"},
      {"size of one", {{"size", {0.5}}}, "Tuned.size", "[x, y]"},
      {"size part a string", {{"size", {{"x", "wide"}}}}, "Tuned.size", "expected a number"},
      {"colour not hex", {{"tint", "#zzzzzz"}}, "Tuned.tint", "colour"},
      {"colour half hex", {{"tint", "#1x2233"}}, "Tuned.tint", "colour"},
      {"list element out of range", {{"weights", {1, 2, 1e9}}}, "Tuned.weights", "from 0 to 100"},
      {"share above its range", {{"share", 1.5}}, "Tuned.share", "from 0 to 1"},
      {"reference with bad levels", {{"target", "^99999999999/x"}}, "Tuned.target", "reference"},
      {"reference not a string", {{"target", 12}}, "Tuned.target", "reference"},
      {"template of another kind",
       {{"spawn", "sprite:items/x"}},
       "Tuned.spawn",
       "expected \"template:<name>\""},
      {"template a number", {{"spawn", 42}}, "Tuned.spawn", "expected \"template:<name>\", got 42"},
      {"template leaving the folder", {{"spawn", "template:../../etc/passwd"}}, "Tuned.spawn", "unsafe"},
      {"template that is missing",
       {{"spawn", "template:nowhere/none"}},
       "Tuned.spawn",
       "\"template:nowhere/none\""},
      {"sprite without a frame", {{"look", "sprite:nosuchatlas"}}, "Tuned.look", "\"sprite:nosuchatlas\""},
      {"sprite as a list", {{"look", {1, 2}}}, "Tuned.look", "expected \"sprite:<atlas>/<frame>\""},
      {"audio of another kind", {{"sound", "clip:jump"}}, "Tuned.sound", "expected \"audio:<name>\""},
      {"unknown field", {{"sped", 1}}, "Tuned.sped", "no such field"},
  };
  for (const auto& c : cases) {
    // Empty if the damaged value was accepted; the searches below then fail under the row's label.
    std::string error = ErrorOf(SceneWith(c.fields));
    EXPECT_NE(error.find("scenes/damaged.json"), std::string::npos) << c.label << ": " << error;
    EXPECT_NE(error.find("entity 'Holder/Part'"), std::string::npos) << c.label << ": " << error;
    // Searching with the quotes matches the whole name, so a message about a longer field name
    // would not pass.
    EXPECT_NE(error.find(std::string("field '") + c.field + "'"), std::string::npos)
        << c.label << ": " << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.label << ": " << error;
  }
  // Guards against limits that are too strict: 1e6 and 1 are the top of their ranges and must be
  // included, and a signed count may be negative.
  EXPECT_EQ(ErrorOf(SceneWith({{"speed", 1e6}, {"count", -5}, {"size", {0.5, 2}}, {"share", 1}})), "")
      << "values at the edge of their range still load";
}

// Here the place may be an entity or a key of the scene, so each row writes out the quoted text
// itself where it needs it.
struct NodeCase {
  const char* label;
  Json scene;
  const char* where;  // entity or field the message names
  const char* reason;
};

TEST_F(DataValidationTest, DamagedEntitiesAndScenesAreRefusedNamingThePlace) {
  const NodeCase cases[] = {
      {"position beyond any stage",
       {{"entities", {{{"name", "A"}, {"position", {1e300, 0}}}}}},
       "'position'",
       "from"},
      {"rotation not finite-able",
       {{"entities", {{{"name", "A"}, {"rotation", 1e39}}}}},
       "'rotation'",
       "from"},
      {"scale huge", {{"entities", {{{"name", "A"}, {"scale", 1e5}}}}}, "'scale'", "from -1000 to 1000"},
      {"layer beyond 31",
       {{"entities", {{{"name", "A"}, {"layer", 4294967296.0}}}}},
       "'layer'",
       "from 0 to 31"},
      {"name a number", {{"entities", {{{"name", 5}}}}}, "name", "string"},
      {"components not a list", {{"entities", {{{"name", "A"}, {"components", 3}}}}}, "entity 'A'", "list"},
      {"component without type",
       {{"entities", {{{"name", "A"}, {"components", {{{"fields", Json::object()}}}}}}}},
       "entity 'A'",
       "\"type\""},
      {"fields not an object",
       {{"entities", {{{"name", "A"}, {"components", {{{"type", "Tuned"}, {"fields", 3}}}}}}}},
       "entity 'A'",
       "fields must be an object"},
      {"enabled not a bool",
       {{"entities", {{{"name", "A"}, {"components", {{{"type", "Tuned"}, {"enabled", 2}}}}}}}},
       "entity 'A'",
       "enabled"},
      {"children not a list", {{"entities", {{{"name", "A"}, {"children", "B"}}}}}, "entity 'A'", "list"},
      {"child not an object",
       {{"entities", {{{"name", "A"}, {"children", {7}}}}}},
       "entity 'A/Entity'",
       "object"},
      {"base a number", {{"entities", {{{"name", "A"}, {"base", 7}}}}}, "'base'", "template:<name>"},
      {"base missing", {{"entities", {{{"name", "A"}, {"base", "template:no/such"}}}}}, "'base'", "no/such"},
      {"gravity empty", {{"gravity", Json::array()}, {"entities", Json::array()}}, "'gravity'", "[x, y]"},
      {"gravity of one", {{"gravity", {1}}, {"entities", Json::array()}}, "'gravity'", "[x, y]"},
      {"gravity infinite-bound",
       {{"gravity", {0, -1e300}}, {"entities", Json::array()}},
       "'gravity'",
       "from"},
      {"scene name a number", {{"name", 3}, {"entities", Json::array()}}, "'name'", "string"},
  };
  for (const auto& c : cases) {
    std::string error = ErrorOf(c.scene);
    EXPECT_NE(error.find("scenes/damaged.json"), std::string::npos) << c.label << ": " << error;
    EXPECT_NE(error.find(c.where), std::string::npos) << c.label << ": " << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.label << ": " << error;
  }
}

TEST_F(DataValidationTest, AValueAnOverrideSetsIsBlamedOnTheOverridesFile) {
  // The template is valid by itself, so whatever goes wrong below comes from the scene that builds
  // on it.
  tw.engine().Templates().AddFromJson("test/base",
                                      {{"name", "Base"},
                                       {"components", {{{"type", "Tuned"}, {"fields", {{"speed", 2}}}}}},
                                       {"children", {{{"name", "Foot"}, {"position", {0, -1}}}}}});
  // Holds just the overriding part of the entity; the loop adds its name and base.
  struct Case {
    const char* label;
    Json over;
    const char* mentions;
  };
  const Case cases[] = {
      {"a child's position",
       {{"children", {{{"name", "Foot"}, {"position", {1e300, 0}}}}}},
       "field 'position'"},
      {"a component's field",
       {{"components", {{{"type", "Tuned"}, {"fields", {{"speed", 1e300}}}}}}},
       "field 'Tuned.speed'"},
      {"a component of a type nothing registered",
       {{"components", {{{"type", "template:../../x"}}}}},
       "unknown component type 'template:../../x'"},
      {"a component key the override adds",
       {{"components", {{{"type", "Tuned"}, {"speeed", 1}}}}},
       "'speeed'"},
  };
  for (const auto& c : cases) {
    // A copy, because the table is const and the node still needs its name and base.
    Json node = c.over;
    node["name"] = "Derived";
    node["base"] = "template:test/base";
    std::string error = ErrorOf({{"entities", {node}}});
    // rfind with position 0 tests for a prefix. A plain search would also pass a message that
    // blames the template first and mentions the scene later.
    EXPECT_EQ(error.rfind("scenes/damaged.json", 0), 0u) << c.label << ": " << error;
    EXPECT_NE(error.find(c.mentions), std::string::npos) << c.label << ": " << error;
  }
  // The control: with no override the same base loads, so the errors above were not its own.
  EXPECT_EQ(ErrorOf({{"entities", {{{"name", "D"}, {"base", "template:test/base"}}}}}), "")
      << "the base alone still loads";
}

TEST_F(DataValidationTest, BracketsInsideTextDoNotCountAsNestingAndTheFirstMistakeIsTheOneReported) {
  // Balanced and valid apart from its depth, which is one level over the limit.
  const std::string deep = std::string(kMaxJsonDepth + 1, '[') + std::string(kMaxJsonDepth + 1, ']');
  struct Case {
    const char* label;
    std::string text;
    const char* mentions;  // empty: it parses
  };
  // A depth count has to follow strings as the parser does. An escaped quote leaves the string
  // open, so the 500 braces after it are text. Two backslashes are one escaped backslash, so the
  // next quote does close the string and the brackets after it count. In the rows with two
  // mistakes the one that comes first in the text must be reported: "1 2" before the deep part, or
  // the depth before the trailing x.
  const Case cases[] = {
      {"brackets in a string", "{\"a\": \"" + std::string(500, '[') + "\"}", ""},
      {"an escaped quote keeps the string open", "{\"a\": \"\\\"" + std::string(500, '{') + "\"}", ""},
      {"an escaped backslash ends before the quote", "[\"\\\\\", " + deep + "]", "nested deeper"},
      {"too deep after text with brackets", "[\"[[[\", " + deep + "]", "nested deeper"},
      {"a mistake before the depth", "[1 2, " + deep + "]", "not valid JSON"},
      {"too deep before a mistake", deep + " x", "nested deeper"},
      {"an unclosed string", "[\"" + std::string(500, '['), "not valid JSON"},
  };
  for (const auto& c : cases) {
    std::string error;
    try {
      Json j = ParseJson(c.text, "t.json");
      // Meant for the rows that parse, which both have the key "a". Counting 500 brackets or
      // braces shows that the text came through whole.
      const std::string a = j["a"].get<std::string>();
      EXPECT_EQ(std::count(a.begin(), a.end(), '[') + std::count(a.begin(), a.end(), '{'), 500) << c.label;
    } catch (const DataError& e) {
      error = e.what();
    }
    // An empty mentions string expects no error at all; searching for it would succeed in any
    // message.
    if (*c.mentions == 0)
      EXPECT_EQ(error, "") << c.label;
    else
      EXPECT_NE(error.find(c.mentions), std::string::npos) << c.label << ": " << error;
  }
}

TEST_F(DataValidationTest, NestingIsLimitedBeforeAnyRecursiveWalk) {
  // A few hundred thousand levels: parsing stops at the limit instead of exhausting the stack.
  std::string deep = std::string(300000, '[') + std::string(300000, ']');
  // A try block instead of EXPECT_THROW, because the message is checked as well as the type.
  try {
    ParseJson(deep, "templates/deep.json");
    ADD_FAILURE() << "a deep document parsed";
  } catch (const DataError& e) {
    EXPECT_NE(std::string(e.what()).find("templates/deep.json"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("nested deeper"), std::string::npos) << e.what();
  }
  // The limit itself: kMaxJsonDepth levels load, one more does not, parsed or built in code.
  auto nested = [](int levels) {
    // The innermost number adds no level, so nested(2) is [[1]] and the argument is exactly the
    // depth.
    Json j = 1;
    // The explicit array call makes sure that each round wraps the value; bare braces around a
    // single Json can be taken as a copy.
    for (int i = 0; i < levels; ++i) j = Json::array({j});
    return j;
  };
  EXPECT_NO_THROW(ParseJson(nested(kMaxJsonDepth).dump(), "ok.json"));
  EXPECT_THROW(ParseJson(nested(kMaxJsonDepth + 1).dump(), "deep.json"), DataError);
  // The same limit for a document that was built in code and so did not go through ParseJson.
  EXPECT_NO_THROW(CheckJsonDepth(nested(kMaxJsonDepth), "ok.json"));
  EXPECT_THROW(CheckJsonDepth(nested(kMaxJsonDepth + 1), "deep.json"), DataError);
  // An entity tree built in code is checked before the template copier walks it.
  Json tree = {{"name", "Leaf"}};
  // Each entity adds two levels, its object and its children list, so 300 rounds over one leaf
  // come to 601.
  for (int i = 0; i < 300; ++i) tree = {{"name", "N"}, {"children", {tree}}};
  try {
    tw.engine().Templates().AddFromJson("test/deep", tree);
    ADD_FAILURE() << "a deep tree was copied";
  } catch (const DataError& e) {
    // This tree has no file, so the message names the template in the file's place.
    EXPECT_NE(std::string(e.what()).find("<template test/deep>"), std::string::npos) << e.what();
  }
}

TEST_F(DataValidationTest, TypedReferencesSplitByKindAndRefuseNamesThatLeaveTheFolder) {
  auto r = SplitTypedRef("template:enemies/bat");
  // Stops the test before an empty result is dereferenced.
  ASSERT_TRUE(r);
  EXPECT_EQ(r->kind, "template");
  EXPECT_EQ(r->name, "enemies/bat");
  // No colon means no kind: a path to an entity is not a typed reference. The next line has the
  // colon but an empty kind.
  EXPECT_FALSE(SplitTypedRef("#Child/Grandchild"));
  EXPECT_FALSE(SplitTypedRef(":x"));
  EXPECT_FALSE(SplitTypedRef("Template:x")) << "kinds are lower case";
  // In turn: empty, absolute, climbing out at once, climbing out after a folder, a backslash, and
  // a control character. "a/../../b" shows that looking at the start of the name is not enough.
  for (const char* bad : {"", "/etc/passwd", "../x", "a/../../b", "a\\b", "a\nb"})
    EXPECT_FALSE(IsSafeAssetName(bad)) << bad;
  EXPECT_TRUE(IsSafeAssetName("rooms/chunks/a"));
}

TEST_F(DataValidationTest, LibraryErrorsFromALoaderAreRenamedWithTheFile) {
  try {
    // The document has no "b", so at() throws the JSON library's own exception. NamingFile must
    // turn it into a DataError, the one type caught below, with the file name added.
    NamingFile("items/weapons/bad.json", [] { return Json::parse("{\"a\": 1}").at("b").get<int>(); });
    ADD_FAILURE();
  } catch (const DataError& e) {
    EXPECT_NE(std::string(e.what()).find("items/weapons/bad.json"), std::string::npos) << e.what();
  }
  // The readers are called on their own here, with a null pointer passed both to the context and
  // as the owner.
  LoadContext ctx(nullptr, "maps/room.tmj");
  ctx.SetOwner(nullptr, "Tiles");
  Json map = {{"width", "ten"}, {"height", 3.5}, {"layers", 3}};
  // Returns an empty string when nothing is thrown, so a reader that accepts bad input fails the
  // search that follows.
  auto message = [&](auto&& read) {
    try {
      read();
    } catch (const DataError& e) {
      return std::string(e.what());
    }
    return std::string();
  };
  // The fallback 0 is for a key that is absent. A key that is present with the wrong type must be
  // refused, not quietly replaced.
  EXPECT_NE(message([&] { ReadOr(map, "width", 0, ctx); }).find("field 'width': expected a number"),
            std::string::npos);
  EXPECT_NE(message([&] { ReadOr(map, "height", 0, ctx); }).find("whole number"), std::string::npos);
  EXPECT_NE(message([&] { ReadList(map, "layers", ctx); }).find("field 'layers'"), std::string::npos);
  // Read takes no fallback, so an absent key is an error here, unlike in ReadOr.
  EXPECT_NE(message([&] { Read<int>(map, "depth", ctx); }).find("field 'depth': missing"), std::string::npos);
  // The key is absent, so the fallback comes back and nothing is thrown.
  EXPECT_EQ(ReadOr(map, "tilewidth", 16, ctx, kPositive), 16);
}

}  // namespace
}  // namespace uc
