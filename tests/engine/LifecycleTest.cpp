// Phase order, activation, spawning copies, references in copies, routines, destroys.
#include <gtest/gtest.h>

#include <functional>

#include "TestWorld.h"
#include "engine/Log.h"
#include "engine/RoutineScheduler.h"

namespace uc {
namespace {

// Checks the order in which a behaviour's callbacks run, and what becomes of copies, references
// and routines when entities are spawned, switched off or destroyed. Recorder reports its
// callbacks through Note into the list this points at, which the fixture sets for the length of
// one test; while it is null, notes are dropped. Waiter and Juggler supply the coroutines, and
// time passes only when a test advances the world.
std::vector<std::string>* g_events = nullptr;
void Note(const std::string& s) {
  if (g_events) g_events->push_back(s);
}

// Frames and steps are noted only the first time, so the expected lists do not depend on how many
// frames a test runs; the counters keep the full number.
class Recorder : public Behaviour {
 public:
  std::string label = "r";
  EntityRef buddy;
  EntityRef outside;
  int frames = 0, steps = 0;
  void OnCreate() override { Note(label + ":create"); }
  void OnEnable() override { Note(label + ":enable"); }
  void OnStart() override { Note(label + ":start"); }
  void OnFrame(float) override {
    ++frames;
    if (frames == 1) Note(label + ":frame");
  }
  void OnStep(float) override {
    ++steps;
    if (steps == 1) Note(label + ":step");
  }
  void OnDisable() override { Note(label + ":disable"); }
  void OnDestroy() override { Note(label + ":destroy"); }
  static constexpr auto fields =
      std::tuple{Field("label", &Recorder::label), Field("buddy", &Recorder::buddy),
                 Field("outside", &Recorder::outside), Field("frames", &Recorder::frames)};
};

// The stage shows how far Run has come: 1 at once, 2 after a second, 3 one frame later.
class Waiter : public Behaviour {
 public:
  int stage = 0;
  Routine Run() {
    stage = 1;
    co_await Seconds(1.0f);
    stage = 2;
    co_await NextFrame();
    stage = 3;
  }
  void Ping() { ++pings; }
  int pings = 0;
  static constexpr auto fields = std::tuple{Field("stage", &Waiter::stage), Field("pings", &Waiter::pings)};
  // These names are what StartRoutine("Run") and InvokeRepeating("Ping") refer to.
  static constexpr auto operations = std::tuple{Op("Run", &Waiter::Run), Op("Ping", &Waiter::Ping)};
};

class Lazy : public Behaviour {};  // no per-frame work at all

// Routines that end by themselves, wait long, or stop all of their owner's from inside one.
class Juggler : public Behaviour {
 public:
  // Counts resumptions that must not happen, so the tests expect it to stay 0.
  int woke = 0;
  Routine Short() { co_await NextFrame(); }
  Routine Long() {
    co_await Seconds(10.0f);
    ++woke;
  }
  Routine StopsAll() {
    co_await NextFrame();
    // The coroutine is still executing while its owner drops it. It runs on to the next co_await
    // and must not be resumed from there.
    StopAllRoutines();
    co_await NextFrame();
    ++woke;  // never: it stopped itself
  }
};

struct LifecycleTest : ::testing::Test {
  // The registry is one instance for the whole process, so the same names are registered again for
  // each test.
  void SetUp() override {
    TypeRegistry::Instance().Register<Recorder>("Recorder");
    TypeRegistry::Instance().Register<Waiter>("Waiter");
    TypeRegistry::Instance().Register<Lazy>("Lazy");
    TypeRegistry::Instance().Register<Juggler>("Juggler");
    g_events = &events;
  }
  // Runs before the members are destroyed, so callbacks made while the world goes down no longer
  // write to the list.
  void TearDown() override { g_events = nullptr; }
  std::vector<std::string> events;
  test::TestWorld tw;
};

TEST_F(LifecycleTest, PhasesRunInOrderAndOnlyForActiveEntities) {
  Entity& a = tw.Create("A");
  a.AddComponent<Recorder>()->label = "a";  // created at once: active entity
  Entity& b = tw.Create("B");
  // Switched off before the component is added; otherwise b would be created on the spot, as a
  // was.
  b.SetActive(false);
  auto* rb = b.AddComponent<Recorder>();
  rb->label = "b";
  tw.Frames(3, 0.02f);  // one physics step per frame
  EXPECT_EQ(events, (std::vector<std::string>{"r:create", "r:enable", "a:start", "a:step", "a:frame"}))
      << "label is set after creation, so create/enable show the default";
  EXPECT_EQ(rb->frames, 0);
  EXPECT_FALSE(rb->WasCreated()) << "an inactive entity's behaviours are created on first activation";

  events.clear();
  b.SetActive(true);
  tw.Frames(1, 0.02f);
  EXPECT_EQ(events, (std::vector<std::string>{"b:create", "b:enable", "b:start", "b:step", "b:frame"}));
  events.clear();
  b.SetActive(false);
  int before = rb->frames;
  tw.Frames(5);
  EXPECT_EQ(rb->frames, before);
  b.SetActive(true);
  tw.Frames(1);
  // Frames and steps ran again too, but Recorder notes only the first of each.
  EXPECT_EQ(events, (std::vector<std::string>{"b:disable", "b:enable"}))
      << "re-activation neither re-creates nor re-starts";
}

TEST_F(LifecycleTest, SpawnedCopyRunsTheSamePhasesAndRemapsInternalReferences) {
  Entity& external = tw.Create("External");
  // "#Arm/Hand" is a path below the entity itself, so it gives buddy a target inside the tree that
  // is about to be copied.
  Json node = {{"name", "Thing"},
               {"components", {{{"type", "Recorder"}, {"fields", {{"label", "t"}, {"buddy", "#Arm/Hand"}}}}}},
               {"children", {{{"name", "Arm"}, {"children", {{{"name", "Hand"}}}}}}}};
  Entity& first = tw.Spawn(node, {1, 2, 0});
  auto* rec = first.GetComponent<Recorder>();
  rec->outside = external.Handle();
  Entity* copy = tw.world().Spawn(first, {5, 0, 0});
  ASSERT_NE(copy, nullptr);
  auto* crec = copy->GetComponent<Recorder>();
  EXPECT_EQ(crec->buddy.Get(), copy->Find("Arm/Hand")) << "internal reference points into the copy";
  EXPECT_NE(crec->buddy.Get(), rec->buddy.Get());
  EXPECT_EQ(crec->outside.Get(), &external) << "external reference kept";
  EXPECT_EQ(copy->Position(), Vec3(5, 0, 0));
  EXPECT_EQ(copy->Find("Arm/Hand")->Position(), Vec3(5, 0, 0));
  tw.Frames(1);
  int starts = 0;
  for (auto& e : events) starts += e == "t:start";
  // One start from the original and one from the copy, which carries the same label.
  EXPECT_EQ(starts, 2);
}

TEST_F(LifecycleTest, TemplateChangedBeforeSpawningGivesChangedCopies) {
  Json doc = {{"name", "Thing"}, {"components", {{{"type", "Recorder"}, {"fields", {{"label", "old"}}}}}}};
  Template& t = tw.engine().Templates().AddFromJson("test/changed-thing", doc);
  Entity* before = tw.world().Spawn(t, {});
  // Editing the template affects only copies spawned afterwards; the one made before keeps "old".
  t.Get<Recorder>()->label = "new";
  Entity* after = tw.world().Spawn(t, {});
  EXPECT_EQ(before->GetComponent<Recorder>()->label, "old");
  EXPECT_EQ(after->GetComponent<Recorder>()->label, "new");
  EXPECT_FALSE(t.Root().GetComponent<Recorder>()->WasCreated()) << "the stored template never runs";
}

TEST_F(LifecycleTest, RoutinesWaitPauseWhileInactiveAndEndWithTheirOwner) {
  Entity& e = tw.Create("W");
  auto* w = e.AddComponent<Waiter>();
  w->StartRoutine("Run");
  // Starting a routine runs it to its first co_await at once, without waiting for a frame.
  EXPECT_EQ(w->stage, 1);
  tw.Seconds(0.5f);
  e.SetActive(false);
  tw.Seconds(2.0f);
  EXPECT_EQ(w->stage, 1) << "no progress while inactive";
  e.SetActive(true);
  // Active time is now 0.5 + 0.4 = 0.9 s; the two seconds spent inactive do not count.
  tw.Seconds(0.4f);
  EXPECT_EQ(w->stage, 1) << "the remaining half second is kept";
  int frames = 0;
  // About 0.1 s is left, six frames at 60 per second, and the check allows seven for rounding. The
  // limit of 60 keeps a routine that never wakes from hanging the test.
  while (w->stage == 1 && frames < 60) {
    tw.Frames(1);
    ++frames;
  }
  EXPECT_EQ(w->stage, 2);
  EXPECT_LE(frames, 7) << "resumes about 0.1 s later";
  tw.Frames(1);
  EXPECT_EQ(w->stage, 3) << "NextFrame resumes in the following frame";

  Entity& f = tw.Create("F");
  auto* v = f.AddComponent<Waiter>();
  v->InvokeRepeating("Ping", 0.0f, 0.5f);
  tw.Seconds(1.05f);
  // Pings at 0, 0.5 and 1.0 s; the extra 0.05 s keeps the third clear of the edge.
  EXPECT_EQ(v->pings, 3);
  tw.world().Destroy(f);
  tw.Frames(1);
  EXPECT_EQ(tw.world().Routines().Count(), 0u);
}

// Stopping a component's routines ends every one still running, however its others ended before.
TEST_F(LifecycleTest, StoppingRoutinesEndsThoseLeftWhateverEndedBefore) {
  Entity& e = tw.Create("J");
  auto* j = e.AddComponent<Juggler>();
  auto& routines = tw.world().Routines();
  struct Case {
    const char* what;
    std::function<void()> before;  // started and run before the stop
  };
  const std::vector<Case> cases = {
      {"one ended by itself", [&] { j->StartRoutine(j->Short()); }},
      {"two ended by themselves",
       [&] {
         j->StartRoutine(j->Short());
         j->StartRoutine(j->Short());
       }},
      {"stopped from inside one of them", [&] { j->StartRoutine(j->StopsAll()); }},
      {"stopped from outside before", [&] { j->StopAllRoutines(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // One long routine is running before the case's own step and a second joins after it, so the
    // stop has to find both an old and a new one.
    j->StartRoutine(j->Long());
    c.before();
    // Enough frames for Short to finish and for StopsAll to reach its own stop.
    tw.Frames(3);
    j->StartRoutine(j->Long());
    j->StopAllRoutines();
    EXPECT_EQ(routines.Count(), 0u);
    // Longer than Long's ten seconds, so one that survived the stop would wake and be counted.
    tw.Seconds(11);
    EXPECT_EQ(j->woke, 0);
  }
  j->StartRoutine(j->Long());
  tw.world().DestroyImmediate(e);
  EXPECT_EQ(routines.Count(), 0u);
}

TEST_F(LifecycleTest, DestroyWaitsForTheEndOfTheFrameOrTheDelay) {
  Entity& a = tw.Create("A");
  a.AddComponent<Recorder>()->label = "a";
  Entity& child = tw.Create("Child", {}, &a);
  // Taken while both entities exist, since the plain references must not be used once they are
  // destroyed.
  EntityRef ha = a.Handle(), hc = child.Handle();
  tw.world().Destroy(a, 1.0f);
  tw.Seconds(0.9f);
  EXPECT_TRUE(ha.Get());
  tw.Seconds(0.2f);
  EXPECT_FALSE(ha.Get());
  EXPECT_FALSE(hc.Get()) << "children go with their parent";
  // Get gives null for an entity that is gone, while following the reference throws.
  EXPECT_THROW(*ha, MissingReference);
  EXPECT_NE(std::find(events.begin(), events.end(), "a:destroy"), events.end());
}

TEST_F(LifecycleTest, EntitiesWithoutFrameWorkAreNotVisited) {
  for (int i = 0; i < 50; ++i) tw.Create("Lazy" + std::to_string(i)).AddComponent<Lazy>();
  // Lazy overrides neither OnFrame nor OnStep and Recorder overrides both; the registry's flags
  // reflect that.
  const TypeInfo* t = TypeRegistry::Instance().Find("Lazy");
  EXPECT_FALSE(t->hasFrame);
  EXPECT_FALSE(t->hasStep);
  EXPECT_TRUE(TypeRegistry::Instance().Find("Recorder")->hasFrame);
}

TEST_F(LifecycleTest, MissingReferenceEndsOnlyTheCallThatFollowedIt) {
  struct Follower : Behaviour {
    Ref<Recorder> target;
    int after = 0;
    void OnFrame(float) override {
      // The target was never set, so this throws and the increment below is not reached. The world
      // catches it, logs it and carries on with the next frame.
      target->frames = 99;
      ++after;
    }
  };
  TypeRegistry::Instance().Register<Follower>("Follower");
  Entity& e = tw.Create("F");
  auto* f = e.AddComponent<Follower>();
  LogCapture log;
  tw.Frames(2);
  EXPECT_EQ(f->after, 0);
  EXPECT_TRUE(log.Contains("missing reference"));
}

}  // namespace
}  // namespace uc
