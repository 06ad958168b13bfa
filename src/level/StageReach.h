#pragma once
// Where a player can get to in a built stage: the terrain (whatever stands on the ground layers,
// loose crates too) read into one-unit cells, and the places
// a player can stand that a run, a fall or a jump reach from a start, judged on the safe side of
// what the player's motor does (a jump is followed through the air, a little short of the real
// one). The
// exit is placed on such a place, so that every stage can be finished without bombs.
#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "engine/Behaviour.h"

namespace uc {

class StageReach {
 public:
  /// The jump as the player's motor makes it, a little short of it to be safe: `height` tiles of
  /// rise at `gravity`, `speed` tiles a second sideways once the feet have risen one of `rises`
  /// (the player steers in the air), landing up to `across` tiles away.
  struct Jump {
    float height = 3.5f, gravity = 29.43f, speed = 8;
    float rises[4] = {0.6f, 1.3f, 2.2f, 3.1f};
    int across = 4;
  };

  /// Reads every terrain box of the world, asleep or awake, on the layers that stop the player.
  StageReach(World& world, LayerMask solid);

  /// The standing places (feet cells) reachable from the standing place at or below `from`.
  std::set<std::pair<int, int>> Reachable(Vec2 from, Jump jump) const;

  bool Solid(int x, int y) const { return Has(x, y, kSolid); }
  bool Ledge(int x, int y) const { return Has(x, y, kLedge); }
  bool Harm(int x, int y) const { return Has(x, y, kHarm | kWeb); }
  /// Room for the player's body, two cells tall, with its feet in row y (a web holds it).
  bool Fits(int x, int y) const { return !Has(x, y, kSolid | kWeb) && !Has(x, y + 1, kSolid | kWeb); }
  bool CanStand(int x, int y) const { return Fits(x, y) && (Solid(x, y - 1) || Ledge(x, y - 1)); }
  /// Where a body dropped in column x with its feet in row y comes to rest; false if nowhere.
  bool Landing(int x, int y, int& row) const;

 private:
  static constexpr unsigned char kSolid = 1, kLedge = 2, kHarm = 4, kWeb = 8;
  bool Has(int x, int y, unsigned char what) const {
    auto it = m_cells.find({x, y});
    return it != m_cells.end() && (it->second & what);
  }
  void Mark(Vec2 lo, Vec2 hi, unsigned char what);
  bool JumpLanding(int x0, int y0, int tx, float rise, const Jump& jump, int& row) const;
  std::map<std::pair<int, int>, unsigned char> m_cells;
  int m_bottom = 0;
};

}  // namespace uc
