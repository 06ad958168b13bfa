// The sound cue player heard through a loopback device: set-up in list order, play at a given
// pitch, restart, stop, exact names, first record wins; and the shipped cue lists.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "AudioProbe.h"
#include "TestWorld.h"
#include "engine/Log.h"
#include "menus/AudioManager.h"

namespace uc {
namespace {

// Plays cues through an AudioManager into a loopback recording and measures when sound starts and
// ends, its pitch and its peak. Most tests build a manager from a hand-made list, call Play or
// Stop, then call Listen to let the recording run. Recorded time adds up over successive Listen
// calls, so later measurements start from a time taken with Now(). The last two tests load shipped
// scenes and templates instead and compare cue names.
Sound Cue(const std::string& name, const std::string& path, float volume = 1, float pitch = 1,
          bool loop = false) {
  Sound s;
  s.name = name;
  s.clip = {name, path};
  s.volume = volume;
  s.pitch = pitch;
  s.loop = loop;
  return s;
}

struct AudioManagerTest : ::testing::Test {
  // Built inactive so the list is in place when the manager is created, as a scene load does.
  AudioManager& Manager(std::vector<Sound> sounds) {
    Entity& e = tw.Create("Audio");
    e.SetActive(false);
    auto* m = e.AddComponent<AudioManager>();
    m->sounds = std::move(sounds);
    // Set-up happens on activation, so records added to the list after this would have no source.
    e.SetActive(true);
    return *m;
  }
  double Now() { return out.Rec().Seconds(); }

  test::TestWorld tw;
  test::TempDir dir;
  test::Loopback out;
  // Declared after dir because members are initialised in declaration order. The 441 Hz and 1000
  // Hz tones are far enough apart for the measured pitch to tell which cue is sounding.
  std::string low = test::WriteTone(dir.File("low.wav"), 441, 0.4);
  std::string high = test::WriteTone(dir.File("high.wav"), 1000, 0.4);
};

TEST_F(AudioManagerTest, SetUpGivesEachRecordItsOwnSourceInListOrderAndPlaysNothing) {
  // The list includes an empty record and a repeated name: both still get a source, which keeps
  // source i matched to record i.
  AudioManager& m =
      Manager({Cue("Theme", low, 0.6f, 1, true), Cue("Jump", high, 0.8f, 1.5f), Sound{}, Cue("Jump", low)});
  auto sources = m.GetEntity().GetComponents<AudioSource>();
  ASSERT_EQ(sources.size(), 4u);
  for (size_t i = 0; i < sources.size(); ++i) {
    EXPECT_EQ(m.sounds[i].source.Get(), sources[i]) << i;
    EXPECT_EQ(sources[i]->clip, m.sounds[i].clip) << i;
    EXPECT_EQ(sources[i]->volume, m.sounds[i].volume) << i;
    EXPECT_EQ(sources[i]->pitch, m.sounds[i].pitch) << i;
    EXPECT_EQ(sources[i]->loop, m.sounds[i].loop) << i;
    EXPECT_FALSE(sources[i]->IsPlaying()) << i;
  }
  // Cue sets no group, so these values come from the manager's set-up.
  EXPECT_EQ(sources[0]->group, "Music");
  EXPECT_EQ(sources[1]->group, "Effects");
  EXPECT_EQ(m.sounds[2].volume, 0) << "a record left empty is empty";
  EXPECT_EQ(m.sounds[2].pitch, 0);
  EXPECT_FALSE(m.sounds[2].clip);
  out.Listen(0.5);
  EXPECT_EQ(out.Rec().Peak(0, 0.5), 0.0f);
}

TEST_F(AudioManagerTest, PlaySoundsTheCueAtTheGivenPitchNeverTheAuthoredOne) {
  // If the authored pitch were applied, pitch 1 would sound for about 0.13 s at 1323 Hz instead of
  // 0.4 s at 441 Hz.
  AudioManager& m = Manager({Cue("Beep", low, 1, /*authored pitch*/ 3)});
  // Pitch 1 comes round again after 0.5 to show that an earlier play's pitch does not carry over.
  for (float pitch : {1.0f, 2.0f, 0.5f, 1.0f}) {
    double t0 = Now();
    m.Play("Beep", pitch);
    EXPECT_EQ(m.sounds[0].source->pitch, pitch) << "the play's pitch stays on the source";
    // Long enough for the slowest case: 0.4 s at pitch 0.5 lasts 0.8 s.
    out.Listen(1.0);
    test::Span heard = test::Sounding(out.Rec(), t0);
    ASSERT_TRUE(heard.Heard()) << pitch;
    // Pitch scales length and frequency in opposite directions: at pitch 2 the tone lasts 0.2 s at
    // 882 Hz, at 0.5 it lasts 0.8 s at 220.5 Hz.
    EXPECT_NEAR(heard.Length(), 0.4 / pitch, 0.02) << "pitch " << pitch;
    EXPECT_NEAR(test::PitchHz(out.Rec(), heard.begin + 0.02, heard.end - 0.02), 441 * pitch,
                441 * pitch * 0.01)
        << "pitch " << pitch;
  }
}

TEST_F(AudioManagerTest, PlayingACueThatIsSoundingStartsItOverAtTheNewPitch) {
  AudioManager& m = Manager({Cue("Beep", low)});
  m.Play("Beep", 1);
  out.Listen(0.25);
  m.Play("Beep", 2);
  out.Listen(1.0);
  test::Span heard = test::Sounding(out.Rec());
  EXPECT_NEAR(heard.begin, 0, 0.01);
  // The restarted 0.4 s clip takes 0.2 s at pitch 2, so sound ends at 0.45 s. Merely speeding up
  // the remaining 0.15 s would end it at 0.325 s.
  EXPECT_NEAR(heard.end, 0.25 + 0.2, 0.02) << "a fresh clip at double speed after the first quarter second";
  EXPECT_NEAR(test::PitchHz(out.Rec(), 0.02, 0.23), 441, 5);
  EXPECT_NEAR(test::PitchHz(out.Rec(), 0.27, 0.43), 882, 9);
}

TEST_F(AudioManagerTest, StopSilencesOnlyThatCueAndStoppingASilentCueChangesNothing) {
  AudioManager& m =
      Manager({Cue("Theme", low, 1, 1, true), Cue("Battle Music", high, 1, 1, true), Cue("Jump", low)});
  m.Stop("Jump");  // never played
  m.Play("Theme", 1);
  m.Play("Battle Music", 1);
  out.Listen(0.3);
  m.Stop("Theme");
  // Stopping the same cue twice must leave the other music playing.
  m.Stop("Theme");
  EXPECT_FALSE(m.sounds[0].source->IsPlaying());
  EXPECT_TRUE(m.sounds[1].source->IsPlaying());
  // Measurements start a little after t0, so the moment of the stop itself is not judged.
  double t0 = Now();
  out.Listen(0.5);
  EXPECT_NEAR(test::PitchHz(out.Rec(), t0 + 0.05, t0 + 0.5), 1000, 10) << "only the other music is left";
  m.Stop("Battle Music");
  t0 = Now();
  out.Listen(0.3);
  EXPECT_EQ(out.Rec().Peak(t0 + 0.02, t0 + 0.3), 0.0f);
}

TEST_F(AudioManagerTest, NamesMatchExactlyAndUnknownNamesDoNothing) {
  AudioManager& m = Manager({Cue("Theme", low, 1, 1, true)});
  LogCapture log;
  // Near misses by case, by a space at either end and by a missing letter, then an empty name and
  // a cue that is absent from this list.
  for (const char* name : {"theme", "THEME", "Theme ", " Theme", "Them", "", "Battle Music"}) {
    m.Play(name, 1);
    EXPECT_FALSE(m.sounds[0].source->IsPlaying()) << "'" << name << "'";
  }
  out.Listen(0.3);
  EXPECT_EQ(out.Rec().Peak(0, 0.3), 0.0f);
  m.Play("Theme", 1);
  for (const char* name : {"theme", "THEME", "", "Nope"}) m.Stop(name);
  EXPECT_TRUE(m.sounds[0].source->IsPlaying()) << "a near miss does not stop the cue";
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(log.Lines().empty()) << "nothing is reported: " << log.Lines().front();

  AudioManager& empty = Manager({});
  empty.Play("Theme", 1);
  empty.Stop("Theme");
  EXPECT_TRUE(empty.GetEntity().GetComponents<AudioSource>().empty());
}

TEST_F(AudioManagerTest, OfTwoRecordsWithOneNameOnlyTheFirstIsEverPlayedOrStopped) {
  // Both records loop, so neither can fall silent by running out; their different tones show which
  // one is heard.
  AudioManager& m = Manager({Cue("Beep", low, 1, 1, true), Cue("Beep", high, 1, 1, true)});
  m.Play("Beep", 1);
  out.Listen(0.3);
  EXPECT_TRUE(m.sounds[0].source->IsPlaying());
  EXPECT_FALSE(m.sounds[1].source->IsPlaying());
  EXPECT_NEAR(test::PitchHz(out.Rec(), 0.02, 0.3), 441, 5);

  m.sounds[1].source->Play();  // the second record's source, started by hand
  m.Stop("Beep");
  EXPECT_FALSE(m.sounds[0].source->IsPlaying());
  EXPECT_TRUE(m.sounds[1].source->IsPlaying()) << "Stop finds the first record only";
  double t0 = Now();
  out.Listen(0.3);
  EXPECT_NEAR(test::PitchHz(out.Rec(), t0 + 0.05, t0 + 0.3), 1000, 10);
}

TEST_F(AudioManagerTest, ARecordWithoutAClipPlaysSilence) {
  Sound noClip = Cue("Quiet", "");
  // Cue always puts a name in the clip, so it is reset here to be wholly empty.
  noClip.clip = {};
  AudioManager& m = Manager({noClip, Cue("Beep", low)});
  m.Play("Quiet", 1);
  out.Listen(0.3);
  EXPECT_EQ(out.Rec().Peak(0, 0.3), 0.0f);
  m.Play("Beep", 1);
  out.Listen(0.3);
  // The window from 0.3 to 0.6 s is the second Listen: playing a record without a clip must not
  // keep later cues from sounding.
  EXPECT_GT(out.Rec().Peak(0.3, 0.6), 0.1f);
}

// ---- the shipped cue lists ----

// Every cue name the game's code plays or stops.
const std::vector<std::string> kCuesTheCodeUses = {
    "Theme", "Battle Music", "Happy Music",  "Fuse",       "Explosion",    "Boing",
    "Jump",  "Step",         "Sword",        "Fire Sword", "Poison Sword", "Bow",
    "Hurt",  "Equip",        "Equip Weapon", "Equip Bow",  "Coin Pick",    "Coin Drop",
    "Chest", "Door Open",    "Door Close",   "Impact",     "Spit"};

// Merges the names of all managers found. With no manager the set is empty, so each lookup fails
// as an ordinary expectation.
std::set<std::string> CueNamesOf(World& w) {
  std::set<std::string> names;
  for (AudioManager* m : w.FindAllByType<AudioManager>(true))
    for (const Sound& s : m->sounds) names.insert(s.name);
  return names;
}

TEST(ShippedCueListTest, EverySceneHasOneCuePlayerWithEveryCueTheCodeUses) {
  test::TestWorld tw;
  for (int i = 0; i < tw.engine().SceneCount(); ++i) {
    World& w = tw.LoadScene(i);
    EXPECT_EQ(w.FindAllByType<AudioManager>(true).size(), 1u) << tw.engine().SceneFile(i);
    std::set<std::string> names = CueNamesOf(w);
    for (const auto& cue : kCuesTheCodeUses)
      EXPECT_TRUE(names.count(cue)) << tw.engine().SceneFile(i) << ": " << cue;
    // These checks cover every record in the scene, including names that are not in
    // kCuesTheCodeUses.
    for (AudioManager* m : w.FindAllByType<AudioManager>(true))
      for (const Sound& s : m->sounds) {
        EXPECT_TRUE(s.clip) << s.name << " has no clip";
        EXPECT_GT(s.volume, 0) << s.name << " is silent";
        EXPECT_GT(s.pitch, 0) << s.name;
      }
  }
}

// Enemy and boss templates name their own hurt and death cues; the stage must hold them.
TEST(ShippedCueListTest, EveryHurtAndDieSoundOfATemplateIsACueOfTheStage) {
  test::TestWorld tw;
  // The names are copied into a set, so the template walk no longer needs the loaded world.
  std::set<std::string> stage = CueNamesOf(tw.LoadScene(2));
  namespace fs = std::filesystem;
  // A std::function because the lambda calls itself by name. It descends through objects and
  // arrays, so sound fields are found at any depth.
  std::function<void(const Json&, const std::string&)> walk = [&](const Json& j, const std::string& file) {
    if (j.is_object()) {
      for (auto it = j.begin(); it != j.end(); ++it) {
        if ((it.key() == "hurtSound" || it.key() == "dieSound") && it->is_string()) {
          EXPECT_TRUE(stage.count(it->get<std::string>()))
              << file << ": " << it.key() << " '" << it->get<std::string>() << "'";
        }
        // Matched values are walked too; a string or number is neither object nor array, so the
        // recursion ends there.
        walk(*it, file);
      }
    } else if (j.is_array()) {
      for (const auto& e : j) walk(e, file);
    }
  };
  for (const auto& f : fs::recursive_directory_iterator(std::string(UNDERCROFT_TEST_ASSETS) + "/templates")) {
    if (f.path().extension() != ".json") continue;
    std::ifstream in(f.path());
    walk(Json::parse(in), f.path().string());
  }
}

}  // namespace
}  // namespace uc
