// Milliseconds per frame drawn in software at the logical resolution for a full stage view:
// backdrop and terrain tiles (about 700), 40 animated sprites (some mirrored), 8 lights,
// particles, the HUD and the touch controls. Prints BENCH lines; never fails on a time.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "app/GameTypes.h"
#include "engine/Engine.h"
#include "engine/SpriteRenderer.h"
#include "engine/render/Camera2D.h"
#include "engine/render/Light2D.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SoftwareCanvas.h"
#include "engine/ui/TouchOverlay.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UIText.h"

namespace {

using namespace uc;
using Timer = std::chrono::steady_clock;

// A missing sprite is reported on stderr and returned as null, so the bench carries on; callers
// that keep the pointer must allow for null.
const Sprite* SpriteOf(Engine& engine, const std::string& name) {
  const Sprite* s = engine.GetAssets().GetSprite(name);
  if (!s) std::fprintf(stderr, "missing sprite %s\n", name.c_str());
  return s;
}

SpriteRenderer* Show(Engine& engine, World& w, const std::string& sprite, Vec2 at,
                     const char* layer = "Default") {
  Entity& e = w.CreateEntity(sprite);
  e.SetPosition(at);
  auto* sr = e.AddComponent<SpriteRenderer>();
  sr->sprite.sprite = SpriteOf(engine, sprite);
  sr->sortingLayer = layer;
  return sr;
}

// The anchor also serves as the pivot: a box anchored at {1, 0} is placed by its own {1, 0}
// corner, so a negative x offset moves it inwards from that side.
UIRect* Box(World& w, const char* name, Vec2 anchor, Vec2 offset, Vec2 size, Entity* parent = nullptr) {
  Entity& e = w.CreateEntity(name, parent);
  auto* r = e.AddComponent<UIRect>();
  r->anchor = r->pivot = anchor;
  r->offset = offset;
  r->size = size;
  return r;
}

}  // namespace

// Builds the whole scene first, then the canvas and overlay, then alternates an untimed engine
// frame with a timed draw. A missing canvas ends the run with exit code 1.
int main() {
  RegisterGameTypes();
  EngineConfig cfg;
  cfg.assetsDir = UNDERCROFT_BENCH_ASSETS;
  Engine engine(cfg);
  World& w = engine.NewEmptyWorld("bench");

  Entity& camera = w.CreateEntity("Camera");
  auto* cam = camera.AddComponent<Camera2D>();
  cam->ambientLight = {0.2f, 0.18f, 0.28f, 1};

  // Counts tiles for the summary line: 558 backdrop, 155 in the full-width rows, 39 in the side
  // columns and 23 on the ledges, 775 in all.
  int tiles = 0;
  // The backdrop behind the whole view, one sprite per tile, and the rooms' terrain over it.
  for (int y = -9; y <= 8; ++y)
    for (int x = -15; x <= 15; ++x, ++tiles)
      Show(engine, w, "backdrop/wall_" + std::to_string(((x * 7 + y * 3) % 8 + 8) % 8), {x + 0.5f, y + 0.5f},
           "Background");
  // Adding 11 after the first remainder keeps the index within 0 to 10 for negative sums: x = -15,
  // y = -9 gives -24, remainder -2, then 9.
  for (int x = -15; x <= 15; ++x)
    for (int y : {-9, -8, -7, 7, 8}) {
      Show(engine, w, "terrain/middle_" + std::to_string(((x + y) % 11 + 11) % 11), {x + 0.5f, y + 0.5f});
      ++tiles;
    }
  // Rows -6 to 6 fill the gap between the full-width bands, so no terrain tile is placed twice.
  for (int y = -6; y <= 6; ++y)
    for (int x : {-15, -14, 14}) {
      Show(engine, w, "terrain/middle_" + std::to_string(((x * y) % 11 + 11) % 11), {x + 0.5f, y + 0.5f});
      ++tiles;
    }
  // The added 8 keeps the index from going negative, as x starts at -6; the next ledge starts at
  // -12 and needs 16.
  for (int x = -6; x <= 6; ++x, ++tiles)
    Show(engine, w, "terrain/top_" + std::to_string((x + 8) % 8), {x + 0.5f, -1.5f});
  for (int x = -12; x <= -8; ++x, ++tiles)
    Show(engine, w, "terrain/top_" + std::to_string((x + 16) % 8), {x + 0.5f, 2.5f});
  for (int x = 8; x <= 12; ++x, ++tiles)
    Show(engine, w, "terrain/top_" + std::to_string(x % 8), {x + 0.5f, 2.5f});

  // Animated figures: the player's run cycle, half of them facing left.
  std::vector<const Sprite*> run;
  // Only sprites that were found are kept, so the cycle may be shorter than six or empty; the
  // frame loop checks for that.
  for (int i = 0; i < 6; ++i)
    if (const Sprite* s = SpriteOf(engine, "player/plain_run_" + std::to_string(i))) run.push_back(s);
  std::vector<SpriteRenderer*> figures;
  // Two rows of 20, at y = -5 and y = 4, spread from x = -13 to 12.65.
  for (int i = 0; i < 40; ++i) {
    SpriteRenderer* sr =
        Show(engine, w, "player/plain_run_0", {-13.0f + (i % 20) * 1.35f, i < 20 ? -5.0f : 4.0f});
    // Half a turn about the y axis shows the sprite mirrored, which puts the mirrored drawing path
    // in the measurement too.
    if (i % 2) sr->GetEntity().SetRotation(Quat::Euler(0, 180, 0));
    figures.push_back(sr);
  }

  // Lights alternate between an area light at y = 3 and one of the default type at y = -4, so both
  // kinds are drawn in each frame.
  for (int i = 0; i < 8; ++i) {
    Entity& e = w.CreateEntity("Light");
    e.SetPosition({-12.0f + i * 3.4f, i % 2 ? 3.0f : -4.0f});
    auto* l = e.AddComponent<Light2D>();
    if (i % 2) {
      l->lightType = "Area";
      l->size = {6, 5};
      l->radius = 1.5f;
      l->intensity = 0.7f;
    } else {
      l->radius = 5;
    }
  }

  for (int i = 0; i < 3; ++i) {
    Entity& e = w.CreateEntity("Fire");
    e.SetPosition({-8.0f + i * 8, -1.0f});
    auto* p = e.AddComponent<ParticleEmitter>();
    p->rateOverTime = 40;
    p->startLifetime = 1.2f;
    p->startSpeed = 1.5f;
    p->spread = 50;
    p->startColor = {1, 0.8f, 0.3f, 1};
    p->endColor = {1, 0.2f, 0, 0};
    p->startSize = 0.2f;
    p->endSize = 0.05f;
    // Only the middle emitter is given a sprite; the other two leave theirs unset, so both cases
    // are drawn.
    if (i == 1) p->sprite.sprite = SpriteOf(engine, "effects/spark_0");
  }

  // The HUD: bars with fills, icons, figures.
  Entity& hud = w.CreateEntity("HUD");
  hud.AddComponent<TouchControls>();
  std::vector<UIText*> labels;
  for (int i = 0; i < 3; ++i) {
    UIRect* bar = Box(w, "Bar", {0, 0}, {24, 6.0f + i * 12}, {80, 8}, &hud);
    bar->GetEntity().AddComponent<UIImage>()->color = {0.1f, 0.08f, 0.1f, 0.8f};
    UIRect* fill = Box(w, "Fill", {0, 0}, {}, {}, &bar->GetEntity());
    // The box was made with zero offset and size, leaving its extent to stretch.
    fill->stretch = true;
    auto* img = fill->GetEntity().AddComponent<UIImage>();
    img->color = {0.9f, 0.2f + 0.3f * i, 0.2f, 1};
    auto* slider = bar->GetEntity().AddComponent<UISlider>();
    // The fill image is linked before the values are set, and the maximum before the value, so the
    // bar stands at 70 of 100.
    slider->fill = img;
    slider->SetMaxValue(100);
    slider->SetValue(70);
    UIRect* icon = Box(w, "Icon", {0, 0}, {6, 4.0f + i * 12}, {12, 12}, &hud);
    icon->GetEntity().AddComponent<UIImage>()->sprite.sprite = SpriteOf(engine, "hud/icon_heart");
  }
  for (int i = 0; i < 6; ++i) {
    UIRect* r = Box(w, "Label", {1, 0}, {-8, 6.0f + i * 11}, {90, 10}, &hud);
    auto* t = r->GetEntity().AddComponent<UIText>();
    t->alignment = "Right";
    // Every other label is outlined, so text is drawn both ways.
    t->outline = i % 2 == 0;
    t->text = "Coins 0";
    labels.push_back(t);
  }

  SoftwareCanvas canvas(engine, 480, 270);
  if (!canvas.Ok()) {
    std::fprintf(stderr, "no software canvas: %s\n", canvas.Error().c_str());
    return 1;
  }
  TouchOverlay overlay(TouchLayout::Load(cfg.assetsDir + "/input/bindings.json"));
  // The overlay, the canvas and the view passed to Draw must share the same 480 x 270 size; change
  // them together.
  overlay.SetScreen(480, 270);
  overlay.SetLive(true, engine.Input());

  // The first 30 frames are drawn but not recorded, which keeps first-use costs out of the mean
  // and the percentile.
  const int warm = 30, frames = 600;
  std::vector<double> ms;
  ms.reserve(frames);
  for (int f = 0; f < warm + frames; ++f) {
    engine.Frame(1.0f / 60);
    // Poses advance every 5 frames and are offset by figure, so neighbours differ: with six
    // sprites, frame 12 and figure 7 give (2 + 7) % 6 = 3.
    if (!run.empty())
      for (size_t i = 0; i < figures.size(); ++i) figures[i]->sprite.sprite = run[(f / 5 + i) % run.size()];
    // One label changes every 30 frames, from 0 up to 20, so the run includes some new text while
    // the other five stay the same.
    if (f % 30 == 0) labels[0]->SetNumber(static_cast<long long>(f / 30));
    // The clock starts after the engine frame and the sprite changes, so only drawing is measured.
    auto t0 = Timer::now();
    canvas.Draw(w, ViewOfWorld(w, 480, 270), &overlay, 0.5f);
    auto t1 = Timer::now();
    if (f >= warm) ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
  }
  double sum = 0;
  for (double v : ms) sum += v;
  // The percentile below indexes by rank and needs the times in ascending order.
  std::sort(ms.begin(), ms.end());
  // This is the number alive after the last frame, not an average over the run.
  int particles = 0;
  for (auto* p : w.FindAllByType<ParticleEmitter>()) particles += static_cast<int>(p->Particles().size());
  std::printf("# %d tiles, %zu animated sprites, 8 lights, %d particles, HUD and touch controls at 480x270\n",
              tiles, figures.size(), particles);
  std::printf("BENCH render_frame_ms %.3f ms\n", sum / ms.size());
  // Multiplying before dividing keeps the integer index exact: 600 * 95 / 100 = 570, which leaves
  // 29 slower frames above it.
  std::printf("BENCH render_frame_ms_p95 %.3f ms\n", ms[ms.size() * 95 / 100]);
  return 0;
}
