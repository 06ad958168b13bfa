// Milliseconds per frame drawn in software for a generated stage as it is played: every room's
// area light, the torches and the player's lamp over the darkness layer, the HUD and the touch
// controls, at 480x270. Measured twice: with the rooms lit as play leaves them, and with every
// room's light on at once (the most light a frame can have). Prints BENCH lines only.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "app/GameTypes.h"
#include "engine/Engine.h"
#include "engine/render/Light2D.h"
#include "engine/render/SoftwareCanvas.h"
#include "engine/ui/TouchOverlay.h"
#include "world/Fog.h"

namespace {

using namespace uc;
using Timer = std::chrono::steady_clock;

struct Result {
  double mean = 0, p95 = 0;
};

Result Measure(Engine& engine, SoftwareCanvas& canvas, TouchOverlay& overlay, bool everyRoomLit) {
  const int warm = 30, frames = 600;
  std::vector<double> ms;
  for (int f = 0; f < warm + frames; ++f) {
    World& w = *engine.CurrentWorld();
    // Rooms away from the player sleep with their lights; the worst case wakes them all.
    if (everyRoomLit)
      for (Fog* fog : w.FindAllByType<Fog>(true)) {
        fog->GetEntity().SetActive(true);
        fog->isSeen = true;
      }
    engine.Frame(1.0f / 60);
    auto t0 = Timer::now();
    canvas.Draw(w, ViewOfWorld(w, 480, 270), &overlay, 0.5f);
    auto t1 = Timer::now();
    if (f >= warm) ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
  }
  double sum = 0;
  for (double v : ms) sum += v;
  std::sort(ms.begin(), ms.end());
  return {sum / ms.size(), ms[ms.size() * 95 / 100]};
}

}  // namespace

int main() {
  RegisterGameTypes();
  EngineConfig cfg;
  cfg.assetsDir = UNDERCROFT_BENCH_ASSETS;
  cfg.seed = 7;
  Engine engine(cfg);
  engine.LoadSceneNow(2);
  // The stage builds itself and the load screen lifts within about 8 seconds.
  for (int f = 0; f < 9 * 60; ++f) engine.Frame(1.0f / 60);

  SoftwareCanvas canvas(engine, 480, 270);
  if (!canvas.Ok()) {
    std::fprintf(stderr, "no software canvas: %s\n", canvas.Error().c_str());
    return 1;
  }
  TouchOverlay overlay(TouchLayout::Load(cfg.assetsDir + "/input/bindings.json"));
  overlay.SetScreen(480, 270);
  overlay.SetLive(true, engine.Input());

  World& w = *engine.CurrentWorld();
  const size_t lights = w.FindAllByType<Light2D>().size(), fogs = w.FindAllByType<Fog>().size();
  const Result played = Measure(engine, canvas, overlay, false);
  const Result lit = Measure(engine, canvas, overlay, true);
  const size_t allLit = w.FindAllByType<Fog>().size();
  std::printf(
      "# stage seed 7: %zu lights awake as played (%zu room lights), %zu room lights when all are lit; "
      "HUD and touch controls at 480x270\n",
      lights, fogs, allLit);
  std::printf("BENCH render_stage_frame_ms %.3f ms\n", played.mean);
  std::printf("BENCH render_stage_frame_ms_p95 %.3f ms\n", played.p95);
  std::printf("BENCH render_stage_all_lit_frame_ms %.3f ms\n", lit.mean);
  std::printf("BENCH render_stage_all_lit_frame_ms_p95 %.3f ms\n", lit.p95);
  return 0;
}
