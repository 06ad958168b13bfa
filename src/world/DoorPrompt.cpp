#include "world/DoorPrompt.h"

#include "engine/render/Camera2D.h"
#include "engine/ui/UIRect.h"

namespace uc {

std::string DoorPrompt::LabelFor(const std::string& device) const {
  // The pad's Y is bound to the action key E (assets/input/bindings.json).
  if (device == "pad") return "Y  " + action;
  if (device == "touch") return action;
  return "E  " + action;
}

void DoorPrompt::OnFrame(float) {
  if (UIText* t = label.Get()) t->SetText(LabelFor(Input().LastDevice()));
  if (Input().GetKeyDown("E") &&
      IsNearestOffer(GetWorld(), *this, [](const Offer& o) { return o.InReach(); }))
    TakeOffer();
}

void DoorPrompt::OnLateFrame(float) {
  UIRect* r = GetComponent<UIRect>();
  Camera2D* cam = Camera2D::Main(GetWorld());
  if (!r || !cam || !door) return;
  // The camera looks at the middle of the picture, so an offset from the screen's centre places
  // the button over the door on every aspect ratio.
  const Vec2 at = door->GetEntity().Position().xy() + lift - cam->GetEntity().Position().xy();
  r->anchor = {0.5f, 0.5f};
  r->offset = {at.x * cam->pixelsPerUnit, -at.y * cam->pixelsPerUnit};
}

}  // namespace uc
