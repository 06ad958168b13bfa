// The combat kit on a settled stage, headless and without drawing: one blast that removes 40
// destructible tiles, refits the terrain around them and rescans the navigation graph under
// them, and the stage's frame rate with 200 arrows in flight. Prints BENCH lines; never fails.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <vector>

#include "app/GameTypes.h"
#include "engine/Behaviour.h"
#include "engine/PathService.h"
#include "player/Bomb.h"

using namespace uc;

namespace {

double CpuMs() {
  timespec t;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

void Print(const char* name, double value, const char* unit) {
  std::printf("BENCH %s %.3f %s\n", name, value, unit);
}

}  // namespace

int main() {
  RegisterGameTypes();
  const float dt = 1.0f / 60;
  Engine engine(EngineConfig{UNDERCROFT_BENCH_ASSETS, "", 7, true});
  engine.LoadSceneNow(2);
  for (int i = 0; i < 60 * 8; ++i) engine.Frame(dt);
  World& w = *engine.CurrentWorld();
  TemplateLibrary& lib = engine.Templates();

  // A block of 8 x 5 destructible tiles inside a ring of plain stone, above the stage's top row
  // but inside its navigation graph; each round builds it anew and blows it up.
  const Vec2 centre{16, 6};
  const int rounds = 20;
  double blastSum = 0, blastWorst = 0, frameSum = 0;
  int removed = 0;
  for (int round = 0; round < rounds; ++round) {
    for (int x = -5; x <= 4; ++x)
      for (int y = -3; y <= 3; ++y) {
        const bool inner = x >= -4 && x <= 3 && y >= -2 && y <= 2;
        if (!inner && round > 0) continue;  // the ring stays
        w.Spawn(lib.Get(inner ? "level/stone_destruct" : "level/stone"),
                {centre.x + x + 0.5f, centre.y + y, 0});
      }
    for (int i = 0; i < 70; ++i) engine.Frame(dt);  // the tiles settle and choose their looks
    const double t0 = CpuMs();
    removed = Bomb::Blast(w, centre, 4.8f);
    const double t1 = CpuMs();
    engine.Frame(dt);  // the removal itself happens at the end of the frame
    const double t2 = CpuMs();
    blastSum += t1 - t0;
    blastWorst = std::max(blastWorst, t1 - t0);
    frameSum += t2 - t1;
  }
  Print("blast_tiles_removed", removed, "tiles");
  Print("blast_40_tiles_refit_rescan_cpu_mean", blastSum / rounds, "ms");
  Print("blast_40_tiles_refit_rescan_cpu_max", blastWorst, "ms");
  Print("blast_frame_after_cpu_mean", frameSum / rounds, "ms");

  // Settled frame rate, then the same with 200 arrows kept in flight above the stage (no
  // gravity there, so none lands; a spent one is replaced at once).
  const int frames = 3000;
  auto wall = [] { return std::chrono::steady_clock::now(); };
  auto secs = [](auto a, auto b) { return std::chrono::duration<double>(b - a).count(); };
  auto a = wall();
  for (int i = 0; i < frames; ++i) engine.Frame(dt);
  Print("settled_stage_fps", frames / secs(a, wall()), "fps");

  Template& arrow = lib.GetMutable("enemies/arrow");
  arrow.Root().GetComponent<RigidBody2D>()->gravityScale = 0;
  const Quat right = Quat::Euler(1, 1, -90), left = Quat::Euler(0, 180, 0) * right;
  int spawned = 0;
  std::vector<EntityRef> flying;
  auto topUp = [&] {
    flying.erase(std::remove_if(flying.begin(), flying.end(), [](const EntityRef& r) { return !r.Get(); }),
                 flying.end());
    for (; flying.size() < 200; ++spawned)
      flying.push_back(w.Spawn(arrow,
                               {-10.0f + float(spawned % 40) * 1.7f, 14.0f + float(spawned % 10) * 0.9f, 0},
                               spawned % 2 ? right : left)
                           ->Handle());
  };
  topUp();
  double inFlight = 0;
  a = wall();
  for (int i = 0; i < frames; ++i) {
    topUp();
    engine.Frame(dt);
    inFlight += static_cast<double>(flying.size());
  }
  Print("stage_fps_200_arrows", frames / secs(a, wall()), "fps");
  Print("arrows_in_flight_mean", inFlight / frames, "arrows");
  return 0;
}
