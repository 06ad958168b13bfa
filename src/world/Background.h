#pragma once
// Gives a room's backdrop a random look: every sprite display under it draws its own sprite
// from the list, so neighbouring pieces of one backdrop can differ.
#include <vector>

#include "engine/Behaviour.h"
#include "engine/SpriteRenderer.h"

namespace uc {

class Background : public Behaviour {
 public:
  std::vector<SpriteRef> stoneBackSprites;

 private:
  std::vector<Ref<SpriteRenderer>> sprites;

 public:
  void OnStart() override;

 public:
  static constexpr auto fields = std::tuple{Field("stoneBackSprites", &Background::stoneBackSprites),
                                            Field("sprites", &Background::sprites)};
};

}  // namespace uc
