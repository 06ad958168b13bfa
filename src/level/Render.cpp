/*
 * Puts a room's contents to sleep and wakes them again, once the walk has stopped. A delayed box
 * query comes first; then renderTime counts down, while RenderDistance refills it and raises
 * isRendered for the rooms it touches. When the time runs out, the sleep pass switches off what
 * the box holds and keeps the list, from which the wake pass switches it on again.
 */
#include "level/Render.h"

#include "level/LevelGeneration.h"
#include "level/StageTimeline.h"
#include "run/GameManager.h"

namespace uc {

namespace {
// What a sleeping room leaves awake: the player, its sensor, and whatever keeps the room itself
// findable (the room's own collider is tagged "Finish").
bool StaysAwake(const Entity& e) {
  return e.CompareTag("Player") || e.CompareTag("Finish") || e.CompareTag("UI");
}
}  // namespace

void Render::OnCreate() { lvl = GetWorld().FindByType<LevelGeneration>(); }

void Render::OnStart() {
  isRendered = true;
  loaded = false;
  hasScanned = false;
}

std::vector<Ref<Collider>> Render::InBox() const {
  // Refs instead of plain pointers: the list is kept across frames, and a collider in it may be
  // destroyed before the next wake pass.
  std::vector<Ref<Collider>> out;
  for (Collider* c : GetWorld().Physics().OverlapBoxAll(GetEntity().Position().xy(), size, angle))
    out.emplace_back(c);
  return out;
}

Routine Render::ContentsScan() {
  co_await Seconds(StageTimeline::kContentsScanDelay);
  colliders = InBox();
  hasScanned = true;
}

void Render::OnFrame(float dt) {
  LevelGeneration* walker = lvl.Get();
  if (!walker || !walker->stopGeneration) return;
  // The countdown holds until the first scan is in, so the time spent waiting for the scan is not
  // taken from the awake time.
  if (renderTime > 0 && hasScanned) renderTime -= dt;
  if (hasScanned) {
    sinceScan += dt;
    if (sinceScan >= StageTimeline::kAwakeTime) ReportLoaded();
  }
  if (renderTime <= 0) {
    if (hasScanned)
      isRendered = false;
    else
      StartRoutine(ContentsScan());
  } else if (!hasScanned) {
    StartRoutine(ContentsScan());
  }
  if (isRendered) {
    WakePass();
    if (isRendered) return;
  }
  SleepPass();
}

void Render::WakePass() {
  if (!hasScanned || hasActive) return;
  for (const Ref<Collider>& c : colliders) {
    // Skipped when destroyed in the meantime.
    Collider* col = c.Get();
    if (col && !col->GetEntity().ActiveSelf()) col->GetEntity().SetActive(true);
  }
  hasActive = true;
  hasDeactive = false;
}

void Render::SleepPass() {
  if (!hasDeactive) {
    // Asked afresh, since things may have moved in or out since the last query; the next wake pass
    // works from this list.
    colliders = InBox();
    for (const Ref<Collider>& c : colliders) {
      Entity& e = c->GetEntity();
      if (!StaysAwake(e) && e.ActiveSelf()) e.SetActive(false);
      hasDeactive = true;
      hasActive = false;
    }
  }
  ReportLoaded();
}

void Render::ReportLoaded() {
  if (loaded) return;
  GameManager* manager = GetWorld().FindByType<GameManager>();
  // The flag stays unset here, so a later frame tries again.
  if (!manager) return;
  manager->loadedRooms += 1;
  loaded = true;
}

}  // namespace uc
