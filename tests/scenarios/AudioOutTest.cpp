// Whole runs recorded with --audio-out: scripted cues are heard where the script puts them, and
// every cue of the shipped list is audible on its own in one recording.
#include <gtest/gtest.h>

#include <regex>

#include "TestWorld.h"
#include "engine/audio/AudioClip.h"

namespace uc {
namespace {

// A recording read back: loudness of the left and right channels over a stretch of time.
struct Recording {
  AudioClipData clip;
  float Peak(double from, double to) const {
    int64_t a = std::max<int64_t>(0, static_cast<int64_t>(from * clip.info.sampleRate));
    int64_t b = std::min<int64_t>(clip.info.frames, static_cast<int64_t>(to * clip.info.sampleRate));
    int peak = 0;
    for (int64_t i = a * clip.info.channels; i < b * clip.info.channels; ++i)
      peak = std::max(peak, std::abs(static_cast<int>(clip.samples[static_cast<size_t>(i)])));
    return peak / 32768.0f;
  }
};

Recording Read(const std::string& path) {
  Recording r;
  std::string error;
  EXPECT_TRUE(DecodeAudioFile(path, r.clip, error)) << error;
  return r;
}

double ClipSeconds(const std::string& stem) {
  AudioClipInfo info;
  std::string error;
  for (const char* ext : {".wav", ".ogg"})
    if (ProbeAudioFile(std::string(UNDERCROFT_TEST_ASSETS) + "/sounds/" + stem + ext, info, error))
      return info.Seconds();
  ADD_FAILURE() << "no clip " << stem;
  return 0;
}

constexpr float kHeard = 0.02f;    // about -34 dBFS
constexpr float kSilent = 0.001f;  // a few 16-bit steps of rounding

TEST(AudioOutTest, ScriptedCuesInAStageAreHeardWhereTheScriptPutsThem) {
  test::TempDir dir;
  test::WriteFile(dir.File("cues.txt"),
                  "0.5 set CueCaller.cue \"Jump\"\n"
                  "0.5 call CueCaller.PlayCue\n"
                  "1.5 set CueCaller.cue \"Theme\"\n"
                  "1.5 call CueCaller.PlayCue\n"
                  "2.5 call CueCaller.StopCue\n");
  auto run = test::RunGame("--headless --scene 2 --seed 3 --seconds 3 --audio-out " + dir.File("x.wav") +
                           " --input " + dir.File("cues.txt"));
  ASSERT_EQ(run.status, 0) << run.err;
  Recording r = Read(dir.File("x.wav"));
  EXPECT_EQ(r.clip.info.channels, 2);
  EXPECT_EQ(r.clip.info.sampleRate, 44100);
  EXPECT_EQ(r.clip.info.frames, 3 * 44100) << "exactly the run's length";

  double jump = ClipSeconds("jump");
  ASSERT_LT(jump, 0.9);
  // A frame (1/60 s) of slack either side of each event.
  const double f = 1.0 / 60;
  EXPECT_LT(r.Peak(0, 0.5 - 2 * f), kSilent) << "nothing before the first cue";
  EXPECT_GT(r.Peak(0.5, 0.5 + jump / 2), kHeard) << "Jump";
  EXPECT_LT(r.Peak(0.5 + jump + 2 * f, 1.5 - 2 * f), kSilent) << "Jump has ended, Theme not yet begun";
  for (double t = 1.5; t < 2.5 - 0.25; t += 0.25) EXPECT_GT(r.Peak(t, t + 0.25), kHeard) << "Theme at " << t;
  EXPECT_LT(r.Peak(2.5 + 2 * f, 3.0), kSilent) << "Theme stopped";
}

TEST(AudioOutTest, EveryCueOfTheListIsAudibleOnItsOwnInOneRecording) {
  // The menu: a scene whose own behaviours play nothing, so each cue's slot holds only that cue.
  test::TempDir dir;
  test::WriteFile(dir.File("every.txt"),
                  "0 set CueCaller.spacing 0.8\n"
                  "0 set CueCaller.gap 0.4\n"
                  "0.2 call CueCaller.PlayEveryCue\n");
  auto run = test::RunGame("--headless --scene 1 --seed 3 --seconds 50 --audio-out " + dir.File("all.wav") +
                           " --input " + dir.File("every.txt"));
  ASSERT_EQ(run.status, 0) << run.err;
  Recording r = Read(dir.File("all.wav"));

  std::regex line("cue '([^']+)' at ([0-9.]+)");
  std::vector<std::pair<std::string, double>> slots;
  for (std::sregex_iterator it(run.err.begin(), run.err.end(), line), end; it != end; ++it)
    slots.push_back({(*it)[1].str(), std::stod((*it)[2].str())});
  Json list = Json::parse(
      test::ReadFile(std::string(UNDERCROFT_TEST_ASSETS) + "/templates/menus/audio_manager.json"));
  size_t cues = list["components"][0]["fields"]["sounds"].size();
  ASSERT_EQ(slots.size(), cues) << "every cue of the list got its slot:\n" << run.err;
  ASSERT_LT(slots.back().second + 1.2, 50.0) << "the run is long enough for the last slot";

  const double f = 1.0 / 60;
  for (const auto& [name, t] : slots) {
    std::string stem = name;
    for (char& ch : stem)
      ch = ch == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    double heardFor = std::min(0.8, ClipSeconds(stem));
    EXPECT_GT(r.Peak(t - f, t + heardFor - 2 * f), kHeard) << name << " at " << t;
    EXPECT_LT(r.Peak(t + 0.8 + 2 * f, t + 1.2 - 2 * f), kSilent) << "the gap after " << name;
  }
}

}  // namespace
}  // namespace uc
