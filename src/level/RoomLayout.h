#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"

namespace uc {

class SpawnTile;

/// A solid collider that does not move (terrain, ledges, destructible stone), as a room template
/// can place it: a box in the room's own coordinates.
struct SolidBox {
  Vec2 min, max;
  bool oneWay = false;
  std::string tag;
  /// Where it comes from, for messages: "Terrain/stone_3_14" or "Spots/Ledge > ledge_b/stone_0_1".
  std::string path;
};

/// Reads a room template's terrain without spawning it, following its layout spots and spawn
/// points into the templates they may place. Used to check the room contract at load and by the
/// data tests that walk through every variant of a room.
class RoomLayout {
 public:
  /// Which alternatives of a layout spot to follow: every one of them (what some stage may hold)
  /// or a chosen one (one variant of the room).
  using Choice = std::function<std::vector<size_t>(const SpawnTile& spot)>;
  static Choice Every();

  /// The solid boxes of the tree under `root`: colliders that are no trigger, on `solidLayers`,
  /// and not under a rigid body (what moves is no terrain).
  static std::vector<SolidBox> Solids(const Entity& root, LayerMask solidLayers, const Choice& choose);
  /// The layers whose colliders stop the player: what terrain is for a walk through a room (the
  /// room's own collider and the decorations' are on layers that stop nothing).
  static LayerMask PlayerSolidLayers();

  /// The layout spots of the tree under `root` (not those inside the alternatives).
  static std::vector<const SpawnTile*> Spots(const Entity& root);
};

}  // namespace uc
