// The animator: parameters, transitions, triggers, frame events, speed parameters, keyed children,
// animation sets, and the checks that reject bad controllers.
#include <gtest/gtest.h>

#include <filesystem>

#include "TestWorld.h"
#include "engine/DataError.h"
#include "engine/Log.h"
#include "engine/SpriteRenderer.h"
#include "engine/anim/Animator.h"

namespace uc {
namespace {

// Counts frame events and says which frame the animator showed when each came.
class Footsteps : public Behaviour {
 public:
  int steps = 0;
  std::vector<int> frames;
  // Runs as a frame event during Advance and notes the frame index at that moment, so a test can
  // tell an event fired on its own frame from one fired late. The Animator is used without a null
  // check, so both components must sit on the same entity.
  void PlayStep() {
    ++steps;
    frames.push_back(GetComponent<Animator>()->CurrentFrame());
  }
  static constexpr auto fields = std::tuple{Field("steps", &Footsteps::steps)};
  static constexpr auto operations = std::tuple{Op("PlayStep", &Footsteps::PlayStep)};
};

// Four idle frames of 0.1 s, a six-frame run with steps on frames 1 and 4, a one-shot strike
// that moves and shows a hit area, a hurt state reached from anywhere.
Json Controller() {
  // The frames give no time, so each lasts the default 0.1 s, and the times in the tests rest on
  // that: Idle 0.4 s, Run 0.6 s, Attack 0.4 s. Transition order matters, because the first listed
  // one that can fire wins. The current set's name replaces {set}, and "plain", listed first,
  // shows until a test picks another. Child keys count in frames, so 3.5 means 0.35 s into the
  // strike.
  return Json::parse(R"({
    "parameters": {"Speed": "float", "Ground": {"type": "bool", "default": true}, "Attack": "trigger",
                   "Hurt": "trigger", "AttackSpeed": {"type": "float", "default": 1}},
    "sets": ["plain", "iron", "gold"],
    "entry": "Idle",
    "states": {
      "Idle": {"frames": ["sprite:player/{set}_idle_0", "sprite:player/{set}_idle_1",
                          "sprite:player/{set}_idle_2", "sprite:player/{set}_idle_3"]},
      "Run": {"frames": ["sprite:player/{set}_run_0", {"sprite": "sprite:player/{set}_run_1", "call": "PlayStep"},
                         "sprite:player/{set}_run_2", "sprite:player/{set}_run_3",
                         {"sprite": "sprite:player/{set}_run_4", "call": "PlayStep"}, "sprite:player/{set}_run_5"]},
      "Fall": {"frames": ["sprite:player/{set}_fall_0"]},
      "Attack": {"loop": false, "speedParameter": "AttackSpeed",
                 "frames": ["sprite:player/{set}_strike_0", "sprite:player/{set}_strike_1",
                            "sprite:player/{set}_strike_2", "sprite:player/{set}_strike_3"],
                 "children": {"Hit": [{"frame": 1, "active": true, "position": [1, 0], "rotation": 90},
                                      {"frame": 3, "position": [2, 1], "rotation": 0},
                                      {"frame": 3.5, "active": false}]}},
      "Hurt": {"loop": false, "frames": ["sprite:player/{set}_hurt_0", "sprite:player/{set}_hurt_1"]}
    },
    "transitions": [
      {"from": "any", "to": "Hurt", "when": "Hurt"},
      {"from": "any", "to": "Attack", "when": "Attack"},
      {"from": ["Idle", "Run"], "to": "Fall", "when": "!Ground"},
      {"from": "Fall", "to": "Idle", "when": "Ground"},
      {"from": "Idle", "to": "Run", "when": "Speed > 0.01"},
      {"from": "Run", "to": "Idle", "when": "Speed <= 0.01"},
      {"from": ["Attack", "Hurt"], "to": "Idle", "exitTime": 1}
    ]
  })");
}

struct AnimatorTest : ::testing::Test {
  void SetUp() override {
    TypeRegistry::Instance().Register<Footsteps>("Footsteps");
    ctrl = {"test",
            AnimatorController::FromJson(Controller(), "animations/test.json", &tw.engine().GetAssets())};
    Entity& e = tw.Create("Hero");
    // The entity stays inactive until its components, controller and child are in place, so the
    // animator starts with all of them present. Activating it at the end puts the first entry
    // frame on the renderer without any Advance.
    e.SetActive(false);
    renderer = e.AddComponent<SpriteRenderer>();
    steps = e.AddComponent<Footsteps>();
    anim = e.AddComponent<Animator>();
    anim->controller = ctrl;
    // This position differs from both position keys of the strike, (1, 0) and (2, 1), so a test
    // can tell a restored child from one left at a key. The name must match the key under
    // "children".
    hit = &tw.Create("Hit", {0.25f, -0.5f}, &e);
    hit->SetActive(false);
    e.SetActive(true);
    hero = &e;
  }
  std::string Shown() const { return renderer->sprite ? renderer->sprite->name : ""; }

  // Declared first so that it is destroyed last: the controller was loaded through this world's
  // assets, and the pointers below refer to things created in it.
  test::TestWorld tw;
  AnimControllerRef ctrl;
  Entity* hero = nullptr;
  Entity* hit = nullptr;
  SpriteRenderer* renderer = nullptr;
  Footsteps* steps = nullptr;
  Animator* anim = nullptr;
};

TEST_F(AnimatorTest, StartsInTheEntryStateAndPlaysItsFramesInTime) {
  EXPECT_EQ(anim->CurrentState(), "Idle");
  EXPECT_EQ(Shown(), "player/plain_idle_0") << "the first frame shows before the first update";
  anim->Advance(0.15f);
  EXPECT_EQ(Shown(), "player/plain_idle_1");
  anim->Advance(0.3f);  // 0.45 s: the fifth frame of a four-frame loop is its first again
  EXPECT_EQ(Shown(), "player/plain_idle_0");
  // The value counts on past 1 in a looping state instead of wrapping: 0.45 s over a 0.4 s loop is
  // 1.125.
  EXPECT_NEAR(anim->NormalizedTime(), 0.45f / 0.4f, 1e-4f);
}

TEST_F(AnimatorTest, ParametersReadBackWhatWasSetDeclaredOrNot) {
  anim->SetFloat("Speed", 0.375f);
  anim->SetBool("Ground", false);
  anim->SetInteger("Combo", 3);   // not declared by the controller
  anim->SetBool("Crouch", true);  // not declared either
  anim->SetTrigger("Hurt");
  anim->ResetTrigger("Hurt");
  EXPECT_EQ(anim->GetFloat("Speed"), 0.375f);
  EXPECT_FALSE(anim->GetBool("Ground"));
  EXPECT_EQ(anim->GetInteger("Combo"), 3);
  EXPECT_TRUE(anim->GetBool("Crouch"));
  EXPECT_FALSE(anim->GetBool("Hurt"));
  EXPECT_EQ(anim->GetFloat("AttackSpeed"), 1) << "the declared default";
  // Reading an unknown name gives zero and does not declare the parameter.
  EXPECT_EQ(anim->GetFloat("Nothing"), 0);
  EXPECT_FALSE(anim->HasParameter("Nothing"));

  Animator bare;  // no controller, not even on an entity: parameters still hold
  bare.SetBool("Ground", true);
  bare.SetFloat("vSpeed", -3.5f);
  EXPECT_TRUE(bare.GetBool("Ground"));
  EXPECT_EQ(bare.GetFloat("vSpeed"), -3.5f);
}

TEST_F(AnimatorTest, TransitionsFollowTheirConditionsOncePerFrame) {
  // Each Advance here takes at most one transition. Step 6 sets Ground again with Speed still 0.5
  // and expects Idle, although the condition from Idle to Run already holds; Run follows in step
  // 7. An animator that chased transitions until none fired would fail at step 6.
  struct Step {
    float speed;
    bool ground;
    const char* expected;
  };
  // Walk, stop, fall off a ledge mid-run, land: the float and bool conditions in both directions.
  std::vector<Step> steps = {{0.0f, true, "Idle"}, {0.5f, true, "Run"}, {0.5f, true, "Run"},
                             {0.0f, true, "Idle"}, {0.5f, true, "Run"}, {0.5f, false, "Fall"},
                             {0.5f, true, "Idle"}, {0.5f, true, "Run"}};
  // This local list hides the fixture's Footsteps pointer of the same name.
  for (size_t i = 0; i < steps.size(); ++i) {
    anim->SetFloat("Speed", steps[i].speed);
    anim->SetBool("Ground", steps[i].ground);
    anim->Advance(1.0f / 60);
    EXPECT_EQ(anim->CurrentState(), steps[i].expected) << "step " << i;
  }
}

TEST_F(AnimatorTest, ATriggerIsConsumedByTheTransitionThatFiresOnIt) {
  anim->SetTrigger("Attack");
  anim->Advance(0.01f);
  EXPECT_EQ(anim->CurrentState(), "Attack");
  EXPECT_FALSE(anim->GetBool("Attack")) << "the transition used it up";
  anim->Advance(0.01f);
  EXPECT_EQ(anim->CurrentState(), "Attack");
  EXPECT_LT(anim->NormalizedTime(), 0.1f) << "a consumed trigger does not restart the state";

  // Set while already attacking: the any-state transition cannot fire into its own state,
  // so the trigger waits and starts the next strike as soon as this one ends.
  anim->SetTrigger("Attack");
  anim->Advance(0.1f);
  EXPECT_TRUE(anim->GetBool("Attack"));
  // Together with the 0.1 s before it, this passes the strike's 0.4 s. The call spends its one
  // transition on the return to Idle, so the waiting trigger is used by the next Advance.
  anim->Advance(0.35f);  // the strike ends (exit time 1): back to Idle
  EXPECT_EQ(anim->CurrentState(), "Idle");
  EXPECT_TRUE(anim->GetBool("Attack"));
  anim->Advance(0.01f);
  EXPECT_EQ(anim->CurrentState(), "Attack");
  EXPECT_FALSE(anim->GetBool("Attack"));

  // Two triggers at once: the first listed transition wins; the other trigger stays set.
  anim->Play("Idle");
  anim->SetTrigger("Attack");
  anim->SetTrigger("Hurt");
  anim->Advance(0.01f);
  EXPECT_EQ(anim->CurrentState(), "Hurt");
  EXPECT_FALSE(anim->GetBool("Hurt"));
  EXPECT_TRUE(anim->GetBool("Attack"));
}

TEST_F(AnimatorTest, FrameEventsCallTheNamedOperationEachTimeTheFrameIsEntered) {
  anim->SetFloat("Speed", 1);
  anim->Advance(0.01f);
  ASSERT_EQ(anim->CurrentState(), "Run");
  EXPECT_EQ(steps->steps, 0) << "frame 0 has no event";
  // Frame 1 is entered at 0.1 s and 0.7 s, frame 4 at 0.4 s and 1.0 s, which makes four calls. The
  // next would come at 1.3 s, so small float drift over 120 additions cannot change the count.
  for (int i = 0; i < 120; ++i) anim->Advance(0.01f);  // 1.2 s: two passes of a 0.6 s loop
  EXPECT_EQ(steps->steps, 4);
  EXPECT_EQ(steps->frames, (std::vector<int>{1, 4, 1, 4}));

  // A stall of ten loops runs each frame's events once, in frame order.
  steps->steps = 0;
  steps->frames.clear();
  // Ten passes of the 0.6 s loop would give 20 calls if each pass counted. Expecting 2 pins the
  // rule that one long step cannot release a burst of events.
  anim->Advance(6.0f);
  EXPECT_EQ(steps->steps, 2);
}

TEST_F(AnimatorTest, TheSpeedParameterScalesPlaybackAndExitTime) {
  struct Case {
    float attackSpeed;
    float secondsToFinish;
  };
  // The strike lasts 0.4 s divided by AttackSpeed: 0.2 s at 2 and 0.8 s at 0.5. After 95 percent
  // of that it is about 0.38 s into its own time, on frame 3; a further 10 percent passes the end,
  // and exitTime 1 fires however fast the state plays.
  for (Case c : {Case{1, 0.4f}, Case{2, 0.2f}, Case{0.5f, 0.8f}}) {
    anim->Play("Idle");
    anim->SetFloat("AttackSpeed", c.attackSpeed);
    anim->SetTrigger("Attack");
    // A tiny step takes the transition while adding almost nothing to the strike's time, so the 95
    // percent check still falls before the end.
    anim->Advance(0.001f);
    ASSERT_EQ(anim->CurrentState(), "Attack");
    anim->Advance(c.secondsToFinish * 0.95f);
    EXPECT_EQ(anim->CurrentState(), "Attack") << "AttackSpeed " << c.attackSpeed;
    EXPECT_EQ(Shown(), "player/plain_strike_3") << "AttackSpeed " << c.attackSpeed;
    anim->Advance(c.secondsToFinish * 0.1f);
    EXPECT_EQ(anim->CurrentState(), "Idle") << "AttackSpeed " << c.attackSpeed;
  }
}

TEST_F(AnimatorTest, KeyedChildrenMoveShowAndReturnToTheirOwnPoseAfterTheState) {
  anim->SetTrigger("Attack");
  // A step of zero still evaluates transitions and applies the new state's pose, so the strike
  // sits exactly at frame 0.
  anim->Advance(0);
  ASSERT_EQ(anim->CurrentState(), "Attack");
  // Before its first key, position already takes that key's value, but the active flag does not.
  // Otherwise the hit area would show one frame early.
  EXPECT_FALSE(hit->ActiveSelf()) << "frame 0 is before the first active key";
  EXPECT_EQ(hit->LocalPosition(), Vec3(1, 0, 0)) << "held at the first key";
  anim->Advance(0.1f);  // frame 1: the first key
  EXPECT_TRUE(hit->ActiveSelf());
  anim->Advance(0.1f);  // frame 2: half-way between the keys at frames 1 and 3
  // From (1, 0) to (2, 1) the middle is (1.5, 0.5), and from 90 to 0 degrees it is 45.
  EXPECT_NEAR(hit->LocalPosition().x, 1.5f, 1e-4f);
  EXPECT_NEAR(hit->LocalPosition().y, 0.5f, 1e-4f);
  EXPECT_NEAR(hit->LocalRotation().PlanarAngle(), 45, 0.01f);
  // Each property follows its own keys. The one at 3.5 carries only "active", so it hides the
  // child while the position stays at its own last key, from frame 3.
  anim->Advance(0.16f);  // frame 3.6: after the last key
  EXPECT_FALSE(hit->ActiveSelf());
  EXPECT_EQ(hit->LocalPosition(), Vec3(2, 1, 0));

  anim->Play("Idle");
  anim->SetTrigger("Attack");
  anim->Advance(0);
  anim->Advance(0.15f);
  ASSERT_TRUE(hit->ActiveSelf());
  anim->SetTrigger("Hurt");  // interrupted mid-strike
  anim->Advance(0);
  EXPECT_EQ(anim->CurrentState(), "Hurt");
  EXPECT_FALSE(hit->ActiveSelf()) << "the hit area goes back to how it started";
  // Hurt has no keys for Hit, so leaving Attack has to put back position, rotation and active
  // flag. Without that, an interrupted strike would leave its hit area switched on.
  EXPECT_EQ(hit->LocalPosition(), Vec3(0.25f, -0.5f, 0));
  EXPECT_NEAR(hit->LocalRotation().PlanarAngle(), 0, 0.01f);
}

TEST_F(AnimatorTest, SwappingTheAnimationSetKeepsTheStateAndItsTime) {
  anim->SetFloat("Speed", 1);
  anim->Advance(0.01f);
  anim->Advance(0.25f);
  ASSERT_EQ(Shown(), "player/plain_run_2");
  float t = anim->NormalizedTime();
  anim->SetAnimationSet("gold");
  EXPECT_EQ(Shown(), "player/gold_run_2") << "the new look shows at once";
  EXPECT_EQ(anim->CurrentState(), "Run");
  EXPECT_EQ(anim->NormalizedTime(), t);
  anim->Advance(0.1f);
  EXPECT_EQ(Shown(), "player/gold_run_3");

  // The physics step re-applies the look every step: an unchanged set must not disturb anything.
  int before = steps->steps;
  for (int i = 0; i < 5; ++i) anim->SetAnimationSet("gold");
  EXPECT_EQ(Shown(), "player/gold_run_3");
  EXPECT_EQ(steps->steps, before);

  LogCapture log;
  // Going through gold makes the second bronze a real change, so the single warning shows that an
  // unknown set is reported once and not at each swap.
  anim->SetAnimationSet("bronze");
  anim->SetAnimationSet("gold");
  anim->SetAnimationSet("bronze");
  EXPECT_EQ(Shown(), "player/plain_run_3") << "an unknown set shows the first";
  size_t warnings = 0;
  for (const auto& l : log.Lines()) warnings += l.find("bronze") != std::string::npos;
  EXPECT_EQ(warnings, 1u);
}

TEST_F(AnimatorTest, AnimationSetFieldsNameALookAndCanSwitchController) {
  Json player = Json::parse(R"({"name": "P", "components": [
      {"type": "SpriteRenderer"}, {"type": "Animator", "fields": {"controller": "anim:player", "set": "iron"}}]})");
  Entity& p = tw.Spawn(player);
  auto* a = p.GetComponent<Animator>();
  auto shown = [&] { return p.GetComponent<SpriteRenderer>()->sprite->name; };
  EXPECT_EQ(shown(), "player/iron_idle_0");

  LoadContext ctx(&tw.engine(), "test");
  AnimSetRef look;
  // The part before # names the controller and the part after it the set; Write joins them into
  // the same string again.
  FieldTraits<AnimSetRef>::Read(Json("anim:player#gold"), look, ctx);
  a->SetAnimationSet(look);
  EXPECT_EQ(shown(), "player/gold_idle_0");
  EXPECT_EQ(FieldTraits<AnimSetRef>::Write(look), Json("anim:player#gold"));

  // A look from another controller brings that controller along, from its entry state.
  a->SetFloat("Speed", 0.7f);
  // A controller with a single state needs no "entry" key. Set "1" fills {set}, so the sprite
  // becomes player/web_1.
  AnimSetRef web{
      {"web", AnimatorController::FromJson(
                  Json::parse(
                      R"({"sets": ["0", "1"], "states": {"Only": {"frames": ["sprite:player/web_{set}"]}}})"),
                  "animations/web.json", &tw.engine().GetAssets())},
      "1"};
  a->SetAnimationSet(web);
  EXPECT_EQ(a->CurrentState(), "Only");
  EXPECT_EQ(shown(), "player/web_1");
  EXPECT_EQ(a->GetFloat("Speed"), 0.7f) << "parameters survive a change of controller";

  // In order: a set the controller lacks, no set at all, a controller that does not exist, and a
  // reference of another kind.
  for (const char* bad : {"anim:player#bronze", "anim:player", "anim:nobody#iron", "sprite:player/web_0"})
    EXPECT_THROW(FieldTraits<AnimSetRef>::Read(Json(bad), look, ctx), DataError) << bad;
}

TEST_F(AnimatorTest, APausedGameHoldsThePose) {
  anim->SetFloat("Speed", 1);
  tw.Frames(2);
  ASSERT_EQ(anim->CurrentState(), "Run");
  tw.clock().timeScale = 0;
  std::string shown = Shown();
  int stepsBefore = steps->steps;
  tw.Frames(60);
  EXPECT_EQ(Shown(), shown);
  EXPECT_EQ(steps->steps, stepsBefore);
  tw.clock().timeScale = 1;
  // Running again proves that timeScale held the animation; an animator stopped for some other
  // reason would pass the checks above but not this one.
  tw.Frames(60);
  EXPECT_GT(steps->steps, stepsBefore);
}

TEST(AnimatorControllerTest, BadControllersNameTheKeyAtFault) {
  test::TestWorld tw;
  struct Case {
    const char* json;
    std::vector<std::string> mentions;
  };
  // The table pins these rules among others: two states need an entry; every set must have its
  // sprites, so "tin" fails although "plain" exists; a float condition needs a comparison, and the
  // message proposes one; a trigger cannot be negated; a transition needs a condition or an
  // exitTime; a child key must lie within the state's frames and must set something.
  std::vector<Case> cases = {
      {R"({"states": {}})", {"states"}},
      {R"({"states": {"A": {}, "B": {}}})", {"entry"}},
      {R"({"entry": "C", "states": {"A": {}, "B": {}}})", {"entry", "'C'"}},
      {R"({"states": {"A": {"frames": ["sprite:player/nope_0"]}}})", {"states.A.frames[0]", "nope_0"}},
      {R"({"sets": ["plain", "tin"], "states": {"A": {"frames": ["sprite:player/{set}_idle_0"]}}})",
       {"states.A.frames[0]", "tin"}},
      {R"({"states": {"A": {"frames": ["sprite:player/{set}_idle_0"]}}})", {"{set}", "sets"}},
      {R"({"states": {"A": {"frames": [{"sprite": "sprite:player/plain_idle_0", "time": 0}]}}})",
       {"states.A.frames[0].time"}},
      {R"({"states": {"A": {"fps": 12}}})", {"states.A.fps", "no such key"}},
      {R"({"states": {"A": {"speedParameter": "Fast"}}})", {"speedParameter", "Fast"}},
      {R"({"parameters": {"S": "double"}, "states": {"A": {}}})", {"parameters.S"}},
      {R"({"parameters": {"S": "float"}, "states": {"A": {}}, "transitions": [{"from": "A", "to": "A", "when": "S"}]})",
       {"transitions[0].when", "S > 0.01"}},
      {R"({"parameters": {"S": "float"}, "states": {"A": {}}, "transitions": [{"from": "A", "to": "A", "when": "Sp > 1"}]})",
       {"transitions[0].when", "'Sp'"}},
      {R"({"parameters": {"S": "float"}, "states": {"A": {}}, "transitions": [{"from": "A", "to": "A", "when": "S >> 1"}]})",
       {"transitions[0].when"}},
      {R"({"parameters": {"T": "trigger"}, "states": {"A": {}}, "transitions": [{"from": "A", "to": "A", "when": "!T"}]})",
       {"trigger"}},
      {R"({"states": {"A": {}}, "transitions": [{"from": "A", "to": "B", "exitTime": 1}]})",
       {"transitions[0].to", "'B'"}},
      {R"({"states": {"A": {}}, "transitions": [{"from": "Z", "to": "A", "exitTime": 1}]})",
       {"transitions[0].from"}},
      {R"({"states": {"A": {}}, "transitions": [{"from": "A", "to": "A"}]})", {"transitions[0]", "exitTime"}},
      {R"({"states": {"A": {"frames": [null], "children": {"Hit": [{"frame": 3, "active": true}]}}}})",
       {"children.Hit[0].frame"}},
      {R"({"states": {"A": {"children": {"Hit": [{"frame": 0}]}}}})", {"children.Hit[0]"}},
  };
  for (const auto& c : cases) {
    std::string what;
    try {
      AnimatorController::FromJson(Json::parse(c.json), "animations/broken.json", &tw.engine().GetAssets());
    } catch (const DataError& e) {
      what = e.what();
    }
    // The text stays empty when FromJson throws nothing, which means a broken controller was
    // accepted. Only DataError is caught, so an exception of another type fails the test as well.
    ASSERT_FALSE(what.empty()) << "accepted: " << c.json;
    EXPECT_NE(what.find("animations/broken.json"), std::string::npos) << what;
    for (const auto& m : c.mentions)
      EXPECT_NE(what.find(m), std::string::npos) << "'" << m << "' not in: " << what;
  }
}

TEST(AnimatorControllerTest, EveryShippedControllerLoads) {
  test::TestWorld tw;
  namespace fs = std::filesystem;
  int n = 0;
  for (const auto& f :
       fs::recursive_directory_iterator(std::string(UNDERCROFT_TEST_ASSETS) + "/animations")) {
    if (f.path().extension() != ".json") continue;
    // Load takes a path below the animations folder without its extension, so player.json becomes
    // "player". The files are listed from the test assets while Load gets its root from the
    // engine's config, so the test relies on both being the same tree.
    std::string name = fs::relative(f.path(), std::string(UNDERCROFT_TEST_ASSETS) + "/animations")
                           .replace_extension()
                           .string();
    EXPECT_NO_THROW(AnimatorController::Load(tw.engine().Config().assetsDir, name, &tw.engine().GetAssets()))
        << name;
    ++n;
  }
  // Keeps the test from passing with nothing checked when the folder holds no JSON files.
  EXPECT_GT(n, 0);
}

}  // namespace
}  // namespace uc
