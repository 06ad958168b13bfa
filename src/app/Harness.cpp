/*
 * Plays a run with a fixed time step and writes the requested outputs along the way. Each pass
 * begins the pointers, applies the script and lets its keys steer the menus, then takes the dumps,
 * hashes and screenshots that are due, and only then runs the engine's frame. Outputs therefore
 * show the world before that frame, with its input already applied. A dump or picture that cannot
 * be written makes the exit code 1 but does not end the run.
 */
#include "app/Harness.h"

#include <iostream>

#include "app/AppHooks.h"
#include "app/StateHash.h"
#include "engine/Bindings.h"
#include "engine/Engine.h"
#include "engine/InputScript.h"
#include "engine/StateDump.h"
#include "engine/render/Camera2D.h"
#include "engine/ui/PointerRouter.h"

namespace uc {

namespace {
bool Shot(Engine& engine, const std::string& file, bool map) {
  auto& hooks = AppHooks::Instance();
  auto& fn = map ? hooks.stageMap : hooks.screenshot;
  if (!fn) {
    std::cerr << "error: " << (map ? "stage maps" : "screenshots") << " are not available in this build\n";
    return false;
  }
  std::string error;
  if (!engine.CurrentWorld() || !fn(engine, *engine.CurrentWorld(), file, error)) {
    std::cerr << "error: cannot write " << file << ": " << error << "\n";
    return false;
  }
  return true;
}
// The script's keys reach the menus as the window's do: arrows move the focus, Return presses.
void NavigateByKeys(Engine& engine) {
  World* w = engine.CurrentWorld();
  if (!w) return;
  PointerRouter& p = engine.Pointers();
  UISystem& ui = p.UI();
  const InputState& in = engine.Input();
  if (in.GetKeyDown("Up")) ui.Navigate(*w, 0, -1, p.Width(), p.Height());
  if (in.GetKeyDown("Down")) ui.Navigate(*w, 0, 1, p.Width(), p.Height());
  if (in.GetKeyDown("Left")) ui.Navigate(*w, -1, 0, p.Width(), p.Height());
  if (in.GetKeyDown("Right")) ui.Navigate(*w, 1, 0, p.Width(), p.Height());
  if (in.GetKeyDown("Return")) ui.Submit(*w);
}
}  // namespace

int RunHeadless(Engine& engine, const AppOptions& o) {
  Bindings bindings = Bindings::Defaults();
  bindings.Load(engine.Config().assetsDir + "/input/bindings.json");
  InputScript script;
  bool scripted = !o.inputFile.empty();
  if (scripted) script = InputScript::Load(o.inputFile);

  // Working copies, because entries are erased once served; what remains after the loop is written
  // at the end.
  auto dumps = o.dumpAt;
  auto shots = o.screenshotAt;
  auto hashes = o.hashAt;
  long limit = o.FrameLimit();
  double dt = 1.0 / o.fps;
  bool ok = true;
  for (long n = 0;; ++n) {
    // Computed from the frame number, not summed, so rounding errors do not pile up.
    double t = n * dt;
    World* w = engine.CurrentWorld();
    // Scripted touches land on the picture a screenshot shows (--screen gives its shape).
    Vec2 picture{480, 270};
    if (w) {
      ViewLayout l = HeadlessLayout(engine, *w);
      picture = {static_cast<float>(l.logicalWidth), static_cast<float>(l.logicalHeight)};
    }
    engine.Pointers().BeginFrame(w, picture.x, picture.y, engine.Input());
    if (scripted) script.Apply(engine, bindings, t);
    NavigateByKeys(engine);
    w = engine.CurrentWorld();
    for (auto it = dumps.begin(); it != dumps.end();) {
      // The small margin absorbs rounding: a product a hair below the requested time would
      // otherwise delay the dump by a frame.
      if (t + 1e-9 >= it->first) {
        // The write stands before the && so that an earlier failure does not skip it.
        if (w) ok = WriteDump(engine, *w, it->second) && ok;
        it = dumps.erase(it);
      } else {
        ++it;
      }
    }
    for (auto it = hashes.begin(); it != hashes.end();) {
      if (t + 1e-9 >= *it) {
        // Without a world, a due hash is dropped and the run does not fail for it.
        if (w)
          std::cout << HashLine(*it, StateHash(engine, *w)) << "\n"
                    << StateLine(engine, *w, *it) << std::endl;
        it = hashes.erase(it);
      } else {
        ++it;
      }
    }
    for (auto it = shots.begin(); it != shots.end();) {
      if (t + 1e-9 >= it->first) {
        ok = Shot(engine, it->second, false) && ok;
        it = shots.erase(it);
      } else {
        ++it;
      }
    }
    // Checked between outputs and frame: with a limit of 60, sixty frames run and outputs due at
    // frame 60 are still taken. A negative limit leaves only a quit request to end the loop.
    if ((limit >= 0 && n >= limit) || engine.QuitRequested()) break;
    engine.Frame(static_cast<float>(dt));
  }
  World* w = engine.CurrentWorld();
  if (!o.dumpFile.empty() && w) ok = WriteDump(engine, *w, o.dumpFile) && ok;
  if (!o.screenshotFile.empty()) ok = Shot(engine, o.screenshotFile, false) && ok;
  if (!o.mapFile.empty()) ok = Shot(engine, o.mapFile, true) && ok;
  // Times past the end of the run still get their file, of the last frame.
  for (auto& d : dumps)
    if (w) ok = WriteDump(engine, *w, d.second) && ok;
  for (auto& s : shots) ok = Shot(engine, s.second, false) && ok;
  for (double h : hashes)
    if (w) std::cout << HashLine(h, StateHash(engine, *w)) << "\n" << StateLine(engine, *w, h) << std::endl;
  return ok ? 0 : 1;
}

}  // namespace uc
