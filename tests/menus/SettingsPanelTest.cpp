// The settings panel of the menu and of the pause menu: each change is stored, handed to the
// engine at once and found again after a restart; damaged stored values read within range.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "TestWorld.h"
#include "engine/audio/AudioSystem.h"
#include "engine/ui/PointerRouter.h"
#include "menus/PlayerSettings.h"
#include "menus/SettingsPanel.h"

namespace uc {
namespace {

// The volume groups belong to the process: every test leaves them as it found them.
struct SettingsPanelTest : ::testing::Test {
  // GoogleTest calls this even when a failed ASSERT has ended the test body early, so a failure in
  // one test does not leak its volumes into the next.
  void TearDown() override {
    AudioSystem::Get().SetVolume("Music", 1);
    AudioSystem::Get().SetVolume("Effects", 1);
  }
  // Searches the layout as it stands at the moment of the call. The result refers to an element of
  // that layout, so the tests read one field at once and ask again after every change instead of
  // keeping it. An unknown name throws, which GoogleTest reports as a failure of the test.
  static const TouchButton& Control(Engine& e, const std::string& name) {
    for (const auto& c : e.Pointers().Overlay().Layout().controls)
      if (c.name == name) return c;
    throw std::runtime_error("no control " + name);
  }
};

TEST_F(SettingsPanelTest, ChangesAreStoredAppliedAtOnceAndKeptAcrossARestart) {
  test::TempDir dir;
  // Kept outside the block because the size before any change is the yardstick for both worlds.
  float jumpRadius = 0;
  {
    // The block ends this world before the second one opens the same folder. The folder is
    // declared first, so it outlives both.
    test::TestWorld tw(1, dir.Path());
    tw.LoadScene(1);
    tw.Frames(1);
    // Taken before a slider moves: the later checks compare against 1.5 times this value and so do
    // not depend on the radius the layout file happens to give.
    jumpRadius = Control(tw.engine(), "Jump").radius;
    auto* panel = tw.world().FindByType<SettingsPanel>();
    ASSERT_NE(panel, nullptr);
    panel->Open();
    tw.Frames(1);
    EXPECT_FALSE(tw.world().FindByPath("Menu/Buttons")->ActiveInHierarchy()) << "the menu's buttons make way";
    // The sliders as a finger leaves them.
    panel->musicSlider->SetValue(0.25f);
    panel->touchSizeSlider->SetValue(1.5f);
    panel->touchOpacitySlider->SetValue(0.9f);
    // Slider changes are given one frame to reach the engine. The toggles further down get none:
    // their effects and their texts are checked straight after the calls.
    tw.Frames(1);
    EXPECT_FLOAT_EQ(AudioSystem::Get().Volume("Music"), 0.25f);
    // The effects slider was not touched, so moving the music slider must leave the other group
    // alone.
    EXPECT_FLOAT_EQ(AudioSystem::Get().Volume("Effects"), 1);
    EXPECT_FLOAT_EQ(Control(tw.engine(), "Jump").radius, jumpRadius * 1.5f);
    EXPECT_FLOAT_EQ(tw.engine().Pointers().Opacity(), 0.9f);
    panel->ToggleLeftHanded();
    panel->ToggleStick();
    panel->TogglePicture();
    // An anchor x of 0 is the left edge and 1 the right edge. Mirroring is therefore not applied
    // to every control: the jump button changes sides and pause does not.
    EXPECT_EQ(Control(tw.engine(), "Jump").anchor.x, 0) << "the actions move to the left";
    EXPECT_EQ(Control(tw.engine(), "Pause").anchor.x, 1) << "pause keeps its corner";
    EXPECT_TRUE(tw.engine().Pointers().Overlay().Layout().floatingStick);
    EXPECT_TRUE(tw.engine().FillScreen());
    EXPECT_EQ(panel->leftHandedText->text, "On");
    EXPECT_EQ(panel->stickText->text, "Stick");
    EXPECT_EQ(panel->pictureText->text, "Fill screen");
    panel->Close();
    EXPECT_TRUE(tw.world().FindByPath("Menu/Buttons")->ActiveInHierarchy());
  }
  // The volume outlives the first world and would still be 0.25. Putting it back to 1 means that
  // the 0.25 expected below can only come from the stored settings.
  AudioSystem::Get().SetVolume("Music", 1);
  // A new start over the same data folder, as the executable starts.
  test::TestWorld again(1, dir.Path());
  // Applied before a scene is loaded, and checked before one too: the engine must take the
  // settings without a panel or a menu being there.
  PlayerSettings::Read(again.engine().Settings()).Apply(again.engine());
  EXPECT_FLOAT_EQ(AudioSystem::Get().Volume("Music"), 0.25f);
  EXPECT_EQ(Control(again.engine(), "Jump").anchor.x, 0);
  EXPECT_FLOAT_EQ(Control(again.engine(), "Jump").radius, jumpRadius * 1.5f);
  EXPECT_TRUE(again.engine().Pointers().Overlay().Layout().floatingStick);
  EXPECT_TRUE(again.engine().FillScreen());
  again.LoadScene(1);
  again.Frames(1);
  auto* panel = again.world().FindByType<SettingsPanel>();
  // No frame runs between opening and the checks, so Open itself has to bring the sliders and
  // texts up to the stored values.
  panel->Open();
  EXPECT_FLOAT_EQ(panel->musicSlider->Value(), 0.25f);
  EXPECT_FLOAT_EQ(panel->touchOpacitySlider->Value(), 0.9f);
  EXPECT_EQ(panel->leftHandedText->text, "On");
}

// The window reads the frame rate and the counter from the stored settings every frame.
TEST_F(SettingsPanelTest, TheFrameRateAndTheCounterAreStoredForTheWindowAndKept) {
  test::TempDir dir;
  {
    test::TestWorld tw(1, dir.Path());
    tw.LoadScene(1);
    tw.Frames(1);
    auto* panel = tw.world().FindByType<SettingsPanel>();
    panel->Open();
    EXPECT_EQ(panel->frameRateText->text, "Display's rate");
    EXPECT_EQ(panel->frameCounterText->text, "Off");
    // Starting from the display's rate, stored as 0, the presses give 30, 60, 0 and 30. The fourth
    // shows that the cycle wraps, and it leaves 30 behind for the restart to find.
    struct Step {
      float stored;
      const char* shown;
    } cycle[] = {{30, "30 a second"}, {60, "60 a second"}, {0, "Display's rate"}, {30, "30 a second"}};
    for (const Step& step : cycle) {
      panel->ToggleFrameRate();
      EXPECT_EQ(tw.engine().Settings().Get(PlayerSettings::kFrameCap), step.stored);
      EXPECT_EQ(panel->frameRateText->text, step.shown);
    }
    panel->ToggleFrameCounter();
    EXPECT_EQ(tw.engine().Settings().Get(PlayerSettings::kFrameCounter), 1);
    EXPECT_EQ(panel->frameCounterText->text, "Shown");
    // The window's key hides it while the panel is open: the panel follows.
    tw.engine().Settings().Set(PlayerSettings::kFrameCounter, 0);
    // The value was changed behind the panel's back, so the text can only catch up when a frame
    // lets the panel look at the settings again.
    tw.Frames(1);
    EXPECT_EQ(panel->frameCounterText->text, "Off");
    // Switched on again so that the restart has something to prove: a stored "off" would look the
    // same as nothing stored.
    panel->ToggleFrameCounter();
  }
  test::TestWorld again(1, dir.Path());
  again.LoadScene(1);
  again.Frames(1);
  auto* panel = again.world().FindByType<SettingsPanel>();
  panel->Open();
  EXPECT_EQ(panel->frameRateText->text, "30 a second");
  EXPECT_EQ(panel->frameCounterText->text, "Shown");
  StoredSettings odd;
  // 45 lies between the two caps and must not be rounded to either of them.
  odd.Set(PlayerSettings::kFrameCap, 45);
  EXPECT_EQ(PlayerSettings::Read(odd).frameCap, 0)
      << "only 30 and 60 are caps; anything else is the display's rate";
}

TEST_F(SettingsPanelTest, DamagedStoredSettingsReadWithinTheirRanges) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* key;
    float stored;
    // A pointer to member, so that one loop can check a different field in each row.
    float PlayerSettings::*field;
    float expected;
  };
  // Numbers out of range go to the nearest bound: 7 reads as 1 and -2 as 0. NaN has no nearest
  // bound and compares false with both, so a plain clamp would let it through; it needs its own
  // path to the default.
  const Case cases[] = {
      {PlayerSettings::kMusicVolume, 7, &PlayerSettings::musicVolume, 1},
      {PlayerSettings::kEffectsVolume, -2, &PlayerSettings::effectsVolume, 0},
      {PlayerSettings::kTouchSize, -1, &PlayerSettings::touchSize, PlayerSettings::kMinTouchSize},
      {PlayerSettings::kTouchSize, 40, &PlayerSettings::touchSize, PlayerSettings::kMaxTouchSize},
      {PlayerSettings::kTouchOpacity, 0, &PlayerSettings::touchOpacity, PlayerSettings::kMinTouchOpacity},
      {PlayerSettings::kMusicVolume, nan, &PlayerSettings::musicVolume, 1},  // unreadable: the default
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.key << " = " << c.stored);
    // A new store for each row, so that a value from an earlier row cannot influence this one.
    StoredSettings s;
    s.Set(c.key, c.stored);
    EXPECT_FLOAT_EQ(PlayerSettings::Read(s).*c.field, c.expected);
  }
  StoredSettings flags;
  // A flag is not simply "anything but zero": 9 reads as on, but -4 reads as off.
  flags.Set(PlayerSettings::kTouchLeftHanded, 9);
  flags.Set(PlayerSettings::kFillScreen, -4);
  flags.Set(PlayerSettings::kTouchStick, nan);
  PlayerSettings p = PlayerSettings::Read(flags);
  EXPECT_TRUE(p.leftHanded);
  EXPECT_FALSE(p.fillScreen);
  EXPECT_EQ(p.touchStick, 0);
  // Nothing stored: full volume, the controls as laid out, whole pixels, ads shown.
  PlayerSettings fresh = PlayerSettings::Read(StoredSettings());
  EXPECT_EQ(fresh.musicVolume, 1);
  // -1 means that no choice has been stored. It differs from the 0 that the unreadable value above
  // gives.
  EXPECT_EQ(fresh.touchStick, -1);
  EXPECT_FALSE(fresh.fillScreen);
  EXPECT_FALSE(fresh.noAds);
}

}  // namespace
}  // namespace uc
