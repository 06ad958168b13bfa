#include "engine/ads/AdOverlay.h"

#include "engine/Entity.h"
#include "engine/World.h"
#include "engine/ads/AdCard.h"
#include "engine/ads/LocalAdService.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"

namespace uc {

namespace {

// The house ads are drawn in the game's own logical pixels (a 480 x 270 picture): the standard
// banner of 320 x 50 points comes to 240 x 37 there on a typical phone.
constexpr Vec2 kBannerSize{240, 37};
constexpr Vec2 kCardSize{300, 170};

UIRect& Box(Entity& e, Vec2 anchor, Vec2 pivot, Vec2 offset, Vec2 size) {
  auto* r = e.AddComponent<UIRect>();
  r->anchor = anchor;
  r->pivot = pivot;
  r->offset = offset;
  r->size = size;
  return *r;
}

void Label(World& world, Entity& parent, const std::string& name, const std::string& text, Vec2 offset,
           Vec2 size, float fontSize, Color color) {
  Entity& e = world.CreateEntity(name, &parent);
  Box(e, {0.5f, 0}, {0.5f, 0}, offset, size);
  auto* t = e.AddComponent<UIText>();
  t->text = text;
  t->fontSize = fontSize;
  t->color = color;
  t->alignment = "Center";
}

void Button(World& world, Entity& parent, const std::string& name, const std::string& text, Vec2 anchor,
            Vec2 pivot, Vec2 offset, Vec2 size, Entity& card, const std::string& operation,
            bool autoFocus = false) {
  Entity& e = world.CreateEntity(name, &parent);
  Box(e, anchor, pivot, offset, size);
  e.AddComponent<UIImage>()->color = {0.85f, 0.62f, 0.2f, 1};
  auto* b = e.AddComponent<UIButton>();
  b->autoFocus = autoFocus;
  b->onClick.push_back({card.Handle(), operation});
  Entity& label = world.CreateEntity("Label", &e);
  auto* r = label.AddComponent<UIRect>();
  r->stretch = true;
  auto* t = label.AddComponent<UIText>();
  t->text = text;
  t->fontSize = 8;
  t->color = {0.1f, 0.07f, 0.05f, 1};
  t->alignment = "Center";
}

}  // namespace

Vec2 BannerOverlaySize() { return kBannerSize; }

Entity& BuildAdOverlay(World& world, AdKind kind, LocalAdService& service) {
  const bool isBanner = kind == AdKind::Banner;
  Entity& root = world.CreateEntity(isBanner ? "AdBanner" : "AdInterstitial");
  auto* card = root.AddComponent<AdCard>();
  card->kind = isBanner ? "banner" : (kind == AdKind::Interstitial ? "interstitial" : "video");
  card->service = service.weak_from_this();

  const Color ink{0.95f, 0.9f, 0.8f, 1};
  if (isBanner) {
    Box(root, {0.5f, 1}, {0.5f, 1}, {0, 0}, kBannerSize);
    root.AddComponent<UIImage>()->color = {0.12f, 0.1f, 0.16f, 0.95f};
    // The whole strip is the ad; it is only ever touched, never reached by the play keys.
    auto* b = root.AddComponent<UIButton>();
    b->navigable = false;
    b->onClick.push_back({root.Handle(), "Visit"});
    Label(world, root, "Headline", service.Config().houseBanner, {0, 6}, {230, 12}, 8, ink);
    Label(world, root, "Tag", "house ad", {0, 22}, {230, 10}, 6, {0.7f, 0.65f, 0.6f, 1});
    return root;
  }

  // Full screen: the dark veil takes every touch so nothing reaches the game beneath.
  root.AddComponent<UIRect>()->stretch = true;
  root.AddComponent<UIImage>()->color = {0.02f, 0.02f, 0.04f, 0.9f};
  Entity& panel = world.CreateEntity("Card", &root);
  Box(panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, kCardSize);
  panel.AddComponent<UIImage>()->color = {0.16f, 0.13f, 0.2f, 1};
  Label(world, panel, "Kind", "ADVERTISEMENT", {0, 10}, {280, 10}, 6, {0.7f, 0.65f, 0.6f, 1});
  Label(world, panel, "Headline", service.Config().houseCardHeadline, {0, 40}, {280, 18}, 12, ink);
  Label(world, panel, "Body", service.Config().houseCardBody, {0, 66}, {280, 12}, 8, ink);
  Button(world, panel, "Visit", "Find out more", {0.5f, 1}, {0.5f, 1}, {0, -16}, {120, 22}, root, "Visit");
  // A pad's A or the Return key closes the card at once, as a tap on its X does.
  Button(world, panel, "Close", "X", {1, 0}, {1, 0}, {-4, 4}, {18, 18}, root, "Close", true);
  return root;
}

}  // namespace uc
