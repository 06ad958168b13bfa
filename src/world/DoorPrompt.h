#pragma once
// A door's open control: a button drawn over the door on screen (touch or click it), which the
// action key presses as well. Its label names the key of the device in the player's hands. The
// door shows and hides it; while shown it is one of the offers the action key may take, so one
// press never opens a door and a chest at once.
#include "engine/Behaviour.h"
#include "engine/ui/UIText.h"
#include "loot/Offer.h"
#include "world/Door.h"

namespace uc {

class DoorPrompt : public Behaviour, public Offer {
 public:
  Ref<Door> door;
  /// The label, which says what the press does.
  Ref<UIText> label;
  /// Where the button sits above the door's centre, world units.
  Vec2 lift{0, 2};
  /// What the label says before the key's name.
  std::string action = "Open";

  bool CardWanted() const override { return true; }
  bool InReach() const override { return true; }
  void TakeOffer() override { door->OpenDoor(); }
  Vec3 OfferPosition() const override { return door->GetEntity().Position(); }

  /// The label's text for a device kind ("keyboard", "pad", "touch").
  std::string LabelFor(const std::string& device) const;

  void OnFrame(float dt) override;
  void OnLateFrame(float dt) override;

 public:
  static constexpr auto fields =
      std::tuple{Field("door", &DoorPrompt::door), Field("label", &DoorPrompt::label),
                 Field("lift", &DoorPrompt::lift), Field("action", &DoorPrompt::action)};
};

}  // namespace uc
