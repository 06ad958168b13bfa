// Where the shipped display lies on every screen shape the game supports: clear of the touch
// controls and the banner, the pad's cool-down on the pad's button, and its figures drawn in
// the boxes the layout gives them.
#include <gtest/gtest.h>

#include <cmath>

#include "TestWorld.h"
#include "engine/ads/AdOverlay.h"
#include "engine/render/SoftwareCanvas.h"
#include "engine/ui/TouchOverlay.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UIText.h"
#include "player/ProgressBar.h"

namespace uc::test {
namespace {

// The 4:3, 16:9, 20:9 and 21:9 pictures at the logical height.
constexpr float kWidths[] = {360, 480, 600, 630};
constexpr float kHeight = 270;
// The house banner: bottom centre, at the size the advertising overlay draws it.
const float kBannerW = BannerOverlaySize().x, kBannerH = BannerOverlaySize().y;

bool Under(const Entity* e, const Entity* root) {
  for (; e; e = e->Parent())
    if (e == root) return true;
  return false;
}

struct HudLayout {
  HudLayout() {
    hud = &tw.Spawn({{"base", "template:player/hud"}});
    // Every bar as if all of them were up at once.
    for (const char* p : {"Vitals/IronArmour", "Vitals/IronShield", "Vitals/FireBar", "Vitals/PoisonBar"})
      hud->Find(p)->SetActive(true);
    touch = TouchLayout::Load(tw.engine().Config().assetsDir + "/input/bindings.json");
  }
  std::vector<UINode> Layout(float w) {
    std::vector<UINode> all, nodes;
    LayoutUI(tw.world(), w, kHeight, all);
    for (const UINode& n : all)
      if (Under(n.entity, hud)) nodes.push_back(n);
    return nodes;
  }
  Vec2 TouchCentre(const std::string& name, float w) {
    TouchOverlay o(touch);
    o.SetScreen(w, kHeight);
    for (const auto& c : touch.controls)
      if (c.name == name) return o.CenterOf(c);
    ADD_FAILURE() << "no touch control " << name;
    return {};
  }
  TestWorld tw;
  Entity* hud = nullptr;
  TouchLayout touch;
};

// Distance from a point to the nearest point of a box.
float Gap(const ScreenRect& r, Vec2 p) {
  const float dx = std::max({r.x - p.x, 0.0f, p.x - (r.x + r.w)});
  const float dy = std::max({r.y - p.y, 0.0f, p.y - (r.y + r.h)});
  return std::sqrt(dx * dx + dy * dy);
}

TEST(HudLayout, ClearOfTheTouchControlsAndTheBannerOnEveryScreenShape) {
  HudLayout h;
  const Entity* pad = h.hud->Find("BounceCooldown");
  for (float w : kWidths) {
    SCOPED_TRACE(testing::Message() << w << " x " << kHeight);
    TouchOverlay overlay(h.touch);
    overlay.SetScreen(w, kHeight);
    const ScreenRect banner{(w - kBannerW) / 2, kHeight - kBannerH, kBannerW, kBannerH};
    for (const UINode& n : h.Layout(w)) {
      if (n.entity == h.hud) continue;
      const ScreenRect& b = n.box;
      EXPECT_TRUE(b.x >= 0 && b.y >= 0 && b.x + b.w <= w && b.y + b.h <= kHeight)
          << n.entity->name << " on screen";
      // The pad's cool-down is meant to sit on its button.
      if (Under(n.entity, pad)) continue;
      for (const auto& c : h.touch.controls)
        EXPECT_GE(Gap(b, overlay.CenterOf(c)), c.hitRadius) << n.entity->name << " under " << c.name;
      const bool overBanner = b.x < banner.x + banner.w && banner.x < b.x + b.w &&
                              b.y < banner.y + banner.h && banner.y < b.y + b.h;
      EXPECT_FALSE(overBanner) << n.entity->name << " under the banner";
    }
  }
}

// With the banner up, a narrow picture's pads rise clear of it, each side as one (the pad
// keeps its shape), the display stays clear of them, and where the pads already clear the
// banner nothing moves.
TEST(HudLayout, ThePadsRiseClearOfTheBannerOnlyWhereTheyWouldMeetIt) {
  HudLayout h;
  const Entity* padTimer = h.hud->Find("BounceCooldown");
  for (float w : kWidths) {
    SCOPED_TRACE(testing::Message() << w << " x " << kHeight);
    TouchOverlay plain(h.touch), covered(h.touch);
    plain.SetScreen(w, kHeight);
    covered.SetScreen(w, kHeight);
    covered.SetAdCover({kBannerW, kBannerH}, false);
    const ScreenRect banner{(w - kBannerW) / 2, kHeight - kBannerH, kBannerW, kBannerH};
    float rise[2] = {-1, -1};
    for (const auto& c : h.touch.controls) {
      const Vec2 p = covered.CenterOf(c), was = plain.CenterOf(c);
      const bool across = p.x + c.radius > banner.x && p.x - c.radius < banner.x + banner.w;
      EXPECT_FALSE(across && p.y + c.radius > banner.y) << c.name << " over the banner";
      EXPECT_FLOAT_EQ(p.x, was.x) << c.name;
      if (c.anchor.y < 1) {
        EXPECT_EQ(p, was) << c.name << " is not at the bottom";
        continue;
      }
      float& side = rise[c.anchor.x < 0.5f ? 0 : 1];
      if (side < 0) side = was.y - p.y;
      EXPECT_FLOAT_EQ(was.y - p.y, side) << c.name << " rose apart from its side";
      if (w >= 480) {
        EXPECT_FLOAT_EQ(p.y, was.y) << c.name << " moved where it cleared the banner";
      }
      for (const UINode& n : h.Layout(w))
        if (n.entity != h.hud && !Under(n.entity, padTimer)) {
          EXPECT_GE(Gap(n.box, p), c.hitRadius) << n.entity->name << " under " << c.name;
        }
    }
  }
}

TEST(HudLayout, PadCoolDownSitsOnThePadButton) {
  HudLayout h;
  for (float w : kWidths) {
    for (const UINode& n : h.Layout(w))
      if (n.entity->name == "BounceCooldown") {
        const Vec2 c = n.box.Center(), pad = h.TouchCentre("Bounce", w);
        EXPECT_NEAR(c.x, pad.x, 0.5f) << w;
        EXPECT_NEAR(c.y, pad.y, 0.5f) << w;
      }
  }
}

// Draws the display with its figures written and again with them blank: what changes must lie
// in the figures' own boxes, and each box must show its figure.
TEST(HudLayout, FiguresAreDrawnWhereTheLayoutPutsThemAt4to3And21to9) {
  const char* figures[] = {"Vitals/HealthText",   "Figures/Stage/Value", "Figures/Coins/Value",
                           "Figures/Bombs/Value", "Weapon/Name",         "Bow/Name"};
  for (float w : {360.0f, 630.0f}) {
    SCOPED_TRACE(testing::Message() << w << " x " << kHeight);
    HudLayout h;
    const int W = static_cast<int>(w), H = static_cast<int>(kHeight);
    auto draw = [&](bool written) {
      int i = 0;
      for (const char* p : figures)
        h.hud->Find(p)->GetComponent<UIText>()->SetText(written ? std::to_string(1000 + 111 * i++) : "");
      auto c = std::make_unique<SoftwareCanvas>(h.tw.engine(), W, H);
      EXPECT_TRUE(c->Ok()) << c->Error();
      RenderView view = ViewOfWorld(h.tw.world(), W, H);
      view.lights = false;
      c->Draw(h.tw.world(), view);
      return c;
    };
    auto blank = draw(false), written = draw(true);
    std::vector<std::pair<std::string, ScreenRect>> boxes;
    for (const UINode& n : h.Layout(w))
      for (const char* p : figures)
        if (n.entity == h.hud->Find(p)) boxes.push_back({p, n.box});
    ASSERT_EQ(boxes.size(), std::size(figures));
    std::vector<int> changedIn(boxes.size(), 0);
    int stray = 0;
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        if (blank->PixelAt(x, y) == written->PixelAt(x, y)) continue;
        bool inside = false;
        for (size_t k = 0; k < boxes.size(); ++k) {
          // A one-pixel rim: outlined text may reach just past its box.
          const ScreenRect& b = boxes[k].second;
          if (x >= b.x - 1 && x <= b.x + b.w && y >= b.y - 1 && y <= b.y + b.h) {
            ++changedIn[k];
            inside = true;
          }
        }
        if (!inside) ++stray;
      }
    EXPECT_EQ(stray, 0) << "pixels changed outside the figures' boxes";
    for (size_t k = 0; k < boxes.size(); ++k)
      EXPECT_GT(changedIn[k], 10) << boxes[k].first << " drawn in its box";
  }
}

// The pad's cool-down must read on the button at a glance, over the dark of an unlit room: the
// button with the cool-down just begun differs plainly from the same button with it run out.
TEST(HudLayout, PadCoolDownReadsOnItsButtonOverTheDark) {
  HudLayout h;
  const float w = 480;
  const int W = 480, H = static_cast<int>(kHeight);
  ProgressBar* bar = h.hud->Find("BounceCooldown")->GetComponent<ProgressBar>();
  TouchOverlay overlay(h.touch);
  overlay.SetScreen(w, kHeight);
  overlay.SetLive(true, h.tw.engine().Input());
  overlay.SetTouchScreen(true);
  auto draw = [&](float current) {
    bar->maximum = 3;
    bar->current = current;
    h.tw.Frames(1);
    auto c = std::make_unique<SoftwareCanvas>(h.tw.engine(), W, H);
    EXPECT_TRUE(c->Ok()) << c->Error();
    RenderView view = ViewOfWorld(h.tw.world(), W, H);
    c->Draw(h.tw.world(), view, &overlay, 0.5f);
    return c;
  };
  auto cooling = draw(3), ready = draw(0);
  const Vec2 pad = h.TouchCentre("Bounce", w);
  double change = 0;
  int pixels = 0;
  for (int y = static_cast<int>(pad.y) - 12; y <= static_cast<int>(pad.y) + 12; ++y)
    for (int x = static_cast<int>(pad.x) - 12; x <= static_cast<int>(pad.x) + 12; ++x) {
      const uint32_t a = cooling->PixelAt(x, y), b = ready->PixelAt(x, y);
      for (int shift : {16, 8, 0})
        change += std::abs(static_cast<int>((a >> shift) & 255) - static_cast<int>((b >> shift) & 255));
      ++pixels;
    }
  EXPECT_GT(change / (pixels * 3), 20) << "mean change per channel over the pad button";
}

}  // namespace
}  // namespace uc::test
