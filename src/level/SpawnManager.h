#pragma once
#include "engine/Behaviour.h"

namespace uc {

class LevelGeneration;
class Camera2DFollow;
class PathService;

/// On the walker: puts the entrance and the player where the walker stands just after the
/// start, and the exit in the room where the walk ended, five seconds in (later if the walk takes
/// longer), then has the navigation graph rescanned so that enemies plan over the rooms that were
/// placed. The exit stands on a floor of that room that the player can walk and jump to from the
/// entrance, clear of terrain, so that no stage is sealed.
class SpawnManager : public Behaviour {
 public:
  Ref<LevelGeneration> lvlgen;
  Ref<Camera2DFollow> scenecamera;
  Ref<PathService> path;
  TemplateRef entrance;
  TemplateRef exit;
  /// Waits inactive at the scene origin, unrotated, until the entry routine moves it in.
  EntityRef player;

  void OnCreate() override;
  void OnStart() override;

  /// Whether the entrance has been placed, and where the player arrives at it.
  bool EntrancePlaced() const { return m_entrancePlaced; }
  Vec2 Arrival() const { return m_arrival; }

 private:
  Routine Entry();
  Routine ExitAndScan();
  /// The exit door's centre on the finished stage.
  Vec3 ExitSpot() const;
  Vec3 m_entranceAt;
  Vec2 m_arrival;
  bool m_entrancePlaced = false;

 public:  // the lists come last, once every member is declared
  static constexpr auto fields =
      std::tuple{Field("lvlgen", &SpawnManager::lvlgen), Field("scenecamera", &SpawnManager::scenecamera),
                 Field("path", &SpawnManager::path),     Field("entrance", &SpawnManager::entrance),
                 Field("exit", &SpawnManager::exit),     Field("player", &SpawnManager::player)};
};

}  // namespace uc
