// The pause menu reaches the settings panel; its changes apply while the clock stands, and
// resuming closes it with the pause menu.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/audio/AudioSystem.h"
#include "menus/SettingsPanel.h"
#include "run/GameManager.h"

namespace uc {
namespace {

TEST(PauseSettingsTest, ThePauseMenuOpensTheSettingsAndResumingClosesThem) {
  test::TempDir dir;
  test::TestWorld tw(7, dir.Path());
  tw.LoadScene(2);
  tw.Seconds(1);
  auto* gm = tw.world().FindByType<GameManager>();
  gm->Pause();
  tw.Frames(1);
  auto* panel = tw.world().FindByType<SettingsPanel>();
  ASSERT_NE(panel, nullptr) << "the pause menu carries the panel";
  panel->Open();
  panel->effectsSlider->SetValue(0.5f);
  tw.Frames(1);
  EXPECT_FLOAT_EQ(AudioSystem::Get().Volume("Effects"), 0.5f) << "also while the clock stands";
  EXPECT_FALSE(tw.world().FindByPath("GameManager/PauseMenu/Resume")->ActiveSelf());
  tw.Tap("Escape");
  EXPECT_FALSE(tw.world().FindByPath("GameManager/PauseMenu")->ActiveSelf());
  gm->Pause();
  tw.Frames(1);
  EXPECT_FALSE(tw.world().FindByPath("GameManager/PauseMenu/Settings/Window")->ActiveSelf())
      << "the panel closed with the pause menu";
  EXPECT_TRUE(tw.world().FindByPath("GameManager/PauseMenu/Resume")->ActiveSelf());
  AudioSystem::Get().SetVolume("Effects", 1);
}

}  // namespace
}  // namespace uc
