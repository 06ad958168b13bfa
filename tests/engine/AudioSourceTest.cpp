// Audio sources heard through a loopback device: length and pitch, restarts, stops, loops,
// volume groups, and the same answers from the clock when there is no device at all.
#include <gtest/gtest.h>

#include "AudioProbe.h"
#include "TestWorld.h"
#include "engine/audio/AudioSource.h"

namespace uc {
namespace {

// Plays a generated tone through real AudioSource components and judges them by what a loopback
// device recorded: when the sound begins and ends, its frequency and its level. The fixture holds
// a world, a temporary folder, the device and the tone; Source() puts a configured source into the
// world, a test plays it, and out.Listen() lets recorded time pass. That recording runs on through
// a test, so later measurements start from a time noted just before the action. Group volumes live
// in the shared AudioSystem, not in the fixture, so they have to be put back after each test.
struct AudioSourceTest : ::testing::Test {
  // Each call creates another entity, so sources from earlier in the same test remain in the world
  // and must be stopped if they loop, or they would add to what is measured next. The component
  // belongs to its entity; callers get a reference.
  AudioSource& Source(const std::string& clipPath, bool loop = false, const std::string& group = "Effects",
                      float volume = 1) {
    Entity& e = tw.Create("Speaker");
    auto* s = e.AddComponent<AudioSource>();
    s->clip = {"tone", clipPath};
    s->loop = loop;
    s->group = group;
    s->volume = volume;
    return *s;
  }
  // Runs even when an ASSERT has ended the test early, so a muted group cannot silence the tests
  // that follow.
  void TearDown() override {
    AudioSystem::Get().SetVolume("Master", 1);
    AudioSystem::Get().SetVolume("Music", 1);
    AudioSystem::Get().SetVolume("Effects", 1);
  }
  test::TestWorld tw;
  test::TempDir dir;
  test::Loopback out;
  // Must stay below dir, because members are initialized in order of declaration and this one
  // needs the folder. The 441 Hz and 0.4 s are repeated as plain numbers in the tests.
  std::string tone = test::WriteTone(dir.File("tone.wav"), 441, 0.4);
};

TEST_F(AudioSourceTest, AClipSoundsForItsLengthOverPitchAtItsPitchTimesPitch) {
  for (float pitch : {1.0f, 2.0f, 0.5f}) {
    AudioSource& s = Source(tone);
    double t0 = out.Rec().Seconds();
    s.Play(pitch);
    EXPECT_TRUE(s.IsPlaying());
    // Long enough for the slowest case: at pitch 0.5 the clip lasts 0.4 / 0.5 = 0.8 s.
    out.Listen(1.0);
    test::Span heard = test::Sounding(out.Rec(), t0);
    ASSERT_TRUE(heard.Heard()) << "pitch " << pitch;
    EXPECT_NEAR(heard.begin - t0, 0, 0.01) << "pitch " << pitch;
    EXPECT_NEAR(heard.Length(), 0.4 / pitch, 0.02) << "pitch " << pitch;
    // At pitch 2 the clip should last 0.2 s and sound at 882 Hz, give or take 8.82 Hz. Trimming
    // 0.02 s from each end keeps the measured window inside the sound.
    EXPECT_NEAR(test::PitchHz(out.Rec(), heard.begin + 0.02, heard.end - 0.02), 441 * pitch,
                441 * pitch * 0.01)
        << "pitch " << pitch;
    EXPECT_FALSE(s.IsPlaying()) << "pitch " << pitch;
  }
}

TEST_F(AudioSourceTest, PlayRestartsASoundingClipAndStopSilencesItAtOnce) {
  AudioSource& s = Source(tone);
  s.Play();
  out.Listen(0.25);
  s.Play();
  out.Listen(1.0);
  test::Span heard = test::Sounding(out.Rec());
  // If the second Play were ignored, the sound would end with the first run, after 0.4 s instead
  // of 0.65 s.
  EXPECT_NEAR(heard.Length(), 0.25 + 0.4, 0.02) << "the second play starts the clip over";

  // The recording already holds the first sound, so the search has to begin here.
  double t0 = out.Rec().Seconds();
  s.Play();
  out.Listen(0.1);
  s.Stop();
  EXPECT_FALSE(s.IsPlaying());
  out.Listen(0.5);
  EXPECT_NEAR(test::Sounding(out.Rec(), t0).end - t0, 0.1, 0.01);
  s.Stop();  // already silent: nothing happens
  EXPECT_FALSE(s.IsPlaying());
}

TEST_F(AudioSourceTest, ALoopingClipSoundsUntilStopped) {
  AudioSource& s = Source(tone, true);
  s.Play();
  out.Listen(1.5);
  EXPECT_TRUE(s.IsPlaying());
  // Well past one length of the clip: 1.3 to 1.5 s falls in the fourth pass, which runs from 1.2
  // to 1.6 s.
  EXPECT_GT(out.Rec().Rms(1.3, 1.5), 0.1f);
  s.Stop();
  out.Listen(0.2);
  EXPECT_EQ(out.Rec().Peak(1.51, 1.7), 0.0f);
}

TEST_F(AudioSourceTest, VolumeGroupAndMasterScaleWhatIsHeard) {
  AudioSource& full = Source(tone, true);
  full.Play();
  out.Listen(0.2);
  // The cases below are fractions of this measured peak, so they do not depend on how loud the
  // tone was written. The first 0.05 s are left out.
  float reference = out.Rec().Peak(0.05, 0.2);
  full.Stop();
  // With a reference near zero the cases would compare silence with silence.
  ASSERT_GT(reference, 0.1f);

  // The expected share is the source's own volume times its group's times the master's; the other
  // group must not matter. Half master and half volume on Music give 0.5 * 0.5 * 1 = 0.25.
  struct Case {
    const char* what;
    float volume, master, music, effects;
    const char* group;
    float expected;  // of the reference
  };
  std::vector<Case> cases = {
      {"half volume", 0.5f, 1, 1, 1, "Effects", 0.5f},
      {"muted music, an effect", 1, 1, 0, 1, "Effects", 1},
      {"muted music, music", 1, 1, 0, 1, "Music", 0},
      {"quiet effects, music", 1, 1, 1, 0.25f, "Music", 1},
      {"quiet effects, an effect", 1, 1, 1, 0.25f, "Effects", 0.25f},
      {"half master, half volume", 0.5f, 0.5f, 1, 1, "Music", 0.25f},
  };
  for (const auto& c : cases) {
    // All three are set in every round, so nothing carries over from the case before.
    AudioSystem::Get().SetVolume("Master", c.master);
    AudioSystem::Get().SetVolume("Music", c.music);
    AudioSystem::Get().SetVolume("Effects", c.effects);
    AudioSource& s = Source(tone, true, c.group, c.volume);
    double t0 = out.Rec().Seconds();
    s.Play();
    out.Listen(0.2);
    EXPECT_NEAR(out.Rec().Peak(t0 + 0.05, t0 + 0.2), reference * c.expected, reference * 0.03) << c.what;
    // The clip loops, so without this it would sound into the next case and raise its peak.
    s.Stop();
    out.Listen(0.05);
  }

  // A sounding clip follows a change of its group's volume and of its own (after the mixer's
  // short ramp that keeps a change from clicking).
  AudioSystem::Get().SetVolume("Master", 1);
  AudioSystem::Get().SetVolume("Effects", 1);
  AudioSource& s = Source(tone, true);
  s.Play();
  out.Listen(0.1);
  AudioSystem::Get().SetVolume("Effects", 0);
  double t0 = out.Rec().Seconds();
  out.Listen(0.1);
  EXPECT_LT(out.Rec().Peak(t0 + 0.06, t0 + 0.1), reference * 0.01);
  AudioSystem::Get().SetVolume("Effects", 1);
  // Source() sets the volume field before playing; here the change reaches a clip that is already
  // sounding. Effects is back at 1, so half the reference is expected.
  s.SetVolume(0.5f);
  t0 = out.Rec().Seconds();
  out.Listen(0.1);
  EXPECT_NEAR(out.Rec().Peak(t0 + 0.06, t0 + 0.1), reference * 0.5f, reference * 0.03);
}

TEST_F(AudioSourceTest, WithoutADeviceTheClockSaysWhetherAClipIsSounding) {
  // From here on tw.Seconds() moves time forward, as there is no recording to listen to.
  AudioSystem::Get().Close();
  struct Case {
    float pitch;
    bool loop;
    float silentAfter;  // seconds; 0 for never
  };
  for (Case c : {Case{1, false, 0.4f}, Case{2, false, 0.2f}, Case{1, true, 0}}) {
    AudioSource& s = Source(tone, c.loop);
    s.Play(c.pitch);
    EXPECT_TRUE(s.IsPlaying());
    // Checks fall 0.05 s either side of the expected end: pitch 2 must still play at 0.15 s and be
    // done at 0.25 s. A loop has no end, so it is checked around 2 s, five clip lengths in.
    float until = c.silentAfter > 0 ? c.silentAfter : 2.0f;
    tw.Seconds(until - 0.05f);
    EXPECT_TRUE(s.IsPlaying()) << "pitch " << c.pitch << " loop " << c.loop;
    tw.Seconds(0.1f);
    EXPECT_EQ(s.IsPlaying(), c.silentAfter == 0) << "pitch " << c.pitch << " loop " << c.loop;
    s.Stop();
    EXPECT_FALSE(s.IsPlaying());
  }
}

TEST_F(AudioSourceTest, SilentCasesNeverFailTheirCaller) {
  // No clip, a clip file that is not audio, an inactive entity, a device that goes mid-sound.
  AudioSource& none = Source("");
  none.Play();
  EXPECT_FALSE(none.IsPlaying());

  test::WriteFile(dir.File("bad.wav"), "RIFF....WAVEjunk");
  AudioSource& bad = Source(dir.File("bad.wav"));
  bad.Play();
  out.Listen(0.2);
  EXPECT_EQ(out.Rec().Peak(0, 0.2), 0.0f);

  AudioSource& s = Source(tone, true);
  s.GetEntity().SetActive(false);
  s.Play();
  EXPECT_FALSE(s.IsPlaying()) << "an inactive source does not play";
  s.GetEntity().SetActive(true);
  s.Play();
  out.Listen(0.1);
  s.GetEntity().SetActive(false);
  EXPECT_FALSE(s.IsPlaying()) << "deactivating the entity stops its sound";
  // Taken after the deactivation, so the sound heard before it is not counted; the check then
  // allows 0.01 s for the cut.
  double t0 = out.Rec().Seconds();
  out.Listen(0.1);
  EXPECT_EQ(out.Rec().Peak(t0 + 0.01, t0 + 0.1), 0.0f);

  s.GetEntity().SetActive(true);
  s.Play();
  AudioSystem::Get().Close();
  EXPECT_TRUE(s.IsPlaying()) << "the clock takes over: a looping clip sounds on";
  // This device has its own recording starting at zero, so the window below needs no offset.
  test::Loopback again;
  s.Play();
  again.Listen(0.2);
  EXPECT_GT(again.Rec().Peak(0.05, 0.2), 0.1f) << "a new device gives the source a new voice";
}

}  // namespace
}  // namespace uc
