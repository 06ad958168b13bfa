#include "menus/MainMenu.h"

#include "menus/RunSeed.h"
#include "menus/UpgradeLevels.h"

namespace uc {

namespace {
constexpr int kTutorialScene = 5;
constexpr int kStageScene = 2;
}  // namespace

void MainMenu::OnStart() {
  appear = false;
  totalCoins = upgrades::StoredBank(Settings());
  if (UIText* t = healthPurch.Get()) healthBuyLabel = t->text;
  if (UIText* t = bowPurch.Get()) bowBuyLabel = t->text;
  if (UIText* t = attackPurch.Get()) attackBuyLabel = t->text;
}

void MainMenu::OnFrame(float) {
  // The label follows the bank one frame late, as every writer of the bank may run after us.
  coinsText->SetNumber(totalCoins);
  totalCoins = upgrades::StoredBank(Settings());

  // Testing keys: coins for the bank, and a clean slate.
  if (Input().GetKeyDown("C"))
    Settings().Set("TotalCoins", static_cast<float>(upgrades::StoredBank(Settings()) + 100));
  if (Input().GetKeyDown("R")) {
    Settings().Set("TotalCoins", 0);
    Settings().Set("HealthLvl", 0);
    Settings().Set("BowLvl", 0);
    Settings().Set("AttackLvl", 0);
  }
}

void MainMenu::Appear() {
  if (appear) {
    appear = false;
    upgradeMenu->SetBool("Appear", false);
    return;
  }
  appear = true;
  upgradeMenu->SetBool("Appear", true);
  CheckAttackLvl();
  CheckBowLvl();
  CheckHealthLvl();
}

MainMenu::Upgrade MainMenu::Health() {
  return {"HealthLvl", healthLvl,  healthPrice, healthText,    healthCoin,
          healthPurch, healthFill, hLvlText,    healthBuyLabel};
}
MainMenu::Upgrade MainMenu::Bow() {
  return {"BowLvl", bowLvl, bowPrice, bowText, bowCoin, bowPurch, bowFill, bLvlText, bowBuyLabel};
}
MainMenu::Upgrade MainMenu::Attack() {
  return {"AttackLvl", attackLvl,  attackPrice, attackText,    attackCoin,
          attackPurch, attackFill, aLvlText,    attackBuyLabel};
}

void MainMenu::HealthUP() { Buy(Health()); }
void MainMenu::BowUP() { Buy(Bow()); }
void MainMenu::AttackUP() { Buy(Attack()); }
void MainMenu::CheckHealthLvl() { Check(Health()); }
void MainMenu::CheckBowLvl() { Check(Bow()); }
void MainMenu::CheckAttackLvl() { Check(Attack()); }

void MainMenu::Buy(Upgrade u) {
  // Level, price and bank as stored now, not as last shown: the bank may have been cleared or
  // spent since the panel was drawn, and a purchase must never take the bank below zero.
  u.level = upgrades::StoredLevel(Settings(), u.key);
  u.price = upgrades::PriceOfNextLevel(u.level);
  totalCoins = upgrades::StoredBank(Settings());
  if (u.level > upgrades::kMaxLevel - 1) return;
  if (totalCoins < u.price) return;
  totalCoins -= u.price;
  Settings().Set("TotalCoins", static_cast<float>(totalCoins));
  u.level += 1;
  Settings().Set(u.key, static_cast<float>(u.level));
  Check(u);
}

void MainMenu::Check(Upgrade u) {
  u.level = upgrades::StoredLevel(Settings(), u.key);
  u.levelText->SetText("Lvl " + std::to_string(u.level));
  bool max = u.level >= upgrades::kMaxLevel;
  for (size_t i = 0; i < u.fill.size(); ++i)
    if (Entity* mark = u.fill[i].Get()) mark->SetActive(static_cast<int>(i) < u.level);
  if (Entity* coin = u.coin.Get()) coin->SetActive(!max);
  UIText& price = *u.priceText;
  price.GetEntity().SetActive(!max);
  if (max) {
    u.purch->SetText("Max");
    return;
  }
  u.price = upgrades::PriceOfNextLevel(u.level);
  price.SetNumber(u.price);
  // After the testing key cleared a finished upgrade, the control buys again.
  if (UIText* label = u.purch.Get()) label->SetText(u.buyLabel);
}

void MainMenu::StartGame() {
  // The run that starts now needs a seed to be shared by; it keeps it until the player dies.
  // The first run of the program takes the program's own seed (--seed, else the clock's), so
  // "--seed 42" and the seed 42 typed in the menu are the same dungeon.
  if (!runseed::Stored(Settings())) runseed::Store(Settings(), static_cast<uint32_t>(Rand().SeedValue()));
  if (Settings().Get("Tutorial") == 0) {
    GetWorld().LoadScene(kTutorialScene);
    Settings().Set("Tutorial", 1);
    return;
  }
  GetWorld().LoadScene(kStageScene);
  if (Settings().Get("FirstTime") == 0) Settings().Set("FirstTime", 1);
  if (Settings().Get("FirstTime") == 2) Settings().Set("FirstTime", 0);
}

void MainMenu::QuitGame() { GetWorld().GetEngine().RequestQuit(); }

}  // namespace uc
