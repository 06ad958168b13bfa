// The window's frame pacing, on a clock the test moves by hand: frames end on their slots,
// a driver that waits already costs no extra waits, a late frame does not make the next rush.
#include <gtest/gtest.h>

#include <vector>

#include "app/FramePacer.h"

namespace uc {
namespace {

struct FakeClock {
  double t = 0;
  std::vector<double> sleeps;  // the deadlines slept to
  FramePacer pacer{[this] { return t; },
                   [this](double until) {
                     sleeps.push_back(until);
                     if (until > t) t = until;
                   }};
};

TEST(FramePacerTest, QuickFramesEndOnTheirSlotsWithoutDrift) {
  for (double rate : {30.0, 60.0, 144.0}) {
    SCOPED_TRACE(rate);
    FakeClock c;
    c.pacer.SetRate(rate);
    for (int i = 0; i < 600; ++i) {
      c.t += 0.002;  // the game's work and a present that returns at once
      c.pacer.EndFrame();
    }
    // The first frame starts the schedule two thousandths in; the rest follow it exactly.
    EXPECT_NEAR(c.t, 0.002 + 599 / rate, 1e-6);
    EXPECT_NEAR(c.pacer.LastInterval(), 1 / rate, 1e-9);
    EXPECT_NEAR(c.pacer.MeasuredRate(), rate, rate * 0.01);
  }
}

TEST(FramePacerTest, PresentsThatAlreadyWaitForTheDisplayAreNotWaitedOnAgain) {
  FakeClock c;
  c.pacer.SetRate(60);
  for (int i = 0; i < 120; ++i) {
    c.t += 1.0 / 60 + 0.0002;  // vsync really holds each present a little past its slot
    c.pacer.EndFrame();
  }
  EXPECT_TRUE(c.sleeps.empty()) << c.sleeps.size() << " needless waits";
}

TEST(FramePacerTest, ALateFrameStartsANewScheduleInsteadOfRushingTheNextOnes) {
  FakeClock c;
  c.pacer.SetRate(60);
  for (int i = 0; i < 10; ++i) {
    c.t += 0.001;
    c.pacer.EndFrame();
  }
  c.t += 0.1;  // a stall of six slots (a scene load)
  c.pacer.EndFrame();
  const double afterStall = c.t;
  std::vector<double> ends;
  for (int i = 0; i < 5; ++i) {
    c.t += 0.001;
    c.pacer.EndFrame();
    ends.push_back(c.t);
  }
  EXPECT_NEAR(ends[0] - afterStall, 1.0 / 60, 1e-6) << "a whole slot after the late frame, not at once";
  for (size_t i = 1; i < ends.size(); ++i) EXPECT_NEAR(ends[i] - ends[i - 1], 1.0 / 60, 1e-6);
}

TEST(FramePacerTest, NoRateMeansNoWaitsButTheRateIsStillMeasured) {
  FakeClock c;
  c.pacer.SetRate(0);
  for (int i = 0; i < 1000; ++i) {
    c.t += 0.001;
    c.pacer.EndFrame();
  }
  EXPECT_TRUE(c.sleeps.empty());
  EXPECT_NEAR(c.pacer.MeasuredRate(), 1000, 10);
}

TEST(FramePacerTest, TheCapComesFromTheOptionThenTheSettingThenTheDisplay) {
  struct Case {
    int option;
    float setting;
    int display;
    double rate;
  } cases[] = {
      {0, 0, 60, 60},  {0, 0, 144, 144},  {0, 0, 0, 60},    {0, 30, 144, 30},
      {0, 60, 30, 60}, {0, 45, 120, 120}, {90, 30, 60, 90}, {0, -1, 75, 75},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ChooseFrameRate(c.option, c.setting, c.display), c.rate)
        << c.option << " " << c.setting << " " << c.display;
}

TEST(FramePacerTest, ABrowserAtItsDisplaysRateRunsEveryFrameTheCapAllows) {
  struct Case {
    float cap;
    double display;  // the callbacks' rate
    double framesPerSecond;
  } cases[] = {{0, 60, 60},   {0, 144, 144},   {30, 60, 30}, {60, 60, 60},
               {60, 120, 60}, {30, 144, 28.8}, {45, 75, 75}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "cap " << c.cap << " display " << c.display);
    int frames = 0;
    double last = 0;
    const int callbacks = static_cast<int>(c.display * 10);
    for (int i = 1; i <= callbacks; ++i) {
      const double now = i / c.display;
      if (!BrowserFrameDue(now - last, c.cap)) continue;
      ++frames;
      last = now;
    }
    EXPECT_NEAR(frames / 10.0, c.framesPerSecond, 0.2);
  }
}

TEST(FramePacerTest, TheRealSleepWakesCloseToItsDeadline) {
  // Not a timing assertion on the machine's speed: the sleep must not return early.
  for (int i = 0; i < 5; ++i) {
    double deadline = MonotonicSeconds() + 0.003;
    SleepUntilMonotonic(deadline);
    EXPECT_GE(MonotonicSeconds(), deadline);
  }
}

}  // namespace
}  // namespace uc
