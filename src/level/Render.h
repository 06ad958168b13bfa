#pragma once
#include <vector>

#include "engine/Behaviour.h"
#include "level/StageTimeline.h"

namespace uc {

class LevelGeneration;

/// A room's distance activation: puts the room's contents to sleep when the activation box has
/// not reached the room for 1.5 seconds, and wakes them when it does. A room reports itself
/// loaded to the run controller once, 1.5 seconds after its first contents scan, asleep or
/// awake: the activation box covers the view, so the rooms around the player stay awake, and the
/// load screen must not wait for the player to leave them.
class Render : public Behaviour {
 public:
  bool isRendered = true;
  float renderTime = StageTimeline::kAwakeTime;
  bool hasScanned = false;
  bool hasActive = false;
  bool hasDeactive = false;
  /// The room's box, centred on this entity.
  Vec2 size;
  float angle = 0;

 private:
  bool loaded = false;
  Ref<LevelGeneration> lvl;
  /// Seconds since the first contents scan completed.
  float sinceScan = 0;

 public:
  /// What the last box query found: what the wake pass brings back.
  std::vector<Ref<Collider>> colliders;

  void OnCreate() override;
  void OnStart() override;
  void OnFrame(float dt) override;

 private:
  Routine ContentsScan();
  std::vector<Ref<Collider>> InBox() const;
  void WakePass();
  void SleepPass();
  void ReportLoaded();

 public:  // the lists come last, once every member is declared
  static constexpr auto fields = std::tuple{Field("isRendered", &Render::isRendered),
                                            Field("renderTime", &Render::renderTime),
                                            Field("hasScanned", &Render::hasScanned),
                                            Field("hasActive", &Render::hasActive),
                                            Field("hasDeactive", &Render::hasDeactive),
                                            Field("size", &Render::size),
                                            Field("angle", &Render::angle),
                                            Field("loaded", &Render::loaded),
                                            Field("lvl", &Render::lvl),
                                            Field("sinceScan", &Render::sinceScan),
                                            Field("colliders", &Render::colliders)};
};

}  // namespace uc
