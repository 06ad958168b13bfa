/*
 * Gathers references to the player's behaviours and to the on-screen controls, so that one
 * behaviour can carry values from the first group to the second. Figures that change during play
 * are followed by OnFrame, while the weapon and bow panels wait for a call to UpDateWUI or
 * UpDateBUI. Such a call may arrive ahead of OnStart, which is why the lookup of the player's
 * behaviours has a method of its own, FindPlayer. The two tuples at the end pair names with the
 * members and with the callable refreshes.
 */
#pragma once
// The stage's heads-up display: copies the player's figures into the display's controls every
// frame and refreshes the equipment panels when told to.
#include "engine/Behaviour.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UIText.h"
#include "player/Inventory.h"
#include "player/PlayerAttack.h"
#include "player/PlayerStats.h"
#include "player/ProgressBar.h"

namespace uc {

// Only named in a Ref below, so this declaration is enough here; code that calls through the
// reference needs run/GameManager.h.
class GameManager;

class UIManager : public Behaviour {
 private:
  Ref<PlayerStats> playStat;
  Ref<PlayerAttack> playAttack;
  Ref<Inventory> invent;
  Ref<GameManager> manager;

 public:
  EntityRef player;
  Ref<UIText> healthText;
  Ref<UIText> bombText;
  Ref<UIText> bounceText;
  Ref<UIText> coinText;
  Ref<UISlider> healthSlider;

 private:
  // An int, while PlayerData holds health as a float: a figure of 7.9 assigned here becomes 7.
  int health = 0;

 public:
  Ref<UISlider> iArmorSlider;
  EntityRef iArmorUI;
  EntityRef gArmorUI;
  Ref<UISlider> gArmorSlider;
  Ref<ProgressBar> progressPoison;
  Ref<ProgressBar> progressFire;
  Ref<ProgressBar> ironShield;
  Ref<ProgressBar> goldShield;
  Ref<ProgressBar> bounceDisplay;
  Ref<UIText> bombDisplay;
  Ref<UIText> currentLevel;
  Ref<UIImage> weaponIcon;
  Ref<UIText> weaponName;
  Ref<UIText> weaponDmg;
  Ref<UIText> weaponSpeed;
  Ref<UIImage> bowIcon;
  Ref<UIText> bowName;
  Ref<UIText> bowDmg;
  Ref<UIText> bowSpeed;

  /// The stage number, written as a float (the vitals pass difficulty × 2).
  void UpdateLevel(float lvl);
  /// Refresh the weapon panel (after an equip, and at the player's start).
  void UpDateWUI();
  /// Refresh the bow panel.
  void UpDateBUI();

  void OnCreate() override;
  // UpDateWUI and UpDateBUI may already have run by now, so they must not depend on anything
  // prepared only here.
  void OnStart() override;
  void OnFrame(float dt) override;

 private:
  // The player's behaviours, found on first need: the player's own start-up may call the
  // refresh operations before this display has started.
  bool FindPlayer();
  // Static, so it sees no member of the display: the bar, its state and both times must come from
  // the caller.
  static void ShowEnchantment(ProgressBar* bar, bool active, float time, float maxTime);
  void FollowThePadButton();
  /// Where the designer put the pad's cool-down.
  Vec2 bounceOffset;

 public:
  // Stands after the data members because an in-class constexpr initialiser can name only what is
  // declared above it. A new member needs its own entry to be listed by name; bounceOffset has
  // none.
  static constexpr auto fields = std::tuple{Field("playStat", &UIManager::playStat),
                                            Field("playAttack", &UIManager::playAttack),
                                            Field("invent", &UIManager::invent),
                                            Field("manager", &UIManager::manager),
                                            Field("player", &UIManager::player),
                                            Field("healthText", &UIManager::healthText),
                                            Field("bombText", &UIManager::bombText),
                                            Field("bounceText", &UIManager::bounceText),
                                            Field("coinText", &UIManager::coinText),
                                            Field("healthSlider", &UIManager::healthSlider),
                                            Field("health", &UIManager::health),
                                            Field("iArmorSlider", &UIManager::iArmorSlider),
                                            Field("iArmorUI", &UIManager::iArmorUI),
                                            Field("gArmorUI", &UIManager::gArmorUI),
                                            Field("gArmorSlider", &UIManager::gArmorSlider),
                                            Field("progressPoison", &UIManager::progressPoison),
                                            Field("progressFire", &UIManager::progressFire),
                                            Field("ironShield", &UIManager::ironShield),
                                            Field("goldShield", &UIManager::goldShield),
                                            Field("bounceDisplay", &UIManager::bounceDisplay),
                                            Field("bombDisplay", &UIManager::bombDisplay),
                                            Field("currentLevel", &UIManager::currentLevel),
                                            Field("weaponIcon", &UIManager::weaponIcon),
                                            Field("weaponName", &UIManager::weaponName),
                                            Field("weaponDmg", &UIManager::weaponDmg),
                                            Field("weaponSpeed", &UIManager::weaponSpeed),
                                            Field("bowIcon", &UIManager::bowIcon),
                                            Field("bowName", &UIManager::bowName),
                                            Field("bowDmg", &UIManager::bowDmg),
                                            Field("bowSpeed", &UIManager::bowSpeed)};
  // Both listed refreshes take no argument. UpdateLevel needs a float and has no entry, so it is
  // reached by a direct call.
  static constexpr auto operations =
      std::tuple{Op("UpDateWUI", &UIManager::UpDateWUI), Op("UpDateBUI", &UIManager::UpDateBUI)};
};

}  // namespace uc
