/*
 * Keeps suspended coroutines in m_entries and resumes each when its wait is over. Start runs a
 * routine to its first wait and stores it only if it suspended; Run goes through the list, and
 * after each resume Arm turns what the co_await left in the promise into a new wake time. During a
 * pass nothing is erased: ended entries are marked dead, and Run clears them out after its loop.
 * The owner's m_routines counts its live entries.
 */
#include "engine/RoutineScheduler.h"

#include <algorithm>

#include "engine/Clock.h"
#include "engine/Component.h"
#include "engine/Entity.h"
#include "engine/Log.h"

namespace uc {

RoutineScheduler::~RoutineScheduler() {
  for (auto& e : m_entries)
    if (e.handle) e.handle.destroy();
}

void RoutineScheduler::Arm(Entry& e, const Clock& clock) {
  auto& p = e.handle.promise();
  e.waitFrame = p.waitFrame;
  e.wakeAt = clock.time + p.waitSeconds;
  e.frame = clock.frameCount;
}

bool RoutineScheduler::Resume(Entry& e, const Clock& clock) {
  e.handle.resume();
  auto& p = e.handle.promise();
  // A throw also leaves the coroutine done, so the stored error is looked at first. On false the
  // caller has to destroy the handle.
  if (p.error) {
    try {
      std::rethrow_exception(p.error);
    } catch (const std::exception& ex) {
      Log(e.owner->TypeName() + " on '" + e.owner->GetEntity().name + "': routine ended: " + ex.what());
    } catch (...) {
      Log(e.owner->TypeName() + ": routine ended by an unknown error");
    }
    return false;
  }
  if (e.handle.done()) return false;
  Arm(e, clock);
  return true;
}

void RoutineScheduler::Start(Component& owner, Routine r, const Clock& clock) {
  if (!r.Valid()) return;
  Entry e;
  e.owner = &owner;
  e.handle = r.Release();
  if (!Resume(e, clock)) {
    e.handle.destroy();
    return;
  }
  m_entries.push_back(e);
  ++owner.m_routines;
}

void RoutineScheduler::StopAll(const Component& owner) {
  // Most components run none; outside a run the list holds no ended entries to sweep either.
  if (owner.m_routines == 0) return;
  for (auto& e : m_entries) {
    if (e.owner == &owner && !e.dead) {
      e.dead = true;
      --e.owner->m_routines;
      // During a pass the stopped routine may be the one now running, and destroying a coroutine
      // that is not suspended is undefined, so Run does it after the loop.
      if (!m_running) {
        e.handle.destroy();
        e.handle = {};
      }
    }
  }
  if (!m_running)
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(), [](const Entry& e) { return e.dead; }),
                    m_entries.end());
}

void RoutineScheduler::Run(const Clock& clock) {
  m_running = true;
  // Routines started during the pass lie beyond n; Start has already run them to their first wait.
  size_t n = m_entries.size();
  for (size_t i = 0; i < n; ++i) {
    Entry e = m_entries[i];  // copy: the vector may grow while a routine runs
    if (e.dead) continue;
    bool active = e.owner->GetEntity().ActiveInHierarchy();
    if (!active) {
      if (!e.paused) {
        e.paused = true;
        // With wakeAt 2.5 and the entity found inactive at time 2.2, 0.3 seconds remain; found
        // active again at 10, it wakes at 10.3.
        e.remaining = e.wakeAt - clock.time;
      }
      m_entries[i] = e;
      continue;
    }
    if (e.paused) {
      e.paused = false;
      e.wakeAt = clock.time + e.remaining;
    }
    bool due = e.waitFrame ? clock.frameCount > e.frame : clock.time >= e.wakeAt - 1e-9;
    if (due) {
      bool alive = Resume(e, clock);
      // StopAll may have run inside the routine itself.
      if (m_entries[i].dead) {
        // StopAll has already lowered the owner's count for this entry, so it must not go down
        // twice.
        alive = false;
      } else if (!alive) {
        --e.owner->m_routines;
      }
      if (!alive) e.dead = true;
    }
    m_entries[i] = e;
  }
  m_running = false;
  for (auto& e : m_entries)
    if (e.dead && e.handle) {
      e.handle.destroy();
      e.handle = {};
    }
  m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(), [](const Entry& e) { return e.dead; }),
                  m_entries.end());
}

size_t RoutineScheduler::Count() const {
  size_t n = 0;
  for (const auto& e : m_entries) n += !e.dead;
  return n;
}

}  // namespace uc
