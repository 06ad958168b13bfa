#pragma once
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/anim/Animator.h"
#include "engine/ui/UIText.h"

namespace uc {

/// The main menu: the coin bank, the upgrade shop (three upgrades of five levels each, bought
/// with banked coins), the start of a game (the tutorial the very first time) and quitting.
class MainMenu : public Behaviour {
 public:
  Ref<UIText> coinsText;
  int totalCoins = 0;
  Ref<UIText> bowText;
  int bowPrice = 0;
  EntityRef bowCoin;
  Ref<UIText> bowPurch;
  std::vector<EntityRef> bowFill;
  Ref<UIText> attackText;
  int attackPrice = 0;
  EntityRef attackCoin;
  Ref<UIText> attackPurch;
  std::vector<EntityRef> attackFill;
  Ref<UIText> healthText;
  std::vector<EntityRef> healthFill;
  int healthPrice = 0;
  EntityRef healthCoin;
  Ref<UIText> healthPurch;
  int healthLvl = 0;
  int attackLvl = 0;
  int bowLvl = 0;
  Ref<UIText> hLvlText;
  Ref<UIText> aLvlText;
  Ref<UIText> bLvlText;

 private:
  bool appear = false;

 public:
  Ref<Animator> upgradeMenu;

  void StartGame();
  void QuitGame();
  /// Opens or closes the upgrade panel.
  void Appear();
  void HealthUP();
  void BowUP();
  void AttackUP();
  void CheckHealthLvl();
  void CheckBowLvl();
  void CheckAttackLvl();

  void OnStart() override;
  void OnFrame(float dt) override;

 private:
  // One upgrade's fields, so the three purchases and refreshes share one body.
  struct Upgrade {
    const char* key;
    int& level;
    int& price;
    Ref<UIText>& priceText;
    EntityRef& coin;
    Ref<UIText>& purch;
    std::vector<EntityRef>& fill;
    Ref<UIText>& levelText;
    std::string& buyLabel;
  };
  Upgrade Health();
  Upgrade Bow();
  Upgrade Attack();
  void Buy(Upgrade u);
  void Check(Upgrade u);

  // The purchase controls' own labels, given back when a cleared upgrade is no longer "Max".
  std::string healthBuyLabel, bowBuyLabel, attackBuyLabel;

 public:  // the lists come last, once every member is declared
  static constexpr auto fields =
      std::tuple{Field("coinsText", &MainMenu::coinsText),     Field("totalCoins", &MainMenu::totalCoins),
                 Field("bowText", &MainMenu::bowText),         Field("bowPrice", &MainMenu::bowPrice),
                 Field("bowCoin", &MainMenu::bowCoin),         Field("bowPurch", &MainMenu::bowPurch),
                 Field("bowFill", &MainMenu::bowFill),         Field("attackText", &MainMenu::attackText),
                 Field("attackPrice", &MainMenu::attackPrice), Field("attackCoin", &MainMenu::attackCoin),
                 Field("attackPurch", &MainMenu::attackPurch), Field("attackFill", &MainMenu::attackFill),
                 Field("healthText", &MainMenu::healthText),   Field("healthFill", &MainMenu::healthFill),
                 Field("healthPrice", &MainMenu::healthPrice), Field("healthCoin", &MainMenu::healthCoin),
                 Field("healthPurch", &MainMenu::healthPurch), Field("healthLvl", &MainMenu::healthLvl),
                 Field("attackLvl", &MainMenu::attackLvl),     Field("bowLvl", &MainMenu::bowLvl),
                 Field("hLvlText", &MainMenu::hLvlText),       Field("aLvlText", &MainMenu::aLvlText),
                 Field("bLvlText", &MainMenu::bLvlText),       Field("appear", &MainMenu::appear),
                 Field("upgradeMenu", &MainMenu::upgradeMenu)};
  static constexpr auto operations = std::tuple{Op("StartGame", &MainMenu::StartGame),
                                                Op("QuitGame", &MainMenu::QuitGame),
                                                Op("Appear", &MainMenu::Appear),
                                                Op("HealthUP", &MainMenu::HealthUP),
                                                Op("BowUP", &MainMenu::BowUP),
                                                Op("AttackUP", &MainMenu::AttackUP),
                                                Op("CheckHealthLvl", &MainMenu::CheckHealthLvl),
                                                Op("CheckBowLvl", &MainMenu::CheckBowLvl),
                                                Op("CheckAttackLvl", &MainMenu::CheckAttackLvl)};
};

}  // namespace uc
