#pragma once
// Holds a window's frames to a steady pace whatever the video driver claims about vsync.
#include <functional>

namespace uc {

/// Paces frames to a target interval: after each presented frame it waits out what is left of
/// the interval, so a driver that says it waits for the display but does not (SDL's software
/// renderer) still gives a steady rate instead of a spinning CPU. When presents really wait,
/// frames arrive on time and nothing more is waited. Times in seconds of a steady clock.
class FramePacer {
 public:
  /// `now` reads the clock; `sleepUntil` waits until a time of that clock.
  FramePacer(std::function<double()> now, std::function<void(double)> sleepUntil);

  /// Frames per second to hold: 30, 60, or the display's rate; 0 or less paces nothing.
  void SetRate(double framesPerSecond);
  double Rate() const { return m_rate; }

  /// Call once per frame, after presenting: waits until the frame's slot has passed. A frame
  /// that ran late starts a new schedule rather than rushing the next ones to catch up.
  void EndFrame();

  /// The measured interval between the last two frames' ends, in seconds.
  double LastInterval() const { return m_lastInterval; }
  /// Frames per second over the last half second or so (for the on-screen counter).
  double MeasuredRate() const { return m_measuredRate; }

 private:
  std::function<double()> m_now;
  std::function<void(double)> m_sleepUntil;
  double m_rate = 0;
  double m_deadline = -1;
  double m_lastEnd = -1;
  double m_lastInterval = 0;
  double m_windowStart = -1;
  int m_windowFrames = 0;
  double m_measuredRate = 0;
};

/// The cap a window holds: `--fps` when given, else the stored setting "FrameCap" (30 or 60;
/// anything else, 0 included, means the display's own rate), with `displayRate` (0 when the
/// display does not say) standing in as 60.
double ChooseFrameRate(int fpsOption, float storedCap, int displayRate);

/// A browser calls back at its display's rate and cannot be made to wait: with a cap of 30 or 60
/// frames a second (the stored setting), a callback that comes earlier than the cap's interval
/// (less a few milliseconds of the callbacks' jitter) runs no frame. Times in seconds.
bool BrowserFrameDue(double sinceLastFrame, float storedCap);

/// Sleeps until `deadline` on the monotonic clock (seconds), to within a fraction of a
/// millisecond, without spinning.
void SleepUntilMonotonic(double deadline);
/// The monotonic clock in seconds.
double MonotonicSeconds();

}  // namespace uc
