#pragma once
// A door's open control: a button drawn over the door on screen (touch or click it), which the
// keyboard's E and the pad's Y press as well. The door shows and hides it.
#include "engine/Behaviour.h"
#include "world/Door.h"

namespace uc {

class DoorPrompt : public Behaviour {
 public:
  Ref<Door> door;
  /// Where the button sits above the door's centre, world units.
  Vec2 lift{0, 2};
  /// The key that presses it (the pad's Y is bound to it).
  std::string key = "E";

  void OnFrame(float dt) override;
  void OnLateFrame(float dt) override;

 public:
  static constexpr auto fields = std::tuple{Field("door", &DoorPrompt::door),
                                            Field("lift", &DoorPrompt::lift), Field("key", &DoorPrompt::key)};
};

}  // namespace uc
