#pragma once
// What a player feels when health or armour drops, whatever took it (a blow, a burn, poison): the
// player's sprite flashes and the health bar pulses; under a quarter of the maximum the bar
// turns red and beats with a soft heartbeat.
#include "engine/Behaviour.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"
#include "player/PlayerStats.h"

namespace uc {

class HurtFeedback : public Behaviour {
 public:
  EntityRef player;
  /// The health bar's box (it swells) and its fill (it flashes, and turns red when low).
  Ref<UIRect> healthBar;
  Ref<UIImage> healthFill;
  /// The health figure: it takes `lowColor` while health is low.
  Ref<UIText> healthText;
  Color flashColor{1, 0.45f, 0.4f, 1};
  /// Seconds the sprite flashes after a loss, and the shortest time between two flashes (a
  /// burn takes health every step; it flashes in beats, not in a blur).
  float flashTime = 0.3f;
  float flashGap = 0.6f;
  /// Logical pixels the bar swells by at a loss.
  float pulseGrow = 3;
  float lowFraction = 0.25f;
  Color lowColor{0.91f, 0.35f, 0.35f, 1};
  /// How dark the bar gets between two beats while health is low (1: it does not beat).
  float beatDim = 0.55f;
  /// Seconds between two heartbeats while health is low.
  float beatInterval = 1.1f;

 private:
  Ref<PlayerStats> stats;
  Ref<SpriteRenderer> look;
  float lastHealth = -1;
  float lastArmor = 0;
  float flashLeft = 0;
  float sinceFlash = 1000;
  float beatLeft = 0;
  Vec2 barSize;
  Vec2 barOffset;
  Color fillColor;
  Color textColor;
  Color lookColor;
  bool started = false;

 public:
  /// True while the sprite is flashing.
  bool Flashing() const { return flashLeft > 0; }
  /// True while health is low enough for the warning.
  bool Low() const;

  void OnFrame(float dt) override;

 private:
  void Begin();
  void Pulse(float dt);
  void Warn(float dt);

 public:
  static constexpr auto fields = std::tuple{
      Field("player", &HurtFeedback::player),           Field("healthBar", &HurtFeedback::healthBar),
      Field("healthFill", &HurtFeedback::healthFill),   Field("healthText", &HurtFeedback::healthText),
      Field("flashColor", &HurtFeedback::flashColor),   Field("flashTime", &HurtFeedback::flashTime),
      Field("flashGap", &HurtFeedback::flashGap),       Field("pulseGrow", &HurtFeedback::pulseGrow),
      Field("lowFraction", &HurtFeedback::lowFraction), Field("lowColor", &HurtFeedback::lowColor),
      Field("beatDim", &HurtFeedback::beatDim),         Field("beatInterval", &HurtFeedback::beatInterval),
      Field("lastHealth", &HurtFeedback::lastHealth),   Field("lastArmor", &HurtFeedback::lastArmor),
      Field("flashLeft", &HurtFeedback::flashLeft),     Field("beatLeft", &HurtFeedback::beatLeft)};
};

}  // namespace uc
