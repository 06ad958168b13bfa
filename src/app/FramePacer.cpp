/*
 * Spaces out frame ends against a deadline that moves on by one interval at a time, and measures
 * the rate actually reached. The clock and the sleep are passed in and must share one time base.
 */
#include "app/FramePacer.h"

#include <time.h>

#include <cerrno>
#include <cmath>

namespace uc {

FramePacer::FramePacer(std::function<double()> now, std::function<void(double)> sleepUntil)
    : m_now(std::move(now)), m_sleepUntil(std::move(sleepUntil)) {}

void FramePacer::SetRate(double framesPerSecond) {
  m_rate = framesPerSecond > 0 ? framesPerSecond : 0;
  m_deadline = -1;
}

void FramePacer::EndFrame() {
  double now = m_now();
  if (m_rate > 0) {
    const double interval = 1.0 / m_rate;
    // At 60 a second, with a deadline of 1.000 s, an end at 1.020 moves the deadline to 1.0167 and
    // does not wait, while an end at 1.040 restarts the schedule from there.
    if (m_deadline < 0 || now > m_deadline + 2 * interval) {
      // The first frame, or one that overran its slot by a whole one: schedule from here.
      m_deadline = now;
    } else {
      m_deadline += interval;
    }
    if (now < m_deadline) {
      m_sleepUntil(m_deadline);
      // Read again so that the measured interval includes the wait.
      now = m_now();
    }
  }
  if (m_lastEnd >= 0) m_lastInterval = now - m_lastEnd;
  m_lastEnd = now;
  if (m_windowStart < 0) m_windowStart = now;
  ++m_windowFrames;
  if (now - m_windowStart >= 0.5) {
    m_measuredRate = m_windowFrames / (now - m_windowStart);
    m_windowStart = now;
    m_windowFrames = 0;
  }
}

double ChooseFrameRate(int fpsOption, float storedCap, int displayRate) {
  if (fpsOption > 0) return fpsOption;
  if (storedCap == 30 || storedCap == 60) return storedCap;
  return displayRate > 0 ? displayRate : 60;
}

bool BrowserFrameDue(double sinceLastFrame, float storedCap) {
  constexpr double kJitter = 0.003;
  if (storedCap != 30 && storedCap != 60) return true;
  // A cap of 60 accepts a callback from about 13.7 ms on, so one that comes slightly early is not
  // skipped.
  return sinceLastFrame >= 1.0 / storedCap - kJitter;
}

double MonotonicSeconds() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void SleepUntilMonotonic(double deadline) {
  timespec t{};
  t.tv_sec = static_cast<time_t>(std::floor(deadline));
  t.tv_nsec = static_cast<long>((deadline - std::floor(deadline)) * 1e9);
  if (t.tv_nsec >= 1000000000L) {
    ++t.tv_sec;
    t.tv_nsec -= 1000000000L;
  }
  // An absolute wake-up time: a signal that cuts the sleep short just sleeps again.
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &t, nullptr) == EINTR) {
  }
}

}  // namespace uc
