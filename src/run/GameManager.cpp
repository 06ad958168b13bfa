#include "run/GameManager.h"

#include "engine/Engine.h"
#include "engine/ui/UIButton.h"
#include "menus/AdMobScript.h"
#include "menus/AudioManager.h"
#include "menus/RunSeed.h"
#include "menus/SeedLabel.h"
#include "run/Catalogues.h"
#include "run/SaveSystem.h"

namespace uc {

PlayerData GameManager::NewRun(float health) {
  PlayerData d;
  d.health = health;
  d.bombs = 5;
  d.weaponID = 1;
  d.bowID = 1;
  return d;
}

void GameManager::OnCreate() { CheckCatalogues(*this, GetWorld().GetEngine().Records()); }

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

void GameManager::SavePlayer() {
  // A run started straight at a stage from the command line takes the program's seed as its own
  // from here on, so that its later stages are those of that seed typed in the menu.
  if (!runseed::Stored(Settings())) runseed::Store(Settings(), static_cast<uint32_t>(Rand().SeedValue()));
  SaveSystem::Write(GetWorld().GetEngine().DataDir(), player->RunRecord());
}

void GameManager::LoadPlayer() {
  RunCarrier& p = *player;
  // First start, or a save that could not be read: the run starts over as after a death.
  auto saved = SaveSystem::LoadPlayer(GetWorld().GetEngine().DataDir());
  if (Settings().Get(runseed::kNewRunKey) >= 1) {
    // A seeded run from the menu replaces the run in progress; its coins go to the bank.
    Settings().Set(runseed::kNewRunKey, 0);
    if (saved && saved->coins > 0)
      Settings().Set("TotalCoins", Settings().Get("TotalCoins") + static_cast<float>(saved->coins));
    saved.reset();
  }
  PlayerData data = saved.value_or(NewRun(p.NewRunHealth()));
  // The first stage of a run: the death saved the maximum of its day, and upgrades bought since
  // have raised it.
  if (data.level == 0) data.health = p.NewRunHealth();
  data.dificulty += 0.5f;
  data.level += 1;
  p.TakeRunRecord(data);
  Settings().Set("Dificulty", data.dificulty);
}

void GameManager::ResetSave() {
  RunCarrier& p = *player;
  Settings().Set("Dificulty", 0);
  Settings().Set("TotalCoins", Settings().Get("TotalCoins") + static_cast<float>(p.RunRecord().coins));
  p.TakeRunRecord(NewRun(p.NewRunHealth()));
  auto seed = runseed::Stored(Settings());
  m_endedRunSeed = seed ? *seed : Rand().SeedValue();
  // The next run is a new dungeon with a seed of its own.
  runseed::Store(Settings(), static_cast<uint32_t>(Rand().Range(0, 0x7fffffff)));
  SavePlayer();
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
  // The seed to share is the one of the run that ended, not the next run's.
  for (SeedLabel* label : deathScreen->GetComponentsInChildren<SeedLabel>(true))
    label->ShowSeed(m_endedRunSeed);
  // Nothing is left to steer: the on-screen pad and buttons go, leaving the screen's own buttons.
  if (TouchControls* touch = GetWorld().FindByType<TouchControls>()) touch->SetEnabled(false);
  // The player sees what happened first; the advertisement comes after.
  StartRoutine(InterstitialAfterDeath());
}

Routine GameManager::InterstitialAfterDeath() {
  co_await Seconds(deathAdDelay);
  ad->ShowInterstitialAd();
}

void GameManager::LoadScreen() { loadScreen->SetActive(true); }

}  // namespace uc
