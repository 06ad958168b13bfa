#include "engine/ads/AdOverlay.h"

#include "engine/Entity.h"
#include "engine/World.h"
#include "engine/ads/AdCard.h"
#include "engine/ads/LocalAdService.h"

namespace uc {

Entity& BuildAdOverlay(World& world, AdKind kind, LocalAdService& service) {
  const char* name = kind == AdKind::Banner ? "AdBanner" : "AdInterstitial";
  Entity& e = world.CreateEntity(name);
  auto* card = e.AddComponent<AdCard>();
  card->kind = kind == AdKind::Banner ? "banner" : (kind == AdKind::Interstitial ? "interstitial" : "video");
  card->service = service.weak_from_this();
  return e;
}

}  // namespace uc
