#pragma once
#include <string>
#include <vector>

#include "level/RoomLayout.h"

namespace uc {

class LevelGeneration;

/// What the walk relies on in its room list: at least five templates; templates 1 to 4 carry a
/// Room of that roomType on a root with a collider on the walker's room layers, and keep their
/// openings clear in every variant. Openings are gates at fixed places of a cell, so that the
/// openings of neighbouring rooms meet.
class RoomContract {
 public:
  enum class Side { Left, Right, Top, Bottom };

  /// The gate of a side in a cell of size `cell` centred on the origin (16 units: the side gates
  /// are the outer two columns from 2 to 6 units below the centre, the top and bottom gates the
  /// outer two rows from 2 units left to 2 units right of the centre).
  static void Gate(Side side, float cell, Vec2& min, Vec2& max);
  /// The sides room template `index` (1 to 4) must open.
  static std::vector<Side> RequiredSides(int index);
  static const char* Name(Side side);
  /// The first solid box that blocks the gate, or nullptr when the side is open.
  static const SolidBox* Blocking(const std::vector<SolidBox>& solids, Side side, float cell);

  /// Throws DataError naming the file of the first template that breaks the contract.
  static void Check(const LevelGeneration& walker);
};

}  // namespace uc
