#pragma once
// The exit's open control: the button over the stage (touch or click it), which the action key
// presses as well, so a player on the keyboard or a pad can leave the stage. Its label names the
// key of the device in the player's hands.
#include <string>

#include "engine/Behaviour.h"
#include "engine/ui/UIText.h"
#include "loot/Offer.h"
#include "run/Exit.h"

namespace uc {

class ExitPrompt : public Behaviour, public Offer {
 public:
  Ref<Exit> exit;
  /// The label, which says what the press does.
  Ref<UIText> label;
  /// What the label says after the key's name.
  std::string action = "Open the door";

  // Shown only while the player stands in the exit, so while it runs it is in reach.
  bool CardWanted() const override { return true; }
  bool InReach() const override { return true; }
  void TakeOffer() override { exit->OpenDoor(); }
  Vec3 OfferPosition() const override { return exit->GetEntity().Position(); }

  /// The label's text for a device kind ("keyboard", "pad", "touch").
  std::string LabelFor(const std::string& device) const;

  void OnFrame(float dt) override;

 public:
  static constexpr auto fields =
      std::tuple{Field("exit", &ExitPrompt::exit), Field("label", &ExitPrompt::label),
                 Field("action", &ExitPrompt::action)};
};

}  // namespace uc
