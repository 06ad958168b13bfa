#include "run/GameManager.h"

#include "menus/AdMobScript.h"
#include "menus/AudioManager.h"
#include "player/PlayerStats.h"
#include "run/SaveSystem.h"

namespace uc {

namespace {

// What a new run starts from: the values a death writes (the difficulty and level are raised
// to 0.5 and 1 by the stage's load).
void ResetRun(PlayerStats& p) {
  p.health = p.maxHealth;
  p.armor = 0;
  p.shield = 0;
  p.bombAmmout = 5;
  p.coinAmmout = 0;
  p.weaponID = 1;
  p.bowID = 1;
  p.dificulty = 0;
  p.level = 0;
}

}  // namespace

void GameManager::OnStart() {
  loadScreen->SetActive(true);
  history->SetActive(true);
  ad = GetComponentInChildren<AdMobScript>();
  ad->RequestInterstitial();
  ad->RequestBanner();
  deathScreen->SetActive(false);
  pauseMenu->SetActive(false);
  // A stage left from the pause menu had the clock stopped.
  Time().timeScale = 1;
  isPaused = false;
}

void GameManager::OnFrame(float dt) {
  // Escape (the pad's Start presses it too) opens and closes the pause menu; not over the
  // death screen, where the run is already over.
  if (Input().GetKeyDown("Escape") && !(deathScreen && deathScreen->ActiveSelf())) {
    if (pauseMenu && pauseMenu->ActiveSelf())
      Unpause();
    else
      Pause();
  }

  if (loadedRooms < kRoomsToLoad || hasLoaded) return;
  loadScreen->SetActive(false);
  if (auto* audio = GetWorld().FindByType<AudioManager>()) audio->Play("Theme", 1);
  hasLoaded = true;
  ad->ShowBannerAd();
}

void GameManager::SavePlayer() { SaveSystem::SavePlayer(*player); }

void GameManager::LoadPlayer() {
  PlayerStats& p = *player;
  auto data = SaveSystem::LoadPlayer(GetWorld().GetEngine().DataDir());
  if (!data) {
    // First start, or a save that could not be read: the run starts over as after a death.
    ResetRun(p);
    data = PlayerData(p);
  }
  p.health = data->health;
  p.armor = data->armor;
  p.shield = data->shield;
  p.bombAmmout = data->bombs;
  p.coinAmmout = data->coins;
  p.weaponID = data->weaponID;
  p.bowID = data->bowID;
  p.dificulty = data->dificulty + 0.5f;
  p.level = data->level + 1;
  Settings().Set("Dificulty", p.dificulty);
}

void GameManager::ResetSave() {
  PlayerStats& p = *player;
  Settings().Set("Dificulty", 0);
  Settings().Set("TotalCoins", Settings().Get("TotalCoins") + static_cast<float>(p.coinAmmout));
  ResetRun(p);
  SaveSystem::SavePlayer(p);
}

void GameManager::NextStage() {
  GetWorld().LoadScene(2);
  ad->ShowInterstitialAd();
}

void GameManager::Pause() {
  pauseMenu->SetActive(true);
  Time().timeScale = 0;
}

void GameManager::Unpause() {
  pauseMenu->SetActive(false);
  Time().timeScale = 1;
}

void GameManager::Quit() {
  GetWorld().LoadScene(1);
  Settings().Set("FirstTime", 2);
}

void GameManager::PlayerDead() {
  deathScreen->SetActive(true);
  ad->ShowInterstitialAd();
}

void GameManager::LoadScreen() { loadScreen->SetActive(true); }

}  // namespace uc
