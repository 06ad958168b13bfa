// A generated stage, headless and without drawing: CPU time from loading scene 2 to 14 rooms
// reported, what a stage holds, frames per second once it has settled, and the navigation
// graph's rescan and path times. Prints BENCH lines; never fails on a time.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <random>
#include <string>
#include <vector>

#include "app/GameTypes.h"
#include "engine/Behaviour.h"
#include "engine/PathService.h"
#include "level/Render.h"
#include "level/RenderDistance.h"
#include "run/GameManager.h"

using namespace uc;

namespace {

double CpuMs() {
  timespec t;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double WallSeconds(std::chrono::steady_clock::time_point a) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - a).count();
}

// Rooms reported loaded: the run controller's count when the stage has one, else the rooms asleep.
int Reported(World& w) {
  if (auto* gm = w.FindByType<GameManager>()) return static_cast<int>(gm->loadedRooms);
  int n = 0;
  for (Render* r : w.FindAllByType<Render>()) n += !r->isRendered;
  return n;
}

void Print(const char* name, double value, const char* unit) {
  std::printf("BENCH %s %.3f %s\n", name, value, unit);
}

// Wall seconds a frame of the settled stage takes, over `frames` frames.
double SettledFrameUs(Engine& engine, int frames) {
  auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) engine.Frame(1.0f / 60);
  return WallSeconds(t0) * 1e6 / frames;
}

}  // namespace

int main(int argc, char** argv) {
  // "--loads" stops after the stage loads (for a profiler run of loading alone); "--first-stage"
  // after the first of them (reading the templates); "--settled-only [frames]" runs only the
  // settled stage at the shipped activation box.
  const bool firstOnly = argc > 1 && std::string(argv[1]) == "--first-stage";
  const bool loadsOnly = firstOnly || (argc > 1 && std::string(argv[1]) == "--loads");
  RegisterGameTypes();
  const float dt = 1.0f / 60;
  if (argc > 1 && std::string(argv[1]) == "--settled-only") {
    Engine engine(EngineConfig{UNDERCROFT_BENCH_ASSETS, "", 7, true});
    engine.LoadSceneNow(2);
    for (int i = 0; i < 60 * 8; ++i) engine.Frame(dt);
    Print("settled_stage_frame", SettledFrameUs(engine, argc > 2 ? std::atoi(argv[2]) : 2000), "us");
    return 0;
  }

  // Load to 14 rooms, fast-forwarded. The first stage of a run also reads the templates; later
  // stages find them read.
  double sum = 0, worst = 0, gameSeconds = 0, cold = 0;
  const int seeds = 10;
  {
    Engine engine(EngineConfig{UNDERCROFT_BENCH_ASSETS, "", 1, true});
    for (int seed = 0; seed <= seeds; ++seed) {
      engine.Rand().Seed(static_cast<uint64_t>(seed + 1));
      double start = CpuMs();
      engine.LoadSceneNow(2);
      while (Reported(*engine.CurrentWorld()) < GameManager::kRoomsToLoad &&
             engine.CurrentWorld()->Time().time < 30)
        engine.Frame(dt);
      double ms = CpuMs() - start;
      if (seed == 0) {
        cold = ms;
        if (firstOnly) break;
        continue;
      }
      sum += ms;
      worst = std::max(worst, ms);
      gameSeconds += engine.CurrentWorld()->Time().time;
    }
  }
  Print("stage_load_to_14_rooms_cpu_first_stage", cold, "ms");
  if (firstOnly) return 0;
  Print("stage_load_to_14_rooms_cpu_mean", sum / seeds, "ms");
  Print("stage_load_to_14_rooms_cpu_max", worst, "ms");
  Print("stage_load_to_14_rooms_game_time_mean", gameSeconds / seeds, "s");
  if (loadsOnly) return 0;

  // One stage in detail.
  Engine engine(EngineConfig{UNDERCROFT_BENCH_ASSETS, "", 7, true});
  engine.LoadSceneNow(2);
  for (int i = 0; i < 60 * 8; ++i) engine.Frame(dt);
  World& w = *engine.CurrentWorld();
  size_t colliders = 0;
  for (const Entity* e : w.Entities()) colliders += e->GetComponents<Collider>().size();
  Print("stage_entities", static_cast<double>(w.EntityCount()), "entities");
  Print("stage_colliders", static_cast<double>(colliders), "colliders");
  Print("stage_colliders_awake", static_cast<double>(w.Physics().ColliderCount()), "colliders");

  const int frames = 20000;
  double us = SettledFrameUs(engine, frames);
  Print("settled_stage_fps", 1e6 / us, "fps");
  Print("settled_stage_frame", us, "us");
  // The same stage with the activation box shrunk and grown: its cost should not follow its area.
  if (RenderDistance* box = w.FindByType<RenderDistance>()) {
    const Vec2 shipped = box->size;
    for (Vec2 size : {Vec2{15, 16}, Vec2{63, 64}}) {
      box->size = size;
      SettledFrameUs(engine, 200);  // the rooms the new box reaches wake or fall asleep
      char name[64];
      std::snprintf(name, sizeof name, "settled_stage_frame_box_%gx%g", size.x, size.y);
      Print(name, SettledFrameUs(engine, frames / 2), "us");
      // The box's own work, apart from what the rooms it keeps awake do: its frame call alone
      // (the rooms it reaches are awake already, so calling it again changes nothing).
      const int calls = 200000;
      auto t0 = std::chrono::steady_clock::now();
      for (int i = 0; i < calls; ++i) box->OnFrame(dt);
      std::snprintf(name, sizeof name, "settled_stage_box_query_%gx%g", size.x, size.y);
      Print(name, WallSeconds(t0) * 1e6 / calls, "us");
    }
    box->size = shipped;
  }
  std::chrono::steady_clock::time_point t0;

  PathService* nav = PathService::Find(w);
  if (nav) {
    const int scans = 50;
    t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < scans; ++i) nav->RescanAll();
    Print("stage_rescan", WallSeconds(t0) * 1e3 / scans, "ms");
    // Paths between walkable nodes of the top-left and bottom-right rooms.
    std::mt19937 rng(5);
    const NavGrid& g = nav->Graph();
    auto walkableIn = [&](Vec2 lo, Vec2 hi) {
      std::uniform_real_distribution<float> x(lo.x, hi.x), y(lo.y, hi.y);
      for (int tries = 0; tries < 1000; ++tries) {
        Vec2 p{x(rng), y(rng)};
        if (g.IsWalkable(p)) return p;
      }
      return lo;
    };
    const int paths = 2000;
    int found = 0;
    PathResult r;
    t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < paths; ++i) {
      Vec2 a = walkableIn({-7, -7}, {7, 7}), b = walkableIn({41, -55}, {55, -41});
      found += nav->FindPath(a, b, r);
    }
    Print("stage_path_across", WallSeconds(t0) * 1e3 / paths, "ms");
    Print("stage_paths_found", 100.0 * found / paths, "percent");
  }
  return 0;
}
