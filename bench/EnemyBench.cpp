// Enemies on a generated stage, headless and without drawing: frames per second with 40 enemies
// awake and hunting the player (path requests included), the cost of one path request on the
// stage's graph, and a stage at the deepest difficulty under the normal activation box: its
// frames per second and how many enemies are awake. Prints BENCH lines; never fails on a time.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "app/GameTypes.h"
#include "enemies/EnemyAI.h"
#include "engine/Behaviour.h"
#include "engine/PathService.h"
#include "level/RenderDistance.h"
#include "player/PlayerStats.h"
#include "run/PlayerData.h"
#include "run/SaveSystem.h"

using namespace uc;

namespace {

double WallSeconds(std::chrono::steady_clock::time_point a) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - a).count();
}

void Print(const char* name, double value, const char* unit) {
  std::printf("BENCH %s %.3f %s\n", name, value, unit);
}

int Awake(World& w) { return static_cast<int>(w.FindAllByType<EnemyAI>().size()); }

// The player cannot die while the numbers are taken.
void KeepAlive(World& w) {
  if (auto* p = w.FindByType<PlayerStats>()) p->health = p->maxHealth = 1e9f;
}

// A data folder whose save record makes the next stage play at `dificulty`.
std::string FolderAt(float dificulty) {
  std::string dir =
      (std::filesystem::temp_directory_path() / ("uc_enemy_bench_" + std::to_string(dificulty))).string();
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  PlayerData d;
  d.health = 100;
  d.bombs = 5;
  d.weaponID = 1;
  d.bowID = 1;
  d.dificulty = dificulty - 0.5f;
  d.level = static_cast<int>(d.dificulty * 2);
  SaveSystem::Write(dir, d);
  return dir;
}

}  // namespace

int main() {
  RegisterGameTypes();
  const float dt = 1.0f / 60;
  const char* roster[] = {"slime", "bat", "skeleton", "spider", "mimic", "brute"};

  {
    // Every room awake, topped up to 40 enemies hunting the player.
    Engine engine(EngineConfig{UNDERCROFT_BENCH_ASSETS, FolderAt(2.5f), 7, true});
    engine.LoadSceneNow(2);
    World& w = *engine.CurrentWorld();
    for (int i = 0; i < 60 * 8; ++i) engine.Frame(dt);
    if (auto* box = w.FindByType<RenderDistance>()) box->size = {400, 400};
    for (int i = 0; i < 30; ++i) engine.Frame(dt);
    PathService* nav = PathService::Find(w);
    Entity* player = w.FindWithTag("Player");
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> x(-6, 54), y(-54, 6);
    int k = 0;
    while (Awake(w) < 40 && nav) {
      Vec2 p{x(rng), y(rng)};
      // A free spot with floor below, so walkers stand rather than fall through the stage.
      if (!nav->Graph().IsWalkable(p) || nav->Graph().IsWalkable(p + Vec2{0, -1})) continue;
      const Template& t = engine.Templates().Get(std::string("enemies/") + roster[k++ % 6]);
      w.Spawn(t, {p.x, p.y + 0.5f});
    }
    for (int i = 0; i < 5; ++i) engine.Frame(dt);
    for (EnemyAI* ai : w.FindAllByType<EnemyAI>()) {
      ai->isSleep = false;
      if (player) ai->target = player->Handle();
    }
    KeepAlive(w);
    Print("awake_enemies_all_rooms", Awake(w), "enemies");
    const int frames = 10000;
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) {
      engine.Frame(dt);
      if (i % 600 == 0) KeepAlive(w);
    }
    Print("stage_40_enemies_hunting_fps", frames / WallSeconds(t0), "fps");
    Print("awake_enemies_after_run", Awake(w), "enemies");
    const double withEnemies = frames / WallSeconds(t0);

    // One request as the controller makes it: from an enemy to the player, over the stage graph.
    if (nav && player) {
      std::vector<Vec2> from;
      for (EnemyAI* ai : w.FindAllByType<EnemyAI>()) from.push_back(ai->GetEntity().Position().xy());
      PathResult r;
      const int paths = 4000;
      int found = 0;
      t0 = std::chrono::steady_clock::now();
      for (int i = 0; i < paths; ++i)
        found += nav->FindPath(from[i % from.size()], player->Position().xy(), r);
      Print("enemy_path_request", WallSeconds(t0) * 1e6 / paths, "us");
      Print("enemy_paths_found", 100.0 * found / paths, "percent");
    }

    // The same awake stage without them: what the rooms cost by themselves, and so what the
    // forty add per frame.
    for (EnemyAI* ai : w.FindAllByType<EnemyAI>(true)) w.Destroy(ai->GetEntity());
    engine.Frame(dt);
    t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) engine.Frame(dt);
    const double without = frames / WallSeconds(t0);
    Print("stage_all_rooms_awake_no_enemies_fps", without, "fps");
    Print("forty_enemies_cost_per_frame", (1 / withEnemies - 1 / without) * 1e6, "us");
    Print("forty_enemies_alone_fps", 1 / (1 / withEnemies - 1 / without), "fps");
  }

  for (float deepest : {4.5f, 9.5f}) {
    // The stage as a player meets it, rooms asleep beyond the activation box.
    Engine engine(EngineConfig{UNDERCROFT_BENCH_ASSETS, FolderAt(deepest), 7, true});
    engine.LoadSceneNow(2);
    World& w = *engine.CurrentWorld();
    for (int i = 0; i < 60 * 8; ++i) engine.Frame(dt);
    KeepAlive(w);
    int total = static_cast<int>(w.FindAllByType<EnemyAI>(true).size());
    const int frames = 10000;
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) {
      engine.Frame(dt);
      if (i % 600 == 0) KeepAlive(w);
    }
    double fps = frames / WallSeconds(t0);
    std::string tag = deepest < 5 ? "difficulty_4_5" : "difficulty_9_5";
    Print(("stage_" + tag + "_fps").c_str(), fps, "fps");
    Print(("stage_" + tag + "_enemies").c_str(), total, "enemies");
    Print(("stage_" + tag + "_enemies_awake").c_str(), Awake(w), "enemies");
  }
  return 0;
}
