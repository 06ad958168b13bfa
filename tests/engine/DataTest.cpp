// Scenes and templates from data: base inheritance, references, and errors that name the place.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/DataError.h"

namespace uc {
namespace {

// Builds scenes and templates as JSON, loads them through the engine, and checks either the
// resulting entities or the text of the DataError. Linker gives the data something to fill: a
// number, a single entity reference, a list of them and a template reference, each published under
// a name in its fields tuple. The fixture registers it under "Linker", the type name the JSON
// uses, and ErrorOf() turns a failed load into a message. The last test loads the engine's own
// scenes and templates instead.
class Linker : public Behaviour {
 public:
  float speed = 1;
  EntityRef target;
  std::vector<EntityRef> more;
  TemplateRef spawn;
  static constexpr auto fields = std::tuple{Field("speed", &Linker::speed), Field("target", &Linker::target),
                                            Field("more", &Linker::more), Field("spawn", &Linker::spawn)};
};

struct DataTest : ::testing::Test {
  void SetUp() override { TypeRegistry::Instance().Register<Linker>("Linker"); }
  // Returns an empty string when the scene loads. Other exception types are not caught and fail
  // the test. The file name passed here is the one the messages are expected to carry.
  std::string ErrorOf(const Json& scene) {
    try {
      tw.engine().LoadSceneFromJson(scene, "scenes/broken.json");
    } catch (const DataError& e) {
      return e.what();
    }
    return "";
  }
  test::TestWorld tw;
};

TEST_F(DataTest, BaseTemplatesMergeAndKeepTheirReferencesInsideEachCopy) {
  // The target "#Eye" names a child of the template itself, so each entity built from it must find
  // its own Eye.
  tw.engine().Templates().AddFromJson(
      "test/walker", {{"name", "Walker"},
                      {"tag", "Finish"},
                      {"components", {{{"type", "Linker"}, {"fields", {{"speed", 2}, {"target", "#Eye"}}}}}},
                      {"children", {{{"name", "Eye"}, {"position", {0, 1}}}}}});
  // A changes just its position and inherits the rest. B overrides speed, fills a field the base
  // left out and adds a child, while target must survive from the base.
  Json scene = {
      {"entities",
       {{{"name", "Camera"}},
        {{"name", "A"}, {"base", "template:test/walker"}, {"position", {5, 0}}},
        {{"name", "B"},
         {"base", "template:test/walker"},
         {"components", {{{"type", "Linker"}, {"fields", {{"speed", 7}, {"more", {"#Camera", "#A/Eye"}}}}}}},
         {"children", {{{"name", "Tail"}}}}}}}};
  World& w = tw.LoadScene(scene);
  Entity* a = w.FindByPath("A");
  Entity* b = w.FindByPath("B");
  // Stops here if either is missing, since the lines below dereference both.
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->tag, "Finish");
  EXPECT_EQ(a->GetComponent<Linker>()->speed, 2);
  EXPECT_EQ(b->GetComponent<Linker>()->speed, 7);
  EXPECT_EQ(a->GetComponent<Linker>()->target.Get(), a->Find("Eye"));
  EXPECT_EQ(b->GetComponent<Linker>()->target.Get(), b->Find("Eye")) << "the base's reference stays inside B";
  ASSERT_EQ(b->GetComponent<Linker>()->more.size(), 2u);
  EXPECT_EQ(b->GetComponent<Linker>()->more[0].Get(), w.FindByPath("Camera"));
  // Written in B but naming A's child: a path that starts at a scene entity reaches outside the
  // copy.
  EXPECT_EQ(b->GetComponent<Linker>()->more[1].Get(), a->Find("Eye"));
  EXPECT_NE(b->Find("Tail"), nullptr);
  // Both base and override list a Linker; simply joining the two lists would give B two of them.
  EXPECT_EQ(b->GetComponents<Linker>().size(), 1u) << "components merge by type";
  // The parent's (5, 0) plus the child's own (0, 1).
  EXPECT_EQ(a->Find("Eye")->Position(), Vec3(5, 1, 0));
}

TEST_F(DataTest, BadDataNamesTheFileTheEntityAndTheField) {
  struct Case {
    Json scene;
    std::vector<std::string> mentions;
  };
  // Puts the component two levels down, so a message has to give the path Room/Door and not just
  // the entity's name.
  auto node = [](Json comp) {
    Json door = {{"name", "Door"}, {"components", Json::array({comp})}};
    Json room = {{"name", "Room"}, {"children", Json::array({door})}};
    return Json{{"entities", Json::array({room})}};
  };
  std::vector<Case> cases = {
      {node({{"type", "Linker"}, {"fields", {{"sped", 3}}}}),
       {"scenes/broken.json", "Room/Door", "Linker.sped", "no such field"}},
      {node({{"type", "Linker"}, {"fields", {{"speed", "fast"}}}}), {"Room/Door", "Linker.speed", "number"}},
      {node({{"type", "Linker"}, {"fields", {{"target", "#Nowhere"}}}}),
       {"Room/Door", "Linker.target", "#Nowhere"}},
      {node({{"type", "Linker"}, {"fields", {{"spawn", "template:no/such"}}}}), {"Linker.spawn", "no/such"}},
      {node({{"type", "NoSuchBehaviour"}}), {"Room/Door", "NoSuchBehaviour"}},
      {Json{{"entities", {{{"name", "X"}, {"base", "template:missing/thing"}}}}},
       {"scenes/broken.json", "base", "missing/thing"}},
      {Json{{"entities", {{{"name", "X"}, {"layer", "Nope"}}}}}, {"X", "layer"}},
  };
  for (const auto& c : cases) {
    std::string msg = ErrorOf(c.scene);
    // Tells a scene that loaded by mistake apart from one refused with the wrong words.
    ASSERT_FALSE(msg.empty()) << c.scene.dump();
    for (const auto& m : c.mentions)
      EXPECT_NE(msg.find(m), std::string::npos) << "'" << m << "' missing in: " << msg;
  }
}

TEST_F(DataTest, EveryShippedSceneAndTemplateLoads) {
  for (int i = 0; i < tw.engine().SceneCount(); ++i) {
    SCOPED_TRACE(tw.engine().SceneFile(i));
    // A failure here does not end the loop, so one run reports each scene that fails, with its
    // file name from the trace.
    EXPECT_NO_THROW(tw.LoadScene(i));
  }
  for (const auto& name : tw.engine().Templates().ListAll()) {
    SCOPED_TRACE(name);
    EXPECT_NO_THROW(tw.engine().Templates().Get(name));
  }
}

}  // namespace
}  // namespace uc
