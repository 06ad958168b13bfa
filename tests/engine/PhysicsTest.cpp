// Bodies, forces, constraints, trigger notices and overlap queries.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

#include "TestWorld.h"

namespace uc {
namespace {

std::vector<std::string>* g_notes = nullptr;

class TriggerProbe : public Behaviour {
 public:
  void OnTriggerEnter(Collider& o) override { Add("enter", o); }
  void OnTriggerStay(Collider& o) override { Add("stay", o); }
  void OnTriggerExit(Collider& o) override { Add("exit", o); }
  void Add(const char* what, Collider& o) {
    if (g_notes) g_notes->push_back(GetEntity().name + ":" + what + ":" + o.GetEntity().name);
  }
};

// Hears of the player's colliders only, as areas that wait for the player do.
class PlayerProbe : public TriggerProbe {
 public:
  static constexpr const char* triggerTag = "Player";
};

struct PhysicsTest : ::testing::Test {
  void SetUp() override {
    TypeRegistry::Instance().Register<TriggerProbe>("TriggerProbe");
    TypeRegistry::Instance().Register<PlayerProbe>("PlayerProbe");
    tw.world().Physics().SetGravity({0, 0});
    g_notes = &notes;
  }
  void TearDown() override { g_notes = nullptr; }
  Entity& Box(const std::string& name, Vec2 at, Vec2 size, bool trigger = false) {
    Entity& e = tw.Create(name, at);
    auto* c = e.AddComponent<BoxCollider2D>();
    c->size = size;
    c->isTrigger = trigger;
    c->SetEnabled(false);  // re-enable so the new fields take effect
    c->SetEnabled(true);
    return e;
  }
  RigidBody2D* Body(Entity& e, float mass = 1) {
    auto* rb = e.AddComponent<RigidBody2D>();
    rb->mass = mass;
    rb->SetEnabled(false);
    rb->SetEnabled(true);
    return rb;
  }
  std::vector<std::string> notes;
  test::TestWorld tw;
};

TEST_F(PhysicsTest, AForcePushedOnceActsForOneStep) {
  Entity& e = Box("Body", {0, 0}, {1, 1});
  auto* rb = Body(e, 1);
  rb->AddForce({0, 400});
  tw.Frames(1, 0.02f);
  EXPECT_NEAR(rb->Velocity().y, 8.0f, 1e-3f);
  tw.Frames(5, 0.02f);
  EXPECT_NEAR(rb->Velocity().y, 8.0f, 1e-3f) << "without gravity nothing else changes the speed";
  EXPECT_NEAR(e.Position().y, 8.0f * 0.02f * 6, 1e-3f);

  Entity& heavy = Box("Heavy", {10, 0}, {1, 1});
  auto* hb = Body(heavy, 4);
  hb->AddForce({0, 400});
  tw.Frames(1, 0.02f);
  EXPECT_NEAR(hb->Velocity().y, 2.0f, 1e-3f);
}

TEST_F(PhysicsTest, FrozenAxesDoNotMove) {
  tw.world().Physics().SetGravity({0, -9.81f});
  Entity& e = Box("Body", {0, 5}, {1, 1});
  auto* rb = Body(e);
  rb->freezeY = true;
  rb->SetVelocity({3, 0});
  tw.Seconds(1);
  EXPECT_NEAR(e.Position().y, 5.0f, 1e-4f);
  EXPECT_NEAR(e.Position().x, 3.0f, 0.1f);
  rb->freezeY = false;
  rb->freezeX = true;
  tw.Seconds(0.5f);
  EXPECT_LT(e.Position().y, 4.0f);
  EXPECT_NEAR(rb->Velocity().x, 0.0f, 1e-5f);
}

TEST_F(PhysicsTest, TimeScaleZeroStopsPhysics) {
  Entity& e = Box("Body", {0, 0}, {1, 1});
  auto* rb = Body(e);
  rb->SetVelocity({1, 0});
  tw.clock().timeScale = 0;
  tw.Seconds(1);
  EXPECT_EQ(e.Position().x, 0.0f);
  EXPECT_EQ(tw.clock().stepCount, 0);
}

TEST_F(PhysicsTest, BodiesRestOnStaticGroundAndFallWithGravity) {
  tw.world().Physics().SetGravity({0, -9.81f});
  Box("Ground", {0, -0.5f}, {20, 1});
  Entity& e = Box("Crate", {0, 3}, {1, 1});
  Body(e);
  tw.Seconds(2);
  EXPECT_NEAR(e.Position().y, 0.5f, 0.05f);
}

TEST_F(PhysicsTest, TriggerNoticesReachBothSidesInOrder) {
  Entity& area = Box("Area", {0, 0}, {2, 2}, true);
  area.AddComponent<TriggerProbe>();
  Entity& mover = Box("Mover", {-5, 0}, {0.5f, 0.5f});
  mover.AddComponent<TriggerProbe>();
  auto* rb = Body(mover);
  rb->SetVelocity({5, 0});  // crosses the area in about 0.5 s
  tw.Seconds(2);
  ASSERT_FALSE(notes.empty());
  EXPECT_EQ(notes.front(), "Area:enter:Mover");
  EXPECT_EQ(notes[1], "Mover:enter:Area");
  EXPECT_EQ(notes[2], "Area:stay:Mover") << "stay comes on the step of entry too";
  EXPECT_EQ(notes.back(), "Mover:exit:Area");
  int areaStays = 0, moverStays = 0;
  for (auto& n : notes) {
    areaStays += n == "Area:stay:Mover";
    moverStays += n == "Mover:stay:Area";
  }
  EXPECT_EQ(areaStays, moverStays);
  EXPECT_GT(areaStays, 10) << "one stay per physics step";
}

TEST_F(PhysicsTest, InactiveCollidersTakeNoPart) {
  Entity& area = Box("Area", {0, 0}, {2, 2}, true);
  area.AddComponent<TriggerProbe>();
  Entity& sleeper = Box("Sleeper", {0, 0}, {0.5f, 0.5f});
  sleeper.SetActive(false);
  tw.Frames(3);
  EXPECT_TRUE(notes.empty());
  EXPECT_EQ(tw.world().Physics().OverlapCircle({0, 0}, 0.1f)->GetEntity().name, "Area");
  sleeper.SetActive(true);
  tw.Frames(1);
  EXPECT_EQ(notes.front(), "Area:enter:Sleeper");
  notes.clear();
  sleeper.SetActive(false);
  tw.Frames(1);
  EXPECT_EQ(notes, (std::vector<std::string>{"Area:exit:Sleeper"})) << "the one that remains hears the exit";
}

// Colliders leaving the world in one frame end their pairs in the order they left: each pair
// goes with the first of its two to leave, and the pairs of one leaver in the list's order. A
// leaver that comes back within the frame still ends its old pairs and begins new ones.
TEST_F(PhysicsTest, PairsEndInTheOrderTheirCollidersLeft) {
  Entity& a = Box("A", {0, 0}, {4, 4}, true);
  a.AddComponent<TriggerProbe>();
  Entity& b = Box("B", {0, 0}, {4, 4}, true);
  b.AddComponent<TriggerProbe>();
  Entity& t1 = Box("T1", {-1, 0}, {1, 1});
  Entity& t2 = Box("T2", {0, 0}, {1, 1});
  Entity& t3 = Box("T3", {1, 0}, {1, 1});
  tw.Frames(2, 0.02f);
  auto changes = [&] {
    std::vector<std::string> out;
    for (const std::string& n : notes)
      if (n.find(":stay:") == std::string::npos) out.push_back(n);
    notes.clear();
    return out;
  };
  changes();
  t3.SetActive(false);
  t2.SetActive(false);
  t2.SetActive(true);
  a.SetActive(false);
  t1.SetActive(false);
  tw.Frames(1, 0.02f);
  EXPECT_EQ(changes(),
            (std::vector<std::string>{"B:enter:T2", "B:exit:T3", "B:exit:T2", "B:exit:A", "B:exit:T1"}));
  b.SetActive(false);
  tw.Frames(1, 0.02f);
  EXPECT_TRUE(changes().empty()) << "no side is left to hear of it";
}

TEST_F(PhysicsTest, StaticTriggersFollowStaticCollidersThatChange) {
  // Neither side has a body: the pair lies on the ground, where nothing moves by itself.
  Entity& area = Box("Area", {0, 0}, {6, 6}, true);
  area.AddComponent<TriggerProbe>();
  Entity& tile = Box("Tile", {1, 0}, {1, 1});
  auto step = [&] {
    notes.clear();
    tw.Frames(1, 0.02f);
    return notes;
  };
  using Notes = std::vector<std::string>;
  EXPECT_EQ(step(), (Notes{"Area:enter:Tile", "Area:stay:Tile"}));
  EXPECT_EQ(step(), (Notes{"Area:stay:Tile"})) << "a pair that holds still still stays";
  EXPECT_EQ(step(), (Notes{"Area:stay:Tile"}));

  tile.SetPosition({5, 0, 0});
  EXPECT_EQ(step(), (Notes{"Area:exit:Tile"})) << "moved out by code";
  tile.SetPosition({-1.5f, 1.5f, 0});
  EXPECT_EQ(step(), (Notes{"Area:enter:Tile", "Area:stay:Tile"})) << "moved back in";

  auto* shape = area.GetComponent<BoxCollider2D>();
  shape->SetSize({1, 1});
  EXPECT_EQ(step(), (Notes{"Area:exit:Tile"})) << "the area shrank away from the tile";
  shape->SetSize({6, 6});
  EXPECT_EQ(step(), (Notes{"Area:enter:Tile", "Area:stay:Tile"}));

  // Box2D hands a freed fixture's memory to the next one made: a new tile in the round area's
  // corner, inside its bounds but outside the circle, is not the old one at its middle.
  Entity& round = tw.Create("Round", {20, 0});
  round.AddComponent<CircleCollider2D>()->radius = 2;
  round.GetComponent<CircleCollider2D>()->isTrigger = true;
  round.GetComponent<CircleCollider2D>()->SetEnabled(false);
  round.GetComponent<CircleCollider2D>()->SetEnabled(true);
  round.AddComponent<TriggerProbe>();
  Entity& middle = Box("Middle", {20, 0}, {0.2f, 0.2f});
  EXPECT_EQ(step(), (Notes{"Area:stay:Tile", "Round:enter:Middle", "Round:stay:Middle"}));
  tw.world().DestroyImmediate(middle);
  Box("Corner", {21.8f, 1.8f}, {0.2f, 0.2f});
  EXPECT_EQ(step(), (Notes{"Area:stay:Tile"})) << "(a collider destroyed outright is not named)";
}

// Static colliders far apart sit on different static bodies inside the physics world; none of
// that shows. An area across the seam between two squares of the stage hears tiles on both
// sides, a body comes to rest on a floor across the seam, and a tile moved over the seam and
// destroyed there leaves cleanly.
TEST_F(PhysicsTest, TheGroundActsAsOneAcrossTheSquaresOfTheStage) {
  for (int x = -20; x <= 20; ++x) Box("Floor" + std::to_string(x), {static_cast<float>(x), 0}, {1, 1});
  Entity& area = Box("Area", {0, 2}, {6, 2}, true);
  area.AddComponent<TriggerProbe>();
  Entity& left = Box("Left", {-1.5f, 2}, {1, 1});
  Entity& right = Box("Right", {1.5f, 2}, {1, 1});
  tw.Frames(1, 0.02f);
  using Notes = std::vector<std::string>;
  EXPECT_EQ(notes, (Notes{"Area:enter:Left", "Area:stay:Left", "Area:enter:Right", "Area:stay:Right"}));

  tw.world().Physics().SetGravity({0, -10});
  Entity& crate = Box("Crate", {16, 6}, {3, 1});
  Body(crate);
  tw.Seconds(3);
  EXPECT_NEAR(crate.Position().y, 1, 0.05f) << "rests on the floor across the seam";
  EXPECT_NEAR(crate.Position().x, 16, 1e-3f);

  notes.clear();
  right.SetPosition({-17.5f, 2, 0});  // over the next seam, out of the area
  tw.Frames(1, 0.02f);
  EXPECT_EQ(notes, (Notes{"Area:stay:Left", "Area:exit:Right"}));
  ASSERT_EQ(tw.world().Physics().OverlapPointAll({-17.5f, 2}).size(), 1u);
  tw.world().DestroyImmediate(right);
  tw.world().DestroyImmediate(left);
  notes.clear();
  tw.Frames(1, 0.02f);
  EXPECT_TRUE(notes.empty());
  EXPECT_TRUE(tw.world().Physics().OverlapPointAll({-17.5f, 2}).empty());
  EXPECT_EQ(tw.world().Physics().OverlapBoxAll({0, 0}, {48, 0.5f}, 0).size(), 41u) << "every floor tile";
}

TEST_F(PhysicsTest, QueriesFilterByLayerAndHonourRotation) {
  int ground = Layers::NameToLayer("Ground");
  int ignored = Layers::NameToLayer("Ignore Raycast");
  Entity& tile = Box("Tile", {0, 0}, {1, 1});
  tile.layer = ground;
  Entity& hidden = Box("Hidden", {0, 0}, {1, 1});
  hidden.layer = ignored;
  tw.Frames(1);
  auto& P = tw.world().Physics();
  auto all = P.OverlapCircleAll({0, 0}, 0.2f);
  ASSERT_EQ(all.size(), 1u) << "the default mask leaves the ignored layer out";
  EXPECT_EQ(all[0]->GetEntity().name, "Tile");
  EXPECT_EQ(P.OverlapCircleAll({0, 0}, 0.2f, LayerMask::All()).size(), 2u);
  EXPECT_EQ(P.OverlapCircle({0, 0}, 0.2f, Layers::GetMask({"Enemy"})), nullptr);

  // A long thin box beside the tile misses it upright and hits it turned by 90 degrees; one
  // above the tile hits upright and misses turned.
  LayerMask g = Layers::GetMask({"Ground"});
  Vec2 thin{0.2f, 3.0f};
  EXPECT_EQ(P.OverlapBox({1.5f, 0}, thin, 0, g), nullptr);
  EXPECT_NE(P.OverlapBox({1.5f, 0}, thin, 90, g), nullptr);
  EXPECT_NE(P.OverlapBox({0, 1.9f}, thin, 0, g), nullptr);
  EXPECT_EQ(P.OverlapBox({0, 1.9f}, thin, 90, g), nullptr);
}

TEST_F(PhysicsTest, MovingAnEntityMovesItsCollider) {
  Entity& tile = Box("Tile", {0, 0}, {1, 1});
  tw.Frames(1);
  tile.SetPosition({10, 0, 0});
  tw.Frames(1);
  auto& P = tw.world().Physics();
  EXPECT_EQ(P.OverlapCircle({0, 0}, 0.2f), nullptr);
  EXPECT_NE(P.OverlapCircle({10, 0}, 0.2f), nullptr);
}

TEST_F(PhysicsTest, ChildCollidersRideTheirParentsBodyAndMirrorWithFacing) {
  Entity& player = Box("Player", {0, 0}, {1, 1});
  Body(player);
  Entity& hand = Box("Hand", {1.5f, 0}, {0.5f, 0.5f}, true);
  hand.SetParent(&player);
  tw.Frames(1, 0.02f);
  EXPECT_EQ(hand.GetComponent<Collider>()->AttachedBody(), player.GetComponent<RigidBody2D>());
  player.SetRotation(Quat::Euler(0, 180, 0));
  tw.Frames(1, 0.02f);
  auto& P = tw.world().Physics();
  EXPECT_EQ(P.OverlapCircle({1.5f, 0}, 0.1f), nullptr);
  ASSERT_NE(P.OverlapCircle({-1.5f, 0}, 0.1f), nullptr);
  EXPECT_EQ(P.OverlapCircle({-1.5f, 0}, 0.1f)->GetEntity().name, "Hand");
}

// A static trigger remembers what it meets of the other static colliders between steps: each way
// the ground can change under it must still reach it, and the layers it listens to are read anew.
// The changes a trigger must hear of among the static colliders round it: `onBody` puts the
// trigger on a body at rest (an idle enemy's sight), which keeps what it meets as a static one does.
void HearsEveryChangeOfTheStaticCollidersRound(PhysicsTest& t, bool onBody) {
  test::TestWorld& tw = t.tw;
  std::vector<std::string>& notes = t.notes;
  Entity& area = t.Box("Area", {0, 0}, {4, 4}, true);
  area.AddComponent<TriggerProbe>();
  if (onBody) t.Body(area);
  auto Box = [&](const std::string& name, Vec2 at, Vec2 size) -> Entity& { return t.Box(name, at, size); };
  Box("Tile", {1, 1}, {1, 1});
  tw.Frames(2);
  Entity* late = nullptr;
  auto* areaCollider = area.GetComponent<BoxCollider2D>();
  struct Step {
    const char* what;
    std::function<void()> act;
    std::vector<std::string> expected;  // the notices of the next step, stays left out
  };
  const std::vector<Step> steps = {
      {"nothing changes", [] {}, {}},
      {"a collider built inside",
       [&] {
         late = &Box("Late", {-1, -1}, {1, 1});
       },
       {"Area:enter:Late"}},
      {"moved out by code",
       [&] {
         late->SetPosition({10, 0, 0});
       },
       {"Area:exit:Late"}},
      {"moved back to the rim",
       [&] {
         late->SetPosition({2.45f, 0, 0});
       },
       {"Area:enter:Late"}},
      {"its entity deactivated", [&] { late->SetActive(false); }, {"Area:exit:Late"}},
      {"active again", [&] { late->SetActive(true); }, {"Area:enter:Late"}},
      {"moved just clear",
       [&] {
         late->SetPosition({4, 0, 0});
       },
       {"Area:exit:Late"}},
      {"its shape made wider",
       [&] {
         auto* c = late->GetComponent<BoxCollider2D>();
         c->size = {5, 1};
         c->SetEnabled(false);
         c->SetEnabled(true);
       },
       {"Area:enter:Late"}},
      {"the trigger stops listening to its layer",
       [&] { areaCollider->triggerLayers = Layers::GetMask({"Enemy"}); },
       {"Area:exit:Late", "Area:exit:Tile"}},
      {"and listens again",
       [&] { areaCollider->triggerLayers = LayerMask::All(); },
       {"Area:enter:Late", "Area:enter:Tile"}},
      // Gone with its collider: there is nothing left to name in a notice.
      {"destroyed", [&] { tw.world().DestroyImmediate(*late); }, {}},
      {"another built where it was",
       [&] {
         late = &Box("Later", {-1, -1}, {1, 1});
       },
       {"Area:enter:Later"}},
      {"the tile destroyed, then a step",
       [&] { tw.world().DestroyImmediate(*tw.world().FindByPath("Tile")); },
       {}},
      {"nothing changes after", [] {}, {}},
  };
  for (const Step& s : steps) {
    s.act();
    notes.clear();
    tw.Frames(1, 0.02f);
    std::vector<std::string> seen;
    for (const std::string& n : notes)
      if (n.find(":stay:") == std::string::npos) seen.push_back(n);
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, s.expected) << s.what << (onBody ? " (on a body)" : "");
  }
}

TEST_F(PhysicsTest, AStaticTriggerHearsEveryChangeOfTheStaticCollidersItMeets) {
  HearsEveryChangeOfTheStaticCollidersRound(*this, false);
}

TEST_F(PhysicsTest, ATriggerOnABodyAtRestHearsEveryChangeOfTheStaticCollidersItMeets) {
  HearsEveryChangeOfTheStaticCollidersRound(*this, true);
}

// A trigger carried by a moving body hears, step by step, the ground it touches and listens to,
// wherever it roams: over a field of tiles wider than it gathers round itself at once, some on a
// layer it does not hear, one a trigger that does not hear it, with stops on the way (at rest
// it keeps what it found). Each step is checked against the boxes' own geometry.
TEST_F(PhysicsTest, ATriggerOnAMovingBodyHearsTheGroundItTouchesAsItRoams) {
  const Vec2 sightSize{1.5f, 1};
  Entity& sight = Box("Sight", {-7, 0.3f}, sightSize, true);
  sight.AddComponent<TriggerProbe>();
  sight.GetComponent<BoxCollider2D>()->triggerLayers = Layers::GetMask({"Default"});
  auto* rb = sight.AddComponent<RigidBody2D>();
  rb->bodyType = BodyType::Kinematic;
  rb->SetEnabled(false);
  rb->SetEnabled(true);

  struct Tile {
    Entity* e;
    Vec2 at;
    bool heard;
  };
  std::vector<Tile> tiles;
  const Vec2 tileSize{0.6f, 0.6f};
  const int enemy = Layers::NameToLayer("Enemy");
  for (int i = 0; i < 15; ++i)
    for (int j = 0; j < 4; ++j) {
      const Vec2 at{-8 + 1.13f * i, -1.6f + 1.07f * j};
      const std::string name = "Tile" + std::to_string(i) + "_" + std::to_string(j);
      Entity& t = Box(name, at, tileSize, (i + j) % 7 == 3);
      auto* c = t.GetComponent<BoxCollider2D>();
      bool heard = true;
      if ((i + 2 * j) % 3 == 0) {
        t.layer = enemy;  // a layer the sight does not hear
        heard = false;
      } else if (c->isTrigger && i % 2) {
        c->triggerLayers = Layers::GetMask({"Enemy"});  // a trigger deaf to the sight
        heard = false;
      }
      c->SetEnabled(false);
      c->SetEnabled(true);
      tiles.push_back({&t, at, heard});
    }

  // Box2D's shapes carry a skin of 0.01 each: two boxes touch when less than 0.02 apart.
  auto gap = [&](Vec2 a, Vec2 as, Vec2 b, Vec2 bs) {
    float gx = std::max(std::fabs(a.x - b.x) - (as.x + bs.x) / 2, 0.0f);
    float gy = std::max(std::fabs(a.y - b.y) - (as.y + bs.y) / 2, 0.0f);
    return std::sqrt(gx * gx + gy * gy);
  };
  const std::vector<std::pair<int, Vec2>> legs = {{90, {3.1f, 0}},     {15, {0, 0}},      {50, {-2.3f, 1.3f}},
                                                  {40, {0.7f, -2.9f}}, {25, {0, 0}},      {80, {2.6f, 0.45f}},
                                                  {10, {0, 0}},        {120, {-1.9f, 0}}, {60, {0.4f, 1.1f}}};
  int checked = 0, heardPairs = 0, steps = 0;
  for (const auto& [count, velocity] : legs)
    for (int k = 0; k < count; ++k, ++steps) {
      rb->SetVelocity(velocity);
      notes.clear();
      tw.Frames(1, 0.02f);
      const Vec2 at = sight.Position().xy();
      std::vector<std::string> expected;
      bool unsure = false;
      for (const Tile& t : tiles) {
        const float d = gap(at, sightSize, t.at, tileSize);
        unsure = unsure || std::fabs(d - 0.02f) < 0.005f;
        if (t.heard && d < 0.02f) expected.push_back("Sight:stay:" + t.e->name);
      }
      if (unsure) continue;
      std::vector<std::string> stays;
      for (const std::string& n : notes)
        if (n.rfind("Sight:stay:", 0) == 0) stays.push_back(n);
      std::sort(stays.begin(), stays.end());
      std::sort(expected.begin(), expected.end());
      ASSERT_EQ(stays, expected) << "step " << steps << " at (" << at.x << ", " << at.y << ")";
      ++checked;
      heardPairs += static_cast<int>(expected.size());
    }
  EXPECT_GT(checked, steps * 9 / 10);
  EXPECT_GT(heardPairs, 300) << "the sight met heard tiles on most steps";
}

// The trigger areas settle most pairs from the shapes' bounds; they must hear what Box2D's exact
// test alone would give them. Bodies crawl along rows of tiles set apart by gaps round the two
// skins' width (0.02), rectangles, a turned one and a circle, once near the origin and once so far
// out that rounding outgrows the shortcuts' margin (there the exact test must be asked); half the
// rows have trigger tiles and solid bodies, half solid tiles and trigger bodies.
TEST(PhysicsTriggerShortcutTest, TriggerAreasHearWhatTheExactTestAloneGives) {
  TypeRegistry::Instance().Register<TriggerProbe>("TriggerProbe");
  auto run = [](bool exact) {
    std::vector<std::string> heard;
    g_notes = &heard;
    test::TestWorld tw;
    tw.world().Physics().SetGravity({0, 0});
    tw.world().Physics().SetExactQueries(exact);
    auto box = [&](const std::string& name, Vec2 at, Vec2 size, bool trigger) -> Entity& {
      Entity& e = tw.Create(name, at);
      auto* c = e.AddComponent<BoxCollider2D>();
      c->size = size;
      c->isTrigger = trigger;
      c->SetEnabled(false);
      c->SetEnabled(true);
      e.AddComponent<TriggerProbe>();
      return e;
    };
    const float gaps[] = {-0.3f, 0, 0.005f, 0.015f, 0.019f, 0.0199f, 0.0201f, 0.021f, 0.03f};
    std::vector<RigidBody2D*> bodies;
    for (Vec2 origin : {Vec2{0, 0}, Vec2{250000.25f, -120000.5f}})
      for (int row = 0; row < 9; ++row) {
        const bool tilesHear = row % 2 == 0;
        const float y = origin.y + 3.0f * row;
        const std::string tag = std::to_string(static_cast<int>(origin.x)) + "_" + std::to_string(row);
        for (int i = 0; i < 9; ++i) {
          // Tiles 1 wide whose tops stand `gaps[row]` below the body's bottom, spaced by the gaps too.
          const float x = origin.x + i * (1 + gaps[(i + row) % 9]);
          box("Tile" + tag + "_" + std::to_string(i), {x, y - 0.5f - gaps[row]}, {1, 1}, tilesHear);
        }
        Entity& turned = box("Turned" + tag, {origin.x + 11, y - 0.9f}, {1, 1}, tilesHear);
        turned.SetRotation(Quat::Euler(0, 0, 30));
        Entity& round = tw.Create("Round" + tag, {origin.x + 13, y - 0.5f - gaps[row]});
        auto* circle = round.AddComponent<CircleCollider2D>();
        circle->radius = 0.5f;
        circle->isTrigger = tilesHear;
        circle->SetEnabled(false);
        circle->SetEnabled(true);
        round.AddComponent<TriggerProbe>();
        Entity& body = box("Body" + tag, {origin.x - 2, y + 0.5f}, {0.8f, 1}, !tilesHear);
        auto* foot = body.AddComponent<CircleCollider2D>();  // a round foot under the box
        foot->radius = 0.3f;
        foot->offset = {0.3f, -0.2f - 0.5f * gaps[row]};
        foot->isTrigger = !tilesHear;
        foot->SetEnabled(false);
        foot->SetEnabled(true);
        auto* rb = body.AddComponent<RigidBody2D>();
        rb->bodyType = BodyType::Kinematic;
        rb->SetEnabled(false);
        rb->SetEnabled(true);
        bodies.push_back(rb);
      }
    for (int step = 0; step < 1500; ++step) {
      for (size_t b = 0; b < bodies.size(); ++b)
        bodies[b]->SetVelocity({0.7f + 0.013f * static_cast<float>(b), step % 400 < 200 ? 0.0f : -0.004f});
      heard.push_back("step " + std::to_string(step));
      tw.Frames(1, 0.02f);
    }
    g_notes = nullptr;
    return heard;
  };
  const std::vector<std::string> exact = run(true), quick = run(false);
  ASSERT_EQ(quick.size(), exact.size());
  for (size_t i = 0; i < exact.size(); ++i) ASSERT_EQ(quick[i], exact[i]) << "notice " << i;
  const auto enters = std::count_if(exact.begin(), exact.end(), [](const std::string& n) {
    return n.find(":enter:") != std::string::npos;
  });
  EXPECT_GT(enters, 400);
}

// A listener limited to a tag hears what it would hear if it ignored the rest itself: the tag
// is read at each notice, and a listener added to an entity already in an area hears from then.
TEST_F(PhysicsTest, ATagLimitedListenerHearsOnlyThatTagAndTheOthersHearAll) {
  Entity& area = Box("Area", {0, 0}, {4, 4}, true);
  area.AddComponent<PlayerProbe>();
  Entity& both = Box("Both", {0, 0}, {4, 4}, true);
  both.AddComponent<PlayerProbe>();
  both.AddComponent<TriggerProbe>();
  Entity& tile = Box("Tile", {1, 0}, {1, 1});
  Entity& hero = Box("Hero", {-1, 0}, {1, 1});
  hero.tag = "Player";
  auto stepNotes = [&] {
    notes.clear();
    tw.Frames(1, 0.02f);
    std::vector<std::string> heard;
    for (const std::string& n : notes)
      if (n.rfind("Area:", 0) == 0 || n.rfind("Both:", 0) == 0 || n.rfind("Tile:", 0) == 0)
        heard.push_back(n);
    std::sort(heard.begin(), heard.end());
    return heard;
  };
  using Notes = std::vector<std::string>;
  EXPECT_EQ(stepNotes(), (Notes{"Area:enter:Hero", "Area:stay:Hero", "Both:enter:Area", "Both:enter:Hero",
                                "Both:enter:Hero", "Both:enter:Tile", "Both:stay:Area", "Both:stay:Hero",
                                "Both:stay:Hero", "Both:stay:Tile"}));
  struct Change {
    const char* what;
    std::function<void()> apply;
    Notes expected;
  };
  const std::vector<Change> changes{
      {"the tile tagged as the player: stays, no enter (the pair began before)",
       [&] { tile.tag = "Player"; },
       {"Area:stay:Hero", "Area:stay:Tile", "Both:stay:Area", "Both:stay:Hero", "Both:stay:Hero",
        "Both:stay:Tile", "Both:stay:Tile"}},
      {"tagged again: the exit goes to the listener that hears all only",
       [&] {
         tile.tag = "Untagged";
         tile.SetActive(false);
       },
       {"Area:stay:Hero", "Both:exit:Tile", "Both:stay:Area", "Both:stay:Hero", "Both:stay:Hero"}},
      {"a listener added to the tile inside the area",
       [&] {
         tile.SetActive(true);
         tw.Frames(1, 0.02f);
         tile.AddComponent<TriggerProbe>();
       },
       {"Area:stay:Hero", "Both:stay:Area", "Both:stay:Hero", "Both:stay:Hero", "Both:stay:Tile",
        "Tile:stay:Area", "Tile:stay:Both"}},
  };
  for (const Change& c : changes) {
    c.apply();
    EXPECT_EQ(stepNotes(), c.expected) << c.what;
  }
}

// The one-collider box test the activation box uses must agree with the box query everywhere,
// also within Box2D's skin (0.02 between two boxes) and round the corners, where a grown box
// would not; so must the search for an entity holding a component, switched on or not.
TEST_F(PhysicsTest, TheBoxTestOfOneColliderAgreesWithTheBoxQuery) {
  std::vector<Collider*> targets;
  targets.push_back(Box("Room", {0, 0}, {16, 16}).GetComponent<Collider>());
  Entity& turned = Box("Turned", {20, 0}, {2, 1});
  turned.SetRotation(Quat::Euler(0, 0, 30));
  targets.push_back(turned.GetComponent<Collider>());
  Entity& round = tw.Create("Round", {-20, 0});
  round.AddComponent<CircleCollider2D>()->radius = 1.5f;
  targets.push_back(round.GetComponent<Collider>());
  Entity& asleep = Box("Asleep", {0, 20}, {4, 4});
  asleep.SetActive(false);
  targets.push_back(asleep.GetComponent<Collider>());
  turned.AddComponent<TriggerProbe>()->SetEnabled(false);
  round.AddComponent<TriggerProbe>();
  asleep.AddComponent<TriggerProbe>();
  const TypeInfo& probe = *TypeRegistry::Instance().Find("TriggerProbe");
  tw.Frames(1);
  auto& P = tw.world().Physics();
  std::mt19937 rng(13);
  std::uniform_real_distribution<float> unit(0, 1), skin(-0.03f, 0.05f);
  const Vec2 box{15, 16};
  int near = 0, holders = 0;
  for (int i = 0; i < 4000; ++i) {
    // Mostly just off the room's sides and corners, the rest anywhere round the others.
    Vec2 at;
    float angle = 0;
    if (i % 4 != 3) {
      float gx = skin(rng), gy = i % 4 == 0 ? skin(rng) : -8 * unit(rng);
      at = {8 + box.x / 2 + gx, 8 + box.y / 2 + gy};
      if (i % 2) at.x = -at.x;
      near += gx > 0 && gx < 0.02f;
    } else {
      at = {-40 + 80 * unit(rng), -10 + 40 * unit(rng)};
      angle = i % 8 == 3 ? 45 * unit(rng) : 0;
    }
    auto found = P.OverlapBoxAll(at, box, angle);
    const bool holderFound = std::any_of(found.begin(), found.end(), [](Collider* c) {
      return c->GetEntity().GetComponentByType("TriggerProbe") != nullptr;
    });
    ASSERT_EQ(P.BoxFindsHolderOf(probe, BoxProbe(at, box, angle)), holderFound)
        << "at (" << at.x << ", " << at.y << ") turned " << angle;
    holders += holderFound;
    for (Collider* c : targets) {
      bool inQuery = std::find(found.begin(), found.end(), c) != found.end();
      ASSERT_EQ(P.BoxTouches(*c, at, box, angle), inQuery)
          << c->GetEntity().name << " at (" << at.x << ", " << at.y << ") turned " << angle;
    }
  }
  EXPECT_GT(near, 100) << "the skin was tried";
  EXPECT_GT(holders, 100);
}

// The box tests of one collider and of a class's holders answer what Box2D's own look-up and
// exact test answer, for colliders on the ground (whose bounds the physics keeps) and on a body
// that has moved, for a holder with two colliders and one with its component switched off.
TEST_F(PhysicsTest, TheBoxTestsAgreeWithBox2DsExactLookUpOnTheGroundAndOnBodies) {
  Entity& wall = Box("Wall", {0, 0}, {6, 2});
  Entity& turned = Box("Turned", {5, 4}, {2, 1});
  turned.SetRotation(Quat::Euler(0, 0, 20));
  Entity& round = tw.Create("Round", {-5, 3});
  round.AddComponent<CircleCollider2D>()->radius = 1.2f;
  Entity& carried = Box("Carried", {-2, -4}, {1.5f, 1.5f});
  Body(carried)->bodyType = BodyType::Kinematic;
  auto* second = wall.AddComponent<BoxCollider2D>();  // a second collider of the same holder
  second->offset = {4, 3};
  second->size = {1, 1};
  second->SetEnabled(false);
  second->SetEnabled(true);
  wall.AddComponent<TriggerProbe>();
  carried.AddComponent<TriggerProbe>()->SetEnabled(false);
  carried.GetComponent<RigidBody2D>()->SetVelocity({1.5f, 0.5f});
  tw.Frames(20, 0.02f);  // the body has carried its box away from where it was made
  carried.GetComponent<RigidBody2D>()->SetVelocity({0, 0});
  auto& P = tw.world().Physics();
  P.SetExactQueries(true);
  const TypeInfo& probe = *TypeRegistry::Instance().Find("TriggerProbe");
  std::vector<Collider*> targets;
  for (Entity* e : {&wall, &turned, &round, &carried})
    for (Collider* c : e->GetComponents<Collider>()) targets.push_back(c);
  std::mt19937 rng(29);
  std::uniform_real_distribution<float> x(-9, 9), y(-8, 8), side(0.2f, 5), turn(0, 60);
  int hits = 0;
  for (int i = 0; i < 3000; ++i) {
    const Vec2 at{x(rng), y(rng)}, size{side(rng), side(rng)};
    const float angle = i % 5 == 0 ? turn(rng) : 0;
    const auto found = P.OverlapBoxAll(at, size, angle);
    const bool holderFound = std::any_of(found.begin(), found.end(), [](Collider* c) {
      return c->GetEntity().GetComponentByType("TriggerProbe") != nullptr;
    });
    ASSERT_EQ(P.BoxFindsHolderOf(probe, BoxProbe(at, size, angle)), holderFound)
        << "at (" << at.x << ", " << at.y << ") size " << size.x << " x " << size.y << " turned " << angle;
    for (Collider* c : targets) {
      const bool inQuery = std::find(found.begin(), found.end(), c) != found.end();
      hits += inQuery;
      ASSERT_EQ(P.BoxTouches(*c, at, size, angle), inQuery)
          << c->GetEntity().name << " at (" << at.x << ", " << at.y << ") size " << size.x << " x " << size.y;
    }
  }
  EXPECT_GT(hits, 1000);
}

// Box and circle queries settle most candidates from their bounds; what they find must be what
// Box2D's exact test finds for every candidate: over rows of tiles near and far from the origin,
// a turned box, a circle and a sleeping tile, with queries grazing edges and round corners.
TEST_F(PhysicsTest, QueriesFindWhatTheExactTestFinds) {
  std::vector<Vec2> origins = {{0, 0}, {-300.5f, 700.25f}};
  for (Vec2 o : origins)
    for (int i = 0; i < 6; ++i) Box("Tile", {o.x + i, o.y}, {1, 1});
  Entity& turned = Box("Turned", {4, 6}, {2, 1});
  turned.SetRotation(Quat::Euler(0, 0, 30));
  Entity& round = tw.Create("Round", {-4, 6});
  round.AddComponent<CircleCollider2D>()->radius = 1.5f;
  Box("Asleep", {10, 0}, {1, 1}).SetActive(false);
  Box("Room", {2, 2}, {16, 16}, true);
  tw.Frames(1);
  auto& P = tw.world().Physics();
  std::mt19937 rng(29);
  std::uniform_real_distribution<float> unit(0, 1), skin(-0.04f, 0.04f);
  auto names = [](const std::vector<Collider*>& found) {
    std::vector<std::string> out;
    for (Collider* c : found) out.push_back(c->GetEntity().name + std::to_string(c->ColliderId()));
    return out;
  };
  int found = 0;
  for (int i = 0; i < 6000; ++i) {
    const Vec2 o = origins[i % 2];
    // Just off a tile edge or corner by a skin's width, or anywhere round the others.
    const float edgeX = o.x - 0.5f + static_cast<float>(i % 7);
    const float edgeY = o.y + (i % 3 == 0 ? 0.5f : -0.5f);
    Vec2 at{edgeX + skin(rng), edgeY + skin(rng)};
    if (i % 5 == 4) at = {-8 + 20 * unit(rng), -4 + 14 * unit(rng)};
    const float radius = i % 11 == 0 ? 1e-5f : 0.05f + 1.2f * unit(rng);
    const Vec2 half{radius + skin(rng), 0.02f + unit(rng)};
    const float angle = i % 9 == 0 ? 90 * unit(rng) : 0;
    // The query shape's edge, not its centre, grazes the tile.
    const Vec2 boxAt = {at.x + (i % 2 ? half.x : -half.x), at.y + (i % 4 < 2 ? half.y : -half.y)};
    const Vec2 circleAt = {at.x + (i % 2 ? radius : -radius) * 0.7071f,
                           at.y + (i % 4 < 2 ? radius : -radius) * 0.7071f};
    P.SetExactQueries(true);
    auto exactBox = P.OverlapBoxAll(boxAt, half * 2, angle);
    auto exactCircle = P.OverlapCircleAll(circleAt, radius);
    auto exactAtEdge = P.OverlapCircleAll(at, radius);
    P.SetExactQueries(false);
    ASSERT_EQ(names(P.OverlapBoxAll(boxAt, half * 2, angle)), names(exactBox))
        << "box at (" << boxAt.x << ", " << boxAt.y << ") size " << half.x * 2 << "x" << half.y * 2
        << " turned " << angle;
    ASSERT_EQ(names(P.OverlapCircleAll(circleAt, radius)), names(exactCircle))
        << "circle at (" << circleAt.x << ", " << circleAt.y << ") radius " << radius;
    ASSERT_EQ(names(P.OverlapCircleAll(at, radius)), names(exactAtEdge))
        << "circle at (" << at.x << ", " << at.y << ") radius " << radius;
    found += static_cast<int>(exactBox.size() + exactCircle.size());
  }
  EXPECT_GT(found, 3000) << "the queries met something";
}

// A query asked again and again keeps what it met on the ground; whatever changes near it must
// show in the next answer, as the exact test sees it: tiles built, destroyed, moved by code,
// turned off, put on another layer, bodies coming and going.
TEST_F(PhysicsTest, RepeatedQueriesSeeEveryChangeNearThem) {
  for (int i = 0; i < 5; ++i) Box("Tile", {static_cast<float>(i), 0}, {1, 1});
  Entity& far = Box("Far", {40, 0}, {1, 1});
  tw.Frames(1);
  auto& P = tw.world().Physics();
  Entity* made = nullptr;
  Entity* rider = nullptr;
  struct Step {
    const char* what;
    std::function<void()> act;
  };
  const std::vector<Step> steps = {
      {"nothing changed", [] {}},
      {"a tile built inside",
       [&] {
         made = &Box("New", {2, 1}, {1, 1});
       }},
      {"a tile built far away",
       [&] {
         Box("Elsewhere", {60, 0}, {1, 1});
       }},
      {"the new tile moved by code",
       [&] {
         made->SetPosition({2, 5, 0});
       }},
      {"the new tile moved back",
       [&] {
         made->SetPosition({2, 1, 0});
       }},
      {"the new tile turned off", [&] { made->SetActive(false); }},
      {"the new tile on again", [&] { made->SetActive(true); }},
      {"the new tile on another layer", [&] { made->layer = 5; }},
      {"a tile destroyed", [&] { tw.world().DestroyImmediate(*tw.world().FindByPath("Tile")); }},
      {"a body dropped in",
       [&] {
         rider = &Box("Rider", {1, 3}, {0.5f, 0.5f});
         Body(*rider);
       }},
      {"the body falls", [] {}},
      {"the body removed", [&] { tw.world().DestroyImmediate(*rider); }},
      {"the far tile grown to reach in",
       [&] {
         far.GetComponent<BoxCollider2D>()->size = {80, 1};
         far.GetComponent<BoxCollider2D>()->SetEnabled(false);
         far.GetComponent<BoxCollider2D>()->SetEnabled(true);
       }},
  };
  P.SetGravity({0, -10});
  auto names = [](const std::vector<Collider*>& found) {
    std::vector<std::string> out;
    for (Collider* c : found) out.push_back(c->GetEntity().name);
    return out;
  };
  for (const Step& s : steps) {
    s.act();
    tw.Frames(1, 0.05f);
    for (int ask = 0; ask < 3; ++ask) {
      P.SetExactQueries(true);
      auto box = P.OverlapBoxAll({2, 1.5f}, {6, 4}, 0);
      auto circle = P.OverlapCircleAll({2, 1}, 2.5f);
      auto wide = P.OverlapBoxAll({2, 1.5f}, {6, 4}, 0, LayerMask::All());
      P.SetExactQueries(false);
      EXPECT_EQ(names(P.OverlapBoxAll({2, 1.5f}, {6, 4}, 0)), names(box)) << s.what << ", asked " << ask;
      EXPECT_EQ(names(P.OverlapCircleAll({2, 1}, 2.5f)), names(circle)) << s.what << ", asked " << ask;
      EXPECT_EQ(names(P.OverlapBoxAll({2, 1.5f}, {6, 4}, 0, LayerMask::All())), names(wide))
          << s.what << ", asked " << ask;
    }
  }
}

}  // namespace
}  // namespace uc
