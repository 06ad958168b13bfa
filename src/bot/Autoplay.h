#pragma once
// The game's own player. Each frame, before the world's, it presses the controls a person
// presses (the virtual buttons and axis, the action key, the menu's buttons) from what a person
// sees: where the entities are and what they are tagged, and the stage's terrain. It never sets
// state. It plans over the terrain with the route planner and plays a move at a time.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "bot/StageRoute.h"

namespace uc {

class Engine;
class Entity;

namespace bot {

class Autoplay {
 public:
  /// How a stage ended for the bot: "finished" (through the exit), "died", "stuck" (no
  /// progress toward the exit for `stuckSeconds` of game time). Called once per stage.
  std::function<void(const std::string& outcome, int scene, double time)> onOutcome;
  double stuckSeconds = 60;

  /// Presses this frame's controls. Call before the engine's frame.
  void Tick(Engine& engine);
  /// Lets go of everything the bot holds.
  void ReleaseAll(Engine& engine);

 private:
  void Hold(Engine& engine, const std::string& control, bool down);
  void Tap(Engine& engine, const std::string& control);
  void Touch(Engine& engine, Vec2 at);
  void Menu(Engine& engine, double now);
  void Stage(Engine& engine, Entity& player, double now);
  /// Takes the movement over while it fights (returns true then); otherwise the route has it.
  bool Fight(Engine& engine, Entity& player, double now);
  bool FightBoss(Engine& engine, Entity& player, Entity& boss, double now);
  bool FightFoe(Engine& engine, Entity& player, Entity& foe, double now);
  /// A boss that casts volleys between its close blasts.
  bool FightCaster(Engine& engine, Entity& player, Entity& boss, double now);
  bool BoltComing(World& world, Vec2 at, double now);
  void Steer(Engine& engine, int dir);
  void Face(Engine& engine, Entity& player, float towardX);
  void Observe(Entity& player, double now);
  bool Cornered(Entity& player, int dir) const;
  bool Plan(World& world, Vec2 door);
  void StartBomb(Engine& engine, const Move& m, Vec2 at, double now);
  void Bombing(Engine& engine, Entity& player, double now);
  void Report(const std::string& outcome, int scene, double now);
  uint32_t Roll();

  const void* m_world = nullptr;
  int m_scene = -1;
  bool m_reported = false, m_sawExit = false, m_sawPlayer = false;
  std::set<std::string> m_held;
  std::vector<std::string> m_taps;
  std::optional<Vec2> m_lift;
  std::vector<Move> m_route;
  std::set<std::pair<int, int>> m_visited;
  size_t m_step = 0;
  int m_phase = 0;
  double m_phaseAt = 0, m_nextPlan = 0, m_nextMenu = 0, m_nextStrike = 0, m_nextShot = 0, m_nextAction = 0;
  double m_goneAt = -1, m_lastNow = 0;
  double m_bestDistance = 1e9, m_bestAt = 0, m_lastMoveAt = 0;
  float m_lastY = 0, m_lastX = 0;
  int m_still = 0;
  double m_unstickUntil = 0;
  int m_unstickDir = 1;
  uint32_t m_roll = 12345;
  // Bombing stone on the route: placed, stepping back, waiting for the blast.
  enum class BombStep { None, Placed, Back, Wait } m_bombStep = BombStep::None;
  double m_bombAt = 0;
  Vec2 m_bombSpot;
  int m_bombBackDir = -1;
  bool m_noBombs = false;
  std::map<std::pair<int, int>, int> m_bombsAt;
  std::optional<StageGrid> m_grid;
  std::vector<Vec2> m_used;  // where the action key opened or took something
  // Fighting: backing away until, the foe last engaged and since when, a wind-up first seen.
  double m_backUntil = 0, m_engagedSince = -1, m_ignoreFoesUntil = 0, m_windUpAt = -1;
  int m_backDir = 0;
  const Entity* m_engaged = nullptr;
  bool m_settled = false;
  std::map<uint64_t, Vec2> m_bolts;  // the missiles seen last frame, where they were
  double m_boltsAt = 0;
  float m_dy = 0;
};

}  // namespace bot
}  // namespace uc
