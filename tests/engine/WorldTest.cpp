// Scene loads, finding, and input edges.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "TestWorld.h"
#include "engine/LoadContext.h"

namespace uc {
namespace {

// Drives a small world and its input through TestWorld: entities are built in code or from JSON,
// changed or stepped by frames, and then looked up again. The two component classes are props, one
// that asks for a scene load from inside its own frame update and one empty class that gives the
// look-ups something to find. Much of the checking concerns when a change shows: at once for
// enabling, activation and immediate destruction, but only after the frame for a scene load or an
// ordinary destroy. Pointers to destroyed components are compared afterwards but must not be
// dereferenced.
class SceneSwitcher : public Behaviour {
 public:
  int frames = 0;
  void OnFrame(float) override {
    // The test for equality makes the request once, on the second update; frame one passes with
    // the counter at 1, which shows the component runs before it asks for the load.
    if (++frames == 2) GetWorld().LoadScene(0);
  }
  static constexpr auto fields = std::tuple{Field("frames", &SceneSwitcher::frames)};
};

class Marker : public Behaviour {};

TEST(WorldTest, ASceneLoadTakesEffectAtTheEndOfTheFrameAndClearsTheOldScene) {
  TypeRegistry::Instance().Register<SceneSwitcher>("SceneSwitcher");
  test::TestWorld tw;
  Entity& e = tw.Create("Switcher");
  auto* s = e.AddComponent<SceneSwitcher>();
  Entity& later = tw.Create("Later");
  // Handles are taken while both entities exist, because the references and the component pointer
  // dangle after the load; a handle can still be asked and answers empty.
  EntityRef he = e.Handle(), hl = later.Handle();
  tw.Frames(1);
  EXPECT_EQ(s->frames, 1);
  tw.Frames(1);
  EXPECT_FALSE(he.Get());
  EXPECT_FALSE(hl.Get()) << "everything of the old scene is destroyed";
  EXPECT_EQ(tw.world().SceneIndex(), 0);
  EXPECT_EQ(tw.world().Time().frameCount, 0) << "the new scene has not run yet";
}

TEST(WorldTest, FindingByTypeTagAndHierarchy) {
  TypeRegistry::Instance().Register<Marker>("Marker");
  test::TestWorld tw;
  Entity& root = tw.Create("Root");
  Entity& child = tw.Create("Child", {}, &root);
  Entity& grand = tw.Create("Grand", {}, &child);
  auto* m = grand.AddComponent<Marker>();
  grand.tag = "Player";
  EXPECT_EQ(tw.world().FindByType<Marker>(), m);
  EXPECT_EQ(tw.world().FindWithTag("Player"), &grand);
  EXPECT_EQ(root.GetComponentInChildren<Marker>(), m);
  EXPECT_EQ(grand.GetComponentInParent<Marker>(), m);
  // A path given to an entity starts below it, so Root is left out; the world's path begins with
  // the root's own name.
  EXPECT_EQ(root.Find("Child/Grand"), &grand);
  EXPECT_EQ(tw.world().FindByPath("Root/Child/Grand"), &grand);
  // Only the middle entity is switched off. Grand keeps its own flag but counts as inactive
  // through its parent, so the plain look-ups miss it and those passed true still find it.
  child.SetActive(false);
  EXPECT_EQ(tw.world().FindByType<Marker>(), nullptr) << "inactive entities are not found";
  EXPECT_EQ(tw.world().FindByType<Marker>(true), m);
  EXPECT_EQ(tw.world().FindWithTag("Player"), nullptr);
  EXPECT_EQ(root.GetComponentInChildren<Marker>(), nullptr);
  EXPECT_EQ(root.GetComponentInChildren<Marker>(true), m);
  EXPECT_FALSE(grand.ActiveInHierarchy());
  EXPECT_TRUE(grand.ActiveSelf());
}

TEST(WorldTest, TheLiveListOfAClassFollowsEnablingActivationAndDestruction) {
  TypeRegistry::Instance().Register<Marker>("Marker");
  test::TestWorld tw;
  Entity& root = tw.Create("Root");
  Entity& a = tw.Create("A", {}, &root);
  Entity& b = tw.Create("B");
  Entity& c = tw.Create("C");
  auto* ma = a.AddComponent<Marker>();
  auto* mb = b.AddComponent<Marker>();
  auto* mc = c.AddComponent<Marker>();
  auto live = [&] {
    std::set<Component*> out;
    // A set ignores order, which removals may change, but it would also hide a component listed
    // twice; the insert result catches that.
    for (Component* m : tw.world().LiveOfType<Marker>()) EXPECT_TRUE(out.insert(m).second) << "listed twice";
    return out;
  };
  using S = std::set<Component*>;
  struct Step {
    const char* what;
    std::function<void()> act;
    S expected;
  };
  // Removals from the middle move the last one into the hole: each later step checks it kept its place.
  const Step steps[] = {
      {"all three built", [] {}, {ma, mb, mc}},
      {"the first disabled", [&] { ma->SetEnabled(false); }, {mb, mc}},
      {"the first enabled again", [&] { ma->SetEnabled(true); }, {ma, mb, mc}},
      {"the parent of the first deactivated", [&] { root.SetActive(false); }, {mb, mc}},
      {"the middle one's entity deactivated", [&] { b.SetActive(false); }, {mc}},
      {"the parent active again", [&] { root.SetActive(true); }, {ma, mc}},
      {"the last destroyed", [&] { tw.world().DestroyImmediate(c); }, {ma}},
      {"the middle one's entity active again", [&] { b.SetActive(true); }, {ma, mb}},
  };
  // The steps share one world and build on each other, so their order matters: with B and the root
  // both off only mc is left, the root's return adds ma, and destroying C leaves ma alone.
  for (const Step& s : steps) {
    s.act();
    EXPECT_EQ(live(), s.expected) << s.what;
  }
  EXPECT_TRUE(tw.world().LiveOfType<SceneSwitcher>().empty()) << "a class with none live";
}

// The list of every component of a class holds them whatever their state, however they came
// (added in code, built from a scene, copied by a spawn), and only until their entity goes.
TEST(WorldTest, TheListOfAllOfAClassHoldsEveryOneUntilItsEntityGoes) {
  TypeRegistry::Instance().Register<Marker>("Marker");
  test::TestWorld tw;
  tw.LoadScene(Json::parse(R"({"entities": [
      {"name": "Built", "components": [{"type": "Marker"}]},
      {"name": "Off", "components": [{"type": "Marker", "enabled": false}]},
      {"name": "Asleep", "active": false, "children": [{"name": "Inner", "components": [{"type": "Marker"}]}]}]})"));
  World& w = tw.world();
  // The result is dereferenced unchecked, so the path must exist; "Asleep/Inner" also needs the
  // path look-up to reach inactive entities.
  auto marker = [&](const std::string& path) { return w.FindByPath(path)->GetComponent<Marker>(); };
  Entity& coded = tw.Create("Coded");
  auto* mc = coded.AddComponent<Marker>();
  Entity* copy = w.Spawn(*w.FindByPath("Built"), {3, 0, 0});
  auto all = [&] {
    std::set<Component*> out;
    for (Component* m : w.AllOfType<Marker>()) EXPECT_TRUE(out.insert(m).second) << "listed twice";
    return out;
  };
  using S = std::set<Component*>;
  Marker *built = marker("Built"), *off = marker("Off"), *inner = marker("Asleep/Inner");
  Marker* copied = copy->GetComponent<Marker>();
  EXPECT_EQ(all(), (S{built, off, inner, mc, copied}));
  // The three live ones are the built, coded and copied markers.
  EXPECT_EQ(w.LiveOfType<Marker>().size(), 3u) << "switched off and asleep are not live";
  w.DestroyImmediate(*w.FindByPath("Built"));
  EXPECT_EQ(all(), (S{off, inner, mc, copied})) << "the first gone: the last took its place";
  // The deferred destroy leaves Inner's marker listed until the next frame ends, unlike the
  // immediate one above.
  w.Destroy(*w.FindByPath("Asleep"));
  EXPECT_EQ(all(), (S{off, inner, mc, copied})) << "held until the end of the frame";
  tw.Frames(1);
  EXPECT_EQ(all(), (S{off, mc, copied})) << "a child goes with its parent";
  EXPECT_TRUE(w.AllOfType<SceneSwitcher>().empty()) << "a class with none";
}

// The source-to-copy list a spawn fills: every pair found whatever the order it was filled in,
// the last pair for a source winning, pairs added after a look-up found too, others not at all.
TEST(WorldTest, TheCloneMapFindsEveryCopy) {
  test::TestWorld tw;
  std::vector<Entity*> from, to;
  for (int i = 0; i < 40; ++i) {
    from.push_back(&tw.Create("from" + std::to_string(i)));
    to.push_back(&tw.Create("to" + std::to_string(i)));
  }
  CloneMap map;
  // Sources 20 to 39 first map to themselves, in descending order, so a stale pair would show up
  // as the source coming back instead of its copy.
  for (int i = 39; i >= 20; --i) map.Add(from[i], from[i]);  // replaced below
  // As 7 and 30 share no factor, the index visits 0 to 29 once each, out of order: 0, 7, 14, 21,
  // 28, 5 and so on.
  for (int i = 0; i < 30; ++i) map.Add(from[(i * 7) % 30], to[(i * 7) % 30]);
  for (int i = 0; i < 30; ++i) EXPECT_EQ(map.Find(from[i]), to[i]) << i;
  // These pairs arrive after look-ups have been made and replace the self-mapped 30 to 39, so a
  // search order prepared earlier must not be relied on.
  for (int i = 30; i < 40; ++i) map.Add(from[i], to[i]);
  for (int i = 0; i < 40; ++i) EXPECT_EQ(map.Find(from[i]), to[i]) << i;
  // This entity was added only as a copy, never as a source.
  EXPECT_EQ(map.Find(to[3]), nullptr);
  EXPECT_EQ(CloneMap().Find(from[0]), nullptr);
}

TEST(WorldTest, ChildrenFollowTheirParentsTransform) {
  test::TestWorld tw;
  Entity& root = tw.Create("Root", {10, 0, 0});
  Entity& child = tw.Create("Child", {}, &root);
  child.SetLocalPosition({2, 1, 0});
  EXPECT_EQ(child.Position(), Vec3(12, 1, 0));
  root.SetRotation(Quat::Euler(0, 180, 0));  // facing left mirrors the children
  // The half turn flips the child's local x of 2, giving 10 - 2 = 8; y is untouched.
  EXPECT_NEAR(child.Position().x, 8, 1e-5);
  EXPECT_NEAR(child.Position().y, 1, 1e-5);
  EXPECT_TRUE(child.Rotation().IsMirroredX());
  root.SetLocalScale({2, 2, 1});
  // Scale applies before the turn: 10 - 2 * 2 = 6.
  EXPECT_NEAR(child.Position().x, 6, 1e-5);
  child.SetPosition({0, 0, 0});
  // The inverse undoes move, turn and scale: (0 - 10) / -2 = 5.
  EXPECT_NEAR(child.LocalPosition().x, 5, 1e-5) << "a world placement is stored relative to the parent";
}

TEST(InputStateTest, PressedThisFrameLastsOneFrameAndSourcesCombine) {
  test::TestWorld tw;
  InputState& in = tw.engine().Input();
  tw.Hold("Space", true);  // bound to Jump
  EXPECT_TRUE(in.GetButtonDown("Jump"));
  // The key was held as "Space", so key names match whatever their case.
  EXPECT_TRUE(in.GetKeyDown("space"));
  tw.Frames(1);
  EXPECT_FALSE(in.GetButtonDown("Jump"));
  EXPECT_TRUE(in.GetButton("Jump"));
  tw.Hold("Jump", true);  // a second source holds it too
  tw.Hold("Space", false);
  EXPECT_TRUE(in.GetButton("Jump")) << "still held by the other source";
  tw.Hold("Jump", false);
  // The release edge comes only when the last source lets go, not when Space did.
  EXPECT_TRUE(in.GetButtonUp("Jump"));
  tw.Hold("Left", true);
  tw.Hold("Horizontal+", true);
  // Left gives -1 and the other source +1; they are not summed to 0, one of them is chosen.
  EXPECT_EQ(in.GetAxis("Horizontal"), -1.0f) << "equal magnitudes: the first source wins";
  tw.Hold("Left", false);
  EXPECT_EQ(in.GetAxis("Horizontal"), 1.0f);
  tw.Hold("Horizontal+", false);
  EXPECT_EQ(in.GetAxis("Horizontal"), 0.0f);
  tw.Hold("LeftControl", true);
  EXPECT_TRUE(in.GetKeyDown("LeftControl"));
}

}  // namespace
}  // namespace uc
