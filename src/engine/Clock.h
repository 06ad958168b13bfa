#pragma once
/// The game clock: frame time, fixed physics step, time scale.

namespace uc {

struct Clock {
  /// Seconds of one physics step (50 steps per second).
  static constexpr float kFixedStep = 0.02f;
  /// A frame never advances the game by more than this (seconds, before scaling).
  static constexpr float kMaxFrameTime = 1.0f / 3.0f;

  /// Scaled seconds since the previous frame (0 while paused). Valid during a frame.
  float deltaTime = 0;
  /// Unscaled seconds since the previous frame, after the cap.
  float unscaledDeltaTime = 0;
  /// Scaled seconds since the scene started; what timed routines wait on.
  double time = 0;
  /// Unscaled seconds since the scene started.
  double unscaledTime = 0;
  /// 0 pauses the game (no physics steps, no waits elapse), 1 is normal speed.
  float timeScale = 1;
  /// Frames run since the scene started.
  long frameCount = 0;
  /// Physics steps run since the scene started.
  long stepCount = 0;
  /// Scaled time not yet consumed by physics steps.
  double accumulator = 0;
};

}  // namespace uc
