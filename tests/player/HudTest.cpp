// The heads-up display: the bars' fill and the figures the display copies from the player.
#include <gtest/gtest.h>

#include "PlayerFixture.h"
#include "engine/ui/NumberFormat.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UIText.h"
#include "menus/AudioManager.h"
#include "player/HurtFeedback.h"
#include "player/PlayerAttack.h"
#include "player/ProgressBar.h"
#include "player/UIManager.h"

namespace uc::test {
namespace {

// Each row goes into the same bar, one frame runs, and the fill is read from its image, so nothing
// of an earlier row may stick. 15 of 10 would be 1.5 and is held at 1; -3 of 10 is held at 0.
TEST(ProgressBar, FillFollowsCurrentOverMaximumAndNeverLeavesTheBar) {
  struct Case {
    float current, maximum, fill;
  } cases[] = {
      {5, 10, 0.5f},
      {15, 10, 1},
      {0, 10, 0},
      {-3, 10, 0},
      // No positive maximum yet: empty, not full (5 / 0) or undrawn (0 / 0).
      {5, 0, 0},
      {0, 0, 0},
      {5, -10, 0},
  };
  TestWorld tw;
  Entity& e = tw.Create("Bar");
  auto* mask = e.AddComponent<UIImage>();
  auto* bar = e.AddComponent<ProgressBar>();
  // The bar writes to the same image the test keeps in mask, which is why reading mask afterwards
  // shows the bar's work.
  bar->mask = e.GetComponent<UIImage>();
  for (const Case& c : cases) {
    bar->current = c.current;
    bar->maximum = c.maximum;
    tw.Frames(1);
    EXPECT_FLOAT_EQ(mask->FillAmount(), c.fill) << c.current << " of " << c.maximum;
  }
}

// The shipped display template watching a player from the shipped template.
struct HudFixture : PlayerFixture {
  // The player has to exist before the display, because both display components are then handed
  // its handle.
  HudFixture() {
    Floor(-4, 4, -1);
    Player(0, 0);
    hud = &tw.Spawn({{"base", "template:player/hud"}});
    ui = hud->GetComponent<UIManager>();
    ui->player = player->Handle();
    hurt = hud->GetComponent<HurtFeedback>();
    // HurtFeedback keeps a player reference of its own; setting the one in UIManager does not
    // reach it.
    hurt->player = player->Handle();
    stats = player->GetComponent<PlayerStats>();
  }
  // The path must name an entity below the hud that carries a UIText, since the result is used
  // without a null check.
  std::string Text(const char* path) { return hud->Find(path)->GetComponent<UIText>()->text; }
  // Reads the entity's own active flag, so a hidden parent does not make this false.
  bool Shown(const char* path) { return hud->Find(path)->ActiveSelf(); }
  template <class T>
  T* At(const char* path) {
    return hud->Find(path)->GetComponent<T>();
  }
  Entity* hud = nullptr;
  UIManager* ui = nullptr;
  HurtFeedback* hurt = nullptr;
  PlayerStats* stats = nullptr;
};

// Text and bar treat the same health differently. 99.7 reads "99" where rounding would give "100",
// and -0.5 reads "0" with no minus sign. 150 of 140 still reads "150", while the bar stops at its
// maximum of 140.
TEST(UIManager, HealthIsCutTowardZeroAndTheBarTakesTheMaximum) {
  HudFixture f;
  struct Case {
    float health, maxHealth;
    const char* text;
  } cases[] = {{99.7f, 100, "99"}, {-0.5f, 100, "0"}, {150, 140, "150"}, {12, 200, "12"}};
  for (const Case& c : cases) {
    f.stats->health = c.health;
    f.stats->maxHealth = c.maxHealth;
    f.FrameWithoutStep();
    EXPECT_EQ(f.Text("Vitals/HealthText"), c.text);
    auto* bar = f.At<UISlider>("Vitals/HealthBar");
    EXPECT_FLOAT_EQ(bar->MaxValue(), c.maxHealth);
    EXPECT_FLOAT_EQ(bar->Value(), std::clamp(c.health, 0.0f, c.maxHealth));
  }
}

// The rows pin the scales. Iron armour fills by hundredths (40 gives 0.4), gold over 200 (150
// gives 0.75). The iron shield bar takes the shield as it is, the gold one half of it (150 gives
// 75). Exactly 100 still counts as iron, and zero hides both bars.
TEST(UIManager, ArmourAndShieldPickTheirBar) {
  HudFixture f;
  struct Case {
    float armor, shield;
    bool iron, gold;
    float armourValue;  // of the shown armour bar
    bool ironShield, goldShield;
    float shieldCurrent;  // of the shown shield bar
  } cases[] = {
      {100, 50, true, false, 1, true, false, 50},
      {150, 150, false, true, 0.75f, false, true, 75},
      {0, 0, false, false, 0, false, false, 0},
      {40, 100, true, false, 0.4f, true, false, 100},
  };
  for (const Case& c : cases) {
    f.stats->armor = c.armor;
    f.stats->shield = c.shield;
    f.FrameWithoutStep();
    // Without the trace a failure in the loop would not say which row it came from.
    SCOPED_TRACE(testing::Message() << "armour " << c.armor << ", shield " << c.shield);
    EXPECT_EQ(f.Shown("Vitals/IronArmour"), c.iron);
    EXPECT_EQ(f.Shown("Vitals/GoldArmour"), c.gold);
    // Only a bar that is shown has its value checked; in the row of zeros both are hidden and
    // armourValue is not used.
    if (c.iron) {
      EXPECT_FLOAT_EQ(f.At<UISlider>("Vitals/IronArmour")->Value(), c.armourValue);
    }
    if (c.gold) {
      EXPECT_FLOAT_EQ(f.At<UISlider>("Vitals/GoldArmour")->Value(), c.armourValue);
    }
    EXPECT_EQ(f.Shown("Vitals/IronShield"), c.ironShield);
    EXPECT_EQ(f.Shown("Vitals/GoldShield"), c.goldShield);
    if (c.ironShield) {
      EXPECT_FLOAT_EQ(f.At<ProgressBar>("Vitals/IronShield")->current, c.shieldCurrent);
    }
    if (c.goldShield) {
      EXPECT_FLOAT_EQ(f.At<ProgressBar>("Vitals/GoldShield")->current, c.shieldCurrent);
    }
  }
}

TEST(UIManager, CarriedFiguresAndTheStageNumber) {
  HudFixture f;
  f.stats->bombAmmout = 3;
  f.stats->coinAmmout = 1250;
  // The stage number is pushed in by this call, while bombs and coins are picked up from the stats
  // during the frame. The float 3 has to print as "3", without decimals.
  f.ui->UpdateLevel(1.5f * 2);
  f.FrameWithoutStep();
  EXPECT_EQ(f.Text("Figures/Bombs/Value"), "3");
  EXPECT_EQ(f.Text("Figures/Coins/Value"), "1250");
  EXPECT_EQ(f.Text("Figures/Stage/Value"), "3");
}

TEST(UIManager, BounceBarKeepsTheLastCoolDownFigures) {
  HudFixture f;
  f.stats->starttimeBtwBounce = 2;
  f.stats->timeBtwBounce = 1.5f;
  f.FrameWithoutStep();
  auto* bar = f.At<ProgressBar>("BounceCooldown");
  EXPECT_FLOAT_EQ(bar->maximum, 2);
  EXPECT_FLOAT_EQ(bar->current, 1.5f);
  // A small positive rest is shown first, so that the frame at zero has a last figure to keep.
  f.stats->timeBtwBounce = 0.01f;
  f.FrameWithoutStep();
  f.stats->timeBtwBounce = 0;
  f.FrameWithoutStep();
  // Run out: nearly empty, not refilled.
  EXPECT_FLOAT_EQ(bar->current, 0.01f);
  // The kept 0.01 over the maximum of 2 gives 0.005.
  EXPECT_NEAR(f.At<UIImage>("BounceCooldown")->FillAmount(), 0.005f, 1e-4f);
}

TEST(UIManager, EnchantmentBarsShowOnlyWhileTheEnchantmentLasts) {
  HudFixture f;
  auto* attack = f.player->GetComponent<PlayerAttack>();
  // This frame comes before the fields are set, so that the start of the attacks cannot wipe the
  // values below.
  f.FrameWithoutStep();  // the attacks start with no enchantment
  attack->fireDmg = true;
  // 3 left of 12 is the quarter fill expected below.
  attack->fireDmgTime = 3;
  attack->fireDmgMaxTime = 12;
  attack->poisonDmg = false;
  f.FrameWithoutStep();
  EXPECT_TRUE(f.Shown("Vitals/FireBar"));
  EXPECT_FALSE(f.Shown("Vitals/PoisonBar"));
  EXPECT_FLOAT_EQ(f.At<ProgressBar>("Vitals/FireBar")->maximum, 12);
  EXPECT_FLOAT_EQ(f.At<UIImage>("Vitals/FireBar/Fill")->FillAmount(), 0.25f);
  // Fire ends and poison begins between the same two frames, so one frame has to hide one bar and
  // show the other.
  attack->fireDmg = false;
  attack->poisonDmg = true;
  attack->poisonDmgTime = 5;
  attack->poisonDmgMaxTime = 5;
  f.FrameWithoutStep();
  EXPECT_FALSE(f.Shown("Vitals/FireBar"));
  EXPECT_TRUE(f.Shown("Vitals/PoisonBar"));
  EXPECT_FLOAT_EQ(f.At<ProgressBar>("Vitals/PoisonBar")->current, 5);
}

TEST(UIManager, EquipmentPanelsShowWhatThePlayerWears) {
  HudFixture f;
  // The panels read the equipment as worn: name, damage, the weapon's speed and the bow's delay,
  // and the picture the player's hands show.
  f.ui->UpDateWUI();
  // No frame runs in this test: the two calls alone have to fill the panels.
  f.ui->UpDateBUI();
  auto* inv = f.player->GetComponent<Inventory>();
  // An assert rather than an expect, because the lines below dereference both items.
  ASSERT_TRUE(inv->weapon && inv->bow) << "the template wears a weapon and a bow";
  EXPECT_EQ(f.Text("Weapon/Name"), inv->weapon->name);
  EXPECT_EQ(f.Text("Weapon/Damage"), FormatNumber(inv->weapon->damage));
  EXPECT_EQ(f.Text("Weapon/Speed"), FormatNumber(inv->weapon->speed));
  EXPECT_EQ(f.At<UIImage>("Weapon/Icon")->sprite, inv->weaponSprite->sprite);
  EXPECT_EQ(f.Text("Bow/Name"), inv->bow->name);
  EXPECT_EQ(f.Text("Bow/Damage"), FormatNumber(inv->bow->damage));
  EXPECT_EQ(f.Text("Bow/Speed"), FormatNumber(inv->bow->attackDelay));
  EXPECT_EQ(f.At<UIImage>("Bow/Icon")->sprite, inv->bowSprite->sprite);
}

TEST(HurtFeedback, ALossFlashesTheSpriteAndSwellsTheBarThenBothSettle) {
  HudFixture f;
  // A loss is a drop from an earlier figure, so one frame runs at the starting health before the
  // blow.
  f.FrameWithoutStep();
  auto* look = f.player->GetComponent<SpriteRenderer>();
  auto* bar = f.At<UIRect>("Vitals/HealthBar");
  const Color base = look->color;
  const Vec2 size = bar->size;
  f.stats->health = 90;
  f.tw.Frames(1, 0.02f);
  EXPECT_TRUE(f.hurt->Flashing());
  EXPECT_GT(bar->size.x, size.x);
  bool flashed = false;
  // Twenty frames of 0.02 make 0.4 s, by which time the flash must be over. The colour is sampled
  // before each frame and a single differing sample is enough, so it need not differ throughout.
  for (int i = 0; i < 20; ++i) {
    flashed = flashed || !(look->color == base);
    f.tw.Frames(1, 0.02f);
  }
  EXPECT_TRUE(flashed) << "the sprite changed colour during the flash";
  EXPECT_FALSE(f.hurt->Flashing());
  // The colour must come back exactly; a small error left by each flash would add up over many
  // blows.
  EXPECT_EQ(look->color, base);
  EXPECT_EQ(bar->size, size);

  // Health coming back (a potion, the reset after a death) is no loss.
  f.stats->health = 100;
  f.tw.Frames(1, 0.02f);
  EXPECT_FALSE(f.hurt->Flashing());
}

TEST(HurtFeedback, ABlowOnTheArmourFlashesAndEveryFlashLastsThroughTheGraceAfterIt) {
  struct Case {
    const char* name;
    float armorLost, healthLost, grace;
  };
  const Case cases[] = {{"armour takes the blow", 10, 0, 0.3f},
                        {"health takes it, a longer grace", 0, 14, 0.5f},
                        {"a burn's tick: no grace", 0, 0.1f, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HudFixture f;
    // The armour is set and shown for one frame first, so that the drop from 50 to 40 is seen as a
    // loss and not as the starting figure.
    f.stats->armor = 50;
    f.FrameWithoutStep();
    f.stats->armor -= c.armorLost;
    f.stats->health -= c.healthLost;
    f.stats->immuneTime = c.grace;
    float flashed = 0;
    // The first pass is let in unconditionally because the flash only starts during a frame. The
    // limit of 60 frames turns a flash that never ends into a failure instead of a hang.
    for (int i = 0; i < 60 && (i == 0 || f.hurt->Flashing()); ++i) {
      f.tw.Frames(1);
      if (f.hurt->Flashing()) flashed += 1.0f / 60;
    }
    // The longer of grace and flashTime decides: the burn's tick with grace 0 still gets the whole
    // flashTime. The margin of 0.04 s is a little over two frames of 1/60.
    EXPECT_GE(flashed, std::max(c.grace, f.hurt->flashTime) - 0.04f);
    EXPECT_LE(flashed, std::max(c.grace, f.hurt->flashTime) + 0.04f);
  }
}

TEST(HurtFeedback, ABurnFlashesInBeatsNotEveryStep) {
  HudFixture f;
  f.FrameWithoutStep();
  int starts = 0;
  bool was = false;
  for (int i = 0; i < 150; ++i) {  // 3 s of a burn taking health every frame
    f.stats->health -= 0.1f;
    f.tw.Frames(1, 0.02f);
    // Only the change from not flashing to flashing counts. If every loss prolonged the flash, it
    // would never end and the count would stay at 1.
    if (f.hurt->Flashing() && !was) ++starts;
    was = f.hurt->Flashing();
  }
  // Four to six starts in 3 s mean one about every 0.5 to 0.75 s.
  EXPECT_GE(starts, 4);
  EXPECT_LE(starts, 6);
}

TEST(HurtFeedback, UnderAQuarterTheFigureTurnsRedAndTheHeartBeats) {
  HudFixture f;
  f.FrameWithoutStep();
  auto* text = f.At<UIText>("Vitals/HealthText");
  const Color normal = text->color;
  auto heartbeat = [&] {
    for (const Sound& s : f.tw.world().FindByType<AudioManager>()->sounds)
      if (s.name == "Heartbeat") return s.source->IsPlaying();
    // A missing cue is reported as a failure, so it cannot pass for a heartbeat that is merely
    // silent.
    ADD_FAILURE() << "no Heartbeat cue";
    return false;
  };
  // With a maximum of 120 the limit is 30, so 29 tells a quarter of the maximum from a fixed limit
  // of 25.
  f.stats->maxHealth = 120;
  f.stats->health = 29;  // under 30, a quarter of 120
  f.tw.Frames(1, 0.02f);
  EXPECT_TRUE(f.hurt->Low());
  EXPECT_EQ(text->color, f.hurt->lowColor);
  EXPECT_TRUE(heartbeat());
  f.stats->health = 31;
  f.tw.Frames(1, 0.02f);
  EXPECT_FALSE(f.hurt->Low());
  EXPECT_EQ(text->color, normal);
}

}  // namespace
}  // namespace uc::test
