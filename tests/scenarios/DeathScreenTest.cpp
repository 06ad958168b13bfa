// The death screen as a player on a phone meets it, in a stage and in both boss arenas: nothing
// of the next run shows behind "You died", and the on-screen pad and buttons are gone.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/Log.h"
#include "engine/ui/UIText.h"
#include "player/PlayerStats.h"
#include "player/UIManager.h"
#include "run/GameManager.h"

namespace uc {
namespace {

TEST(DeathScreenTest, ShowsNoFiguresOfTheNextRunAndNoTouchControls) {
  LogCapture quiet;
  for (int scene : {2, 3, 4}) {
    SCOPED_TRACE(testing::Message() << "scene " << scene);
    test::TempDir data;
    test::TestWorld tw(11, data.Path());
    tw.LoadScene(scene);
    PointerRouter& pointers = tw.engine().Pointers();
    pointers.Overlay().SetTouchScreen(true);
    auto frame = [&] {
      pointers.BeginFrame(&tw.world(), 600, 270, tw.engine().Input());
      tw.Frames(1);
    };
    PlayerStats* stats = nullptr;
    for (int i = 0; i < 60 * 3 && !(stats && stats->GetEntity().ActiveInHierarchy()); ++i) {
      frame();
      stats = tw.world().FindByType<PlayerStats>();
    }
    ASSERT_TRUE(stats && stats->GetEntity().ActiveInHierarchy());
    UIManager* hud = tw.world().FindByType<UIManager>();
    GameManager* gm = tw.world().FindByType<GameManager>();
    ASSERT_TRUE(hud && gm);
    frame();
    ASSERT_TRUE(pointers.Overlay().Shown()) << "the touch controls show while the player plays";

    stats->bombAmmout = 2;
    stats->health = 0;
    for (int i = 0; i < 30; ++i) frame();
    ASSERT_TRUE(gm->deathScreen->ActiveSelf());
    EXPECT_FALSE(pointers.Overlay().Shown()) << "the touch controls are drawn over the death screen";
    // What the HUD shows, if it shows anything, is what the player died with.
    if (hud->GetEntity().ActiveInHierarchy()) {
      EXPECT_EQ(hud->healthText->text, "0");
      EXPECT_EQ(hud->bombDisplay->text, "2");
    }
    EXPECT_EQ(stats->health, stats->maxHealth) << "the next run starts at full health";
  }
}

}  // namespace
}  // namespace uc
