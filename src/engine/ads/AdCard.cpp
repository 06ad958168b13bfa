/*
 * Passes a card's close and visit actions on to its ad service, and does nothing once that service
 * is gone.
 */
#include "engine/ads/AdCard.h"

#include "engine/TypeRegistry.h"
#include "engine/ads/LocalAdService.h"

namespace uc {

void AdCard::Close() {
  // A banner ignores Close.
  if (kind == "banner") return;
  if (auto s = service.lock()) s->CloseFullScreen();
}

void AdCard::Visit() {
  auto s = service.lock();
  if (!s) return;
  if (kind == "banner")
    s->VisitBanner();
  else
    s->VisitFullScreen();
}

void RegisterAdTypes() { TypeRegistry::Instance().Register<AdCard>("AdCard"); }

}  // namespace uc
