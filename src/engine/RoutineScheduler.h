#pragma once
/// Runs the world's timed routines between frames. Engine internal; behaviours use
/// Component::StartRoutine / Invoke / InvokeRepeating.
#include <vector>

#include "engine/Routine.h"

namespace uc {

class Component;
struct Clock;

class RoutineScheduler {
 public:
  ~RoutineScheduler();
  /// Runs `r` until its first wait and keeps it if it did not finish.
  void Start(Component& owner, Routine r, const Clock& clock);
  /// Ends every routine of `owner` (destroyed, or asked to stop).
  void StopAll(const Component& owner);
  /// Resumes the routines whose wait is over. Routines of inactive entities keep their
  /// remaining wait and resume once the entity is active again.
  void Run(const Clock& clock);
  size_t Count() const;

 private:
  struct Entry {
    Component* owner;
    Routine::Handle handle;
    double wakeAt = 0;
    long frame = 0;  // frame of the last suspension (for NextFrame)
    bool waitFrame = false;
    bool paused = false;
    double remaining = 0;
    bool dead = false;
  };
  bool Resume(Entry& e, const Clock& clock);
  void Arm(Entry& e, const Clock& clock);
  std::vector<Entry> m_entries;
  bool m_running = false;
};

}  // namespace uc
