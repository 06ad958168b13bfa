#include "run/ExitPrompt.h"

namespace uc {

std::string ExitPrompt::LabelFor(const std::string& device) const {
  // The pad's Y is bound to the action key E (assets/input/bindings.json).
  if (device == "pad") return "Y  " + action;
  if (device == "touch") return action;
  return "E  " + action;
}

void ExitPrompt::OnFrame(float) {
  if (UIText* t = label.Get()) t->SetText(LabelFor(Input().LastDevice()));
  if (Input().GetKeyDown("E") && exit &&
      IsNearestOffer(GetWorld(), *this, [](const Offer& o) { return o.InReach(); }))
    TakeOffer();
}

}  // namespace uc
