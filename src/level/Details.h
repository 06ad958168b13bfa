#pragma once
#include <vector>

#include "engine/Behaviour.h"
#include "engine/SpriteRenderer.h"

namespace uc {

/// A decoration that must rest on terrain: three seconds after it comes into being it stays, with
/// a random look, only if terrain lies under its probe.
class Details : public Behaviour {
 public:
  float radius = 0;
  EntityRef detectDown;
  std::vector<Ref<Collider>> colliderDown;
  bool destroyMe = false;

 private:
  Ref<SpriteRenderer> render;

 public:
  std::vector<SpriteRef> detailsToShow;

  void OnStart() override;

 private:
  Routine PlacementCheck();

 public:  // the lists come last, once every member is declared
  static constexpr auto fields = std::tuple{Field("radius", &Details::radius),
                                            Field("detectDown", &Details::detectDown),
                                            Field("colliderDown", &Details::colliderDown),
                                            Field("destroyMe", &Details::destroyMe),
                                            Field("render", &Details::render),
                                            Field("detailsToShow", &Details::detailsToShow)};
};

}  // namespace uc
