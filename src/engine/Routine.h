#pragma once
/// Timed routines: C++20 coroutines that wait seconds of game time or one frame.
///
///   Routine Render::Scan() { co_await Seconds(0.5f); ...; }
///   StartRoutine(Scan());
///
/// A routine is owned by the behaviour that started it, paused while that behaviour's entity is
/// inactive (its remaining wait is kept), and ends with it.
#include <exception>
#include <utility>

#include "engine/Coroutine.h"

namespace uc {

class Routine {
 public:
  struct promise_type {
    float waitSeconds = 0;  // what the last co_await asked for
    bool waitFrame = false;
    std::exception_ptr error;
    Routine get_return_object() { return Routine(co::coroutine_handle<promise_type>::from_promise(*this)); }
    co::suspend_always initial_suspend() noexcept { return {}; }
    co::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = co::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : m_h(h) {}
  Routine(Routine&& o) noexcept : m_h(std::exchange(o.m_h, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      m_h = std::exchange(o.m_h, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool Valid() const { return static_cast<bool>(m_h); }
  /// Hands the coroutine over to the scheduler.
  Handle Release() { return std::exchange(m_h, {}); }

 private:
  void Reset() {
    if (m_h) m_h.destroy();
    m_h = {};
  }
  Handle m_h;
};

/// co_await Seconds(s): resume once s seconds of scaled game time have passed.
struct Seconds {
  explicit Seconds(float s) : seconds(s) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().waitSeconds = seconds;
    h.promise().waitFrame = false;
  }
  void await_resume() const noexcept {}
};

/// co_await NextFrame(): resume in the next frame's routine pass.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().waitSeconds = 0;
    h.promise().waitFrame = true;
  }
  void await_resume() const noexcept {}
};

}  // namespace uc
