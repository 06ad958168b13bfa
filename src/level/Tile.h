#pragma once
#include <vector>

#include "engine/Behaviour.h"
#include "engine/SpriteRenderer.h"

namespace uc {

/// A terrain tile: one second after it comes into being, and not before its stage's grid is
/// whole, it looks for terrain on its four sides and takes a look that fits (top surface,
/// inside the mass, underside, thin ledge; left end, middle or right end).
class Tile : public Behaviour {
 public:
  /// Looks per set, in the order left end(s), middle pieces, right end(s): 8, 11, 8 and 4 of them.
  std::vector<SpriteRef> StoneUpSprites;
  std::vector<SpriteRef> StoneMidSprites;
  std::vector<SpriteRef> StoneDownSprites;
  std::vector<SpriteRef> StonePlatSprites;
  std::vector<Ref<Collider>> colliderUp, colliderDown, colliderLeft, colliderRight;
  bool isCollUp = false, isCollDown = false, isCollLeft = false, isCollRight = false;
  float radius = 0;
  /// Probe points above, below, left and right of the tile.
  EntityRef detectUp, detectDown, detectLeft, detectRight;

 private:
  Ref<SpriteRenderer> sprite;

 public:
  void OnStart() override;
  /// Looks at the four sides again, from scratch, and takes the look the terrain around it now
  /// calls for: after a blast changed the shape. Neighbours being destroyed this frame count as
  /// gone. A look that still fits is kept, so an unchanged tile does not flicker to another variant.
  void Refit();

 private:
  Routine SideCheck();
  std::vector<Ref<Collider>> Probe(const EntityRef& probe, bool& found) const;
  void PickLook(bool keepFitting = false);

 public:  // the lists come last, once every member is declared
  static constexpr auto fields = std::tuple{Field("StoneUpSprites", &Tile::StoneUpSprites),
                                            Field("StoneMidSprites", &Tile::StoneMidSprites),
                                            Field("StoneDownSprites", &Tile::StoneDownSprites),
                                            Field("StonePlatSprites", &Tile::StonePlatSprites),
                                            Field("colliderUp", &Tile::colliderUp),
                                            Field("colliderDown", &Tile::colliderDown),
                                            Field("colliderLeft", &Tile::colliderLeft),
                                            Field("colliderRight", &Tile::colliderRight),
                                            Field("isCollUp", &Tile::isCollUp),
                                            Field("isCollDown", &Tile::isCollDown),
                                            Field("isCollLeft", &Tile::isCollLeft),
                                            Field("isCollRight", &Tile::isCollRight),
                                            Field("radius", &Tile::radius),
                                            Field("detectUp", &Tile::detectUp),
                                            Field("detectDown", &Tile::detectDown),
                                            Field("detectLeft", &Tile::detectLeft),
                                            Field("detectRight", &Tile::detectRight),
                                            Field("sprite", &Tile::sprite)};
};

}  // namespace uc
