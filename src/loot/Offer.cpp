#include "loot/Offer.h"

#include <functional>

namespace uc {

bool IsNearestOffer(const World& world, const Offer& self, bool (*test)(const Offer&)) {
  const Entity* player = world.FindWithTag("Player");
  if (!player) return test(self);
  const Vec3 at = player->Position();
  auto dist2 = [&](const Offer& o) {
    const Vec3 p = o.OfferPosition();
    return (p.x - at.x) * (p.x - at.x) + (p.y - at.y) * (p.y - at.y);
  };
  if (!test(self)) return false;
  const float mine = dist2(self);
  // Offers already being taken this frame still count: one key press takes one offer.
  for (const Entity* e : world.Entities()) {
    if (!e->ActiveInHierarchy()) continue;
    const Offer* o = e->GetComponent<Offer>();
    if (!o || o == &self || !test(*o)) continue;
    const float theirs = dist2(*o);
    // On a tie the older one wins, so one key press never takes two offers.
    if (theirs < mine || (theirs == mine && std::less<const Offer*>{}(o, &self))) return false;
  }
  return true;
}

void RunOfferFrame(Component& self, Offer& offer, EntityRef& card) {
  const World& world = self.GetWorld();
  // A paused game offers nothing: the card would lie over the pause menu and take its taps.
  if (!offer.CardWanted() || self.Time().timeScale <= 0) {
    if (Entity* c = card.Get(); c && c->ActiveSelf()) c->SetActive(false);
    return;
  }
  const bool shown = IsNearestOffer(world, offer, [](const Offer& o) { return o.CardWanted(); });
  if (Entity* c = card.Get(); c && c->ActiveSelf() != shown) c->SetActive(shown);
  if (self.Input().GetKeyDown("E") &&
      IsNearestOffer(world, offer, [](const Offer& o) { return o.InReach(); }))
    offer.TakeOffer();
}

}  // namespace uc
