#pragma once
#include <vector>

#include "engine/Behaviour.h"
#include "loot/Bow.h"
#include "loot/Weapon.h"
#include "run/PlayerData.h"
#include "run/RunCarrier.h"

namespace uc {

class AdMobScript;

/// The stage's run controller: screens, loaded-room count, pause, death, run reset and banking,
/// and the catalogues by which equipment is found from its identifier.
class GameManager : public Behaviour {
 public:
  /// Rooms that must report themselves loaded before the load screen lifts.
  static constexpr int kRoomsToLoad = 14;

  std::vector<RecordRef<Weapon>> weapons;
  std::vector<RecordRef<Bow>> bows;
  /// The player's vitals, which carry the run.
  Ref<RunCarrier> player;

 private:
  Ref<AdMobScript> ad;

 public:
  EntityRef deathScreen;
  EntityRef loadScreen;
  /// Raised by one by each room's distance activation once it has settled.
  float loadedRooms = 0;
  EntityRef pauseMenu;

 private:
  bool isPaused = false;
  bool hasLoaded = false;
  // The seed of the run a death has just ended, which the death screen shows.
  uint64_t m_endedRunSeed = 0;

 public:
  EntityRef history;
  /// Seconds the death screen shows before the interstitial may cover it.
  float deathAdDelay = 2.5f;

  /// What a run starts from, the values a death writes: `health` (the player's full health),
  /// 5 bombs, weapon and bow 1, nothing else; the stage's load raises difficulty and level.
  static PlayerData NewRun(float health);

  void SavePlayer();
  /// Copies the save record into `player`, one stage further on.
  void LoadPlayer();
  /// Banks the run's coins, resets the run and saves it.
  void ResetSave();
  void NextStage();
  void Pause();
  void Unpause();
  void Quit();
  void PlayerDead();
  void LoadScreen();

  void OnCreate() override;
  void OnStart() override;
  void OnFrame(float dt) override;

 private:
  Routine InterstitialAfterDeath();

 public:
 public:  // the lists come last, once every member is declared
  static constexpr auto fields = std::tuple{
      Field("weapons", &GameManager::weapons),         Field("bows", &GameManager::bows),
      Field("player", &GameManager::player),           Field("ad", &GameManager::ad),
      Field("deathScreen", &GameManager::deathScreen), Field("loadScreen", &GameManager::loadScreen),
      Field("loadedRooms", &GameManager::loadedRooms), Field("pauseMenu", &GameManager::pauseMenu),
      Field("isPaused", &GameManager::isPaused),       Field("hasLoaded", &GameManager::hasLoaded),
      Field("history", &GameManager::history),         Field("deathAdDelay", &GameManager::deathAdDelay)};
  static constexpr auto operations = std::tuple{Op("SavePlayer", &GameManager::SavePlayer),
                                                Op("LoadPlayer", &GameManager::LoadPlayer),
                                                Op("ResetSave", &GameManager::ResetSave),
                                                Op("NextStage", &GameManager::NextStage),
                                                Op("Pause", &GameManager::Pause),
                                                Op("Unpause", &GameManager::Unpause),
                                                Op("Quit", &GameManager::Quit),
                                                Op("PlayerDead", &GameManager::PlayerDead),
                                                Op("LoadScreen", &GameManager::LoadScreen)};
};

}  // namespace uc
