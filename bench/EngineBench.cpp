// Engine core costs: physics steps per second for a stage-sized world, and the cost of a frame
// where most entities have nothing to do.
#include <chrono>
#include <cstdio>

#include "app/GameTypes.h"
#include "engine/Behaviour.h"

using namespace uc;

namespace {

// The work of a busy entity in FrameBench, kept to one addition so that the time goes to reaching
// the entity rather than to what it does.
class Spinner : public Behaviour {
 public:
  float angle = 0;
  void OnFrame(float dt) override { angle += 90 * dt; }
  static constexpr auto fields = std::tuple{Field("angle", &Spinner::angle)};
};

// Gives each trigger contact a callback to deliver, so the physics figures include that delivery
// and not the solver alone.
class Sensor : public Behaviour {
 public:
  int touches = 0;
  void OnTriggerStay(Collider&) override { ++touches; }
  static constexpr auto fields = std::tuple{Field("touches", &Sensor::touches)};
};

double Seconds(std::chrono::steady_clock::time_point a) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - a).count();
}

void PhysicsBench() {
  Engine engine(EngineConfig{UNDERCROFT_BENCH_ASSETS, "", 1, true});
  World& w = engine.NewEmptyWorld("bench");
  int ground = Layers::NameToLayer("Ground");
  // 1,500 one-unit tiles: floors every 4 rows of a 75 x 80 area, like a stage of rooms.
  int tiles = 0;
  // Twenty rows of 75 give exactly 1,500, so both limits run out together; the last tile sits at
  // (74, 76).
  for (int row = 0; row < 20 && tiles < 1500; ++row)
    for (int x = 0; x < 75 && tiles < 1500; ++x, ++tiles) {
      Entity& t = w.CreateEntity("Tile");
      t.layer = ground;
      t.SetPosition({static_cast<float>(x), static_cast<float>(row * 4)});
      t.AddComponent<BoxCollider2D>();
    }
  // Heights cycle through 2, 6, 10, 14 and 18, two units above the positions of the five lowest
  // floors; x runs from 0.5 to 74.
  for (int i = 0; i < 50; ++i) {
    Entity& b = w.CreateEntity("Body");
    b.SetPosition({1.5f * i + 0.5f, 2.0f + (i % 5) * 4.0f});
    auto* rb = b.AddComponent<RigidBody2D>();
    rb->freezeRotation = true;
    rb->SetVelocity({i % 2 ? 3.0f : -3.0f, 0});
    b.AddComponent<CapsuleCollider2D>()->SetEnabled(true);
    Entity& area = w.CreateEntity("Area", &b);
    auto* c = area.AddComponent<BoxCollider2D>();
    c->isTrigger = true;
    // Switching off and on after isTrigger is set means the collider is enabled anew with the flag
    // already in place.
    c->SetEnabled(false);
    c->SetEnabled(true);
    area.AddComponent<Sensor>();
  }
  // One simulated second passes before the clock starts, which keeps the first falls out of the
  // result.
  for (int i = 0; i < 50; ++i) w.Frame(0.02f);  // settle
  const int steps = 4000;
  auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < steps; ++i) w.Frame(0.02f);
  double s = Seconds(t0);
  // One Frame of 0.02 s counts as one step: 4,000 in 2 s would print 2000 steps/s and 500 us.
  std::printf("BENCH physics_steps_per_second %.0f steps/s\n", steps / s);
  std::printf("BENCH physics_step_us %.2f us\n", s / steps * 1e6);
  std::printf("BENCH physics_world_bodies %zu bodies\n", w.Physics().BodyCount());
}

void FrameBench() {
  Engine engine(EngineConfig{UNDERCROFT_BENCH_ASSETS, "", 1, true});
  World& w = engine.NewEmptyWorld("bench");
  for (int i = 0; i < 2000; ++i) {
    Entity& e = w.CreateEntity("E" + std::to_string(i));
    e.SetPosition({static_cast<float>(i % 50), static_cast<float>(i / 50)});
    // Every twentieth entity gets a Spinner, so 100 of the 2,000 are busy.
    if (i % 20 == 0) e.AddComponent<Spinner>();
  }
  for (int i = 0; i < 10; ++i) w.Frame(1.0f / 60);
  const int frames = 20000;
  auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) {
    w.Frame(1.0f / 60);
    // EndFrame is inside the timed loop, so its cost is part of the printed figure.
    w.EndFrame();
  }
  double s = Seconds(t0);
  std::printf("BENCH frame_2000_entities_100_busy_us %.2f us\n", s / frames * 1e6);
}

}  // namespace

int main() {
  TypeRegistry::Instance().Register<Spinner>("Spinner");
  TypeRegistry::Instance().Register<Sensor>("Sensor");
  PhysicsBench();
  FrameBench();
  return 0;
}
