// Screen-space UI: fill and slider limits, the window layout at phone and desktop aspect
// ratios, anchoring, and buttons pressed by touch, mouse and focus.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "TestWorld.h"
#include "engine/Log.h"
#include "engine/render/Camera2D.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UIText.h"

namespace uc {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(UITest, FillAmountStaysWithinZeroAndOne) {
  test::TestWorld tw;
  auto* img = tw.Create("Bar").AddComponent<UIImage>();
  // NaN fails every ordering comparison, so a clamp made of those alone could let it through. It
  // has to come out as an empty bar, 0.
  struct Case {
    float set, want;
  } cases[] = {{0.3f, 0.3f}, {-0.5f, 0}, {1.7f, 1}, {1, 1}, {0, 0}, {kInf, 1}, {-kInf, 0}, {kNaN, 0}};
  for (const auto& c : cases) {
    img->SetFillAmount(c.set);
    EXPECT_FLOAT_EQ(img->FillAmount(), c.want) << "set " << c.set;
  }
}

TEST(UITest, SliderValueIsHeldInItsRangeAlsoWhenTheRangeMoves) {
  test::TestWorld tw;
  Entity& e = tw.Create("Health");
  auto* fill = tw.Create("Fill", {}, &e).AddComponent<UIImage>();
  auto* s = e.AddComponent<UISlider>();
  s->fill = fill;
  // Here want is the value held and normalized is what the fill shows. A reversed range works too:
  // 12 in 20..10 is (12 - 20) / (10 - 20) = 0.8, and 25 is held at the nearer end, 20. A range of
  // no width gives 0 instead of dividing by zero.
  struct Case {
    float min, max, set, want, normalized;
  } cases[] = {{0, 100, 99.7f, 99.7f, 0.997f},
               {0, 100, 150, 100, 1},
               {0, 100, -3, 0, 0},
               {10, 20, 15, 15, 0.5f},
               {0, 1, kNaN, 0, 0},
               {5, 5, 7, 5, 0},
               {20, 10, 25, 20, 0},
               {20, 10, 12, 12, 0.8f}};
  // One slider goes through all the cases, so each range change starts from the last case's value.
  // Going from 0..1 to 5..5 passes through a minimum of 5 with a maximum of 1, which must do no
  // harm.
  for (const auto& c : cases) {
    s->SetMinValue(c.min);
    s->SetMaxValue(c.max);
    s->SetValue(c.set);
    EXPECT_FLOAT_EQ(s->Value(), c.want) << c.min << ".." << c.max << " set " << c.set;
    EXPECT_NEAR(fill->FillAmount(), c.normalized, 1e-5f) << c.min << ".." << c.max << " set " << c.set;
  }
  // Health above the old maximum is cut when set; a later, larger maximum does not bring it back.
  s->SetMinValue(0);
  s->SetMaxValue(100);
  s->SetValue(120);
  // The 120 asked for is not remembered. Code that raises both has to raise the maximum before the
  // value.
  s->SetMaxValue(130);
  EXPECT_FLOAT_EQ(s->Value(), 100);
  // A maximum lowered under the value takes it down with it.
  s->SetMaxValue(40);
  EXPECT_FLOAT_EQ(s->Value(), 40);
  // The range change alone refreshes the fill: it was 100 of 130, and is now 40 of 40.
  EXPECT_FLOAT_EQ(fill->FillAmount(), 1);
}

TEST(UITest, TheWindowKeepsTheHeightAndWholeScalesAtEveryAspectRatio) {
  // The logical width is 270 times the aspect ratio: 2340x1080 gives 585. It stops at 630, so
  // 3440x1080, which would give 860, gets borders at the sides. The scale is the largest whole
  // number that fits: 1440 / 270 = 5.33 gives 5.
  struct Case {
    const char* name;
    int w, h, logicalW, scale;
  } cases[] = {{"16:9", 1920, 1080, 480, 4},      {"16:9 small", 1280, 720, 480, 2},
               {"19.5:9", 2340, 1080, 585, 4},    {"20:9", 2400, 1080, 600, 4},
               {"21:9", 2520, 1080, 630, 4},      {"4:3", 1440, 1080, 360, 4},
               {"4:3 small", 1024, 768, 360, 2},  {"wider than 21:9", 3440, 1080, 630, 4},
               {"20:9 phone", 3200, 1440, 600, 5}};
  for (const auto& c : cases) {
    ViewLayout l = ComputeViewLayout(c.w, c.h);
    EXPECT_EQ(l.logicalHeight, 270) << c.name;
    EXPECT_EQ(l.logicalWidth, c.logicalW) << c.name;
    EXPECT_FLOAT_EQ(l.scale, static_cast<float>(c.scale)) << c.name;
    EXPECT_LE(l.viewportWidth, c.w) << c.name;
    EXPECT_LE(l.viewportHeight, c.h) << c.name;
    // The spare room is split evenly. 1280x720 at scale 2 shows 960x540, leaving 160 at the left
    // and 90 at the top.
    EXPECT_EQ(l.viewportX, (c.w - l.viewportWidth) / 2) << c.name;
    EXPECT_EQ(l.viewportY, (c.h - l.viewportHeight) / 2) << c.name;
    // The middle of the window is the middle of the picture.
    Vec2 mid = l.WindowToLogical(c.w / 2.0f, c.h / 2.0f);
    // Undoes the border, then the scale: for 1280x720, (640 - 160) / 2 = 240, half of 480. The
    // tolerance covers odd pixels lost in halving.
    EXPECT_NEAR(mid.x, l.logicalWidth / 2.0f, 0.5f) << c.name;
  }
  // Smaller than the picture: shrunk to fit, never cropped.
  ViewLayout tiny = ComputeViewLayout(320, 180);
  EXPECT_LE(tiny.viewportWidth, 320);
  // The one case where the scale is not whole: 320 / 480 is about 0.67, and rounding down would
  // give 0.
  EXPECT_LT(tiny.scale, 1);
}

TEST(UITest, FillingTheWindowScalesByAnyFactorAndBordersOnlyTheAspectsExcess) {
  struct Case {
    int w, h;
    float scale;
    int viewportW, viewportH;
  } cases[] = {{1280, 720, 1280 / 480.0f, 1280, 720},  // whole pixels would leave a quarter as border
               {1000, 600, 600 / 270.0f, 1000, 600},
               {3440, 1080, 4, 2520, 1080}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    // The last argument gives up whole scales. 1000x600 then has a logical width of 450 and a
    // scale of 600 / 270, which covers the window exactly, while 3440x1080 still stops at 630 * 4
    // = 2520.
    ViewLayout l = ComputeViewLayout(c.w, c.h, {480, 270}, true);
    EXPECT_FLOAT_EQ(l.scale, c.scale);
    EXPECT_EQ(l.viewportWidth, c.viewportW);
    EXPECT_EQ(l.viewportHeight, c.viewportH);
    Vec2 corner = l.WindowToLogical(static_cast<float>(l.viewportX), static_cast<float>(l.viewportY));
    EXPECT_NEAR(corner.x, 0, 0.01f);
  }
  EXPECT_FLOAT_EQ(ComputeViewLayout(1280, 720).scale, 2) << "whole pixels stay the default";
}

TEST(UITest, AnchoredBoxesStayAtTheirCornersAndEdgesAtEveryWidth) {
  test::TestWorld tw;
  // The anchor is a fraction of the parent's box, the pivot a fraction of the box's own size, and
  // y grows downwards. The left edge is the parent's left + anchor * parent width + offset - pivot
  // * own width. For InPanel that is 8 + 60 - 2 - 10 = 56.
  auto box = [&](const char* name, Vec2 anchor, Vec2 pivot, Vec2 offset, Vec2 size,
                 Entity* parent = nullptr) {
    auto* r = tw.Create(name, {}, parent).AddComponent<UIRect>();
    r->anchor = anchor;
    r->pivot = pivot;
    r->offset = offset;
    r->size = size;
    return r;
  };
  UIRect* corner = box("Corner", {1, 1}, {1, 1}, {-4, -6}, {30, 10});
  UIRect* top = box("Top", {0.5f, 0}, {0.5f, 0}, {0, 2}, {100, 12});
  UIRect* panel = box("Panel", {0, 0}, {0, 0}, {8, 8}, {60, 40});
  UIRect* inPanel = box("InPanel", {1, 0.5f}, {1, 0.5f}, {-2, 0}, {10, 10}, &panel->GetEntity());
  UIRect* cover = box("Cover", {0, 0}, {0, 0}, {1, 1}, {5, 5}, &panel->GetEntity());
  // A stretched box takes its parent's size and ignores its own 5x5, but still moves by its
  // offset: 8 + 1 = 9.
  cover->stretch = true;
  // The logical widths the layout test above arrives at. Boxes inside the panel do not depend on
  // them, because the panel sits at the left edge.
  for (int w : {360, 480, 585, 600, 630}) {
    EXPECT_EQ(corner->ComputeRect(w, 270), (ScreenRect{w - 34.0f, 254, 30, 10})) << w;
    EXPECT_EQ(top->ComputeRect(w, 270), (ScreenRect{w / 2.0f - 50, 2, 100, 12})) << w;
    EXPECT_EQ(inPanel->ComputeRect(w, 270), (ScreenRect{56, 23, 10, 10})) << w;
    EXPECT_EQ(cover->ComputeRect(w, 270), (ScreenRect{9, 9, 60, 40})) << w;
  }
}

// The operations tuple makes Hit reachable by its name, which is how a button's action refers to
// it.
class ClickCounter : public Behaviour {
 public:
  int clicks = 0;
  void Hit() { ++clicks; }
  static constexpr auto operations = std::tuple{Op("Hit", &ClickCounter::Hit)};
};

// Members are initialised in the order they are declared, and this order matters: the world first,
// then the registration, then the counter, since adding a component of an unregistered class
// throws. Registering the same pair again in the next test changes nothing.
struct Buttons {
  test::TestWorld tw;
  bool registered = (TypeRegistry::Instance().Register<ClickCounter>("ClickCounter"), true);
  ClickCounter* counter = tw.Create("Target").AddComponent<ClickCounter>();
  UISystem ui;
  UIButton& Make(const char* name, Vec2 offset, Vec2 size = {40, 20}) {
    Entity& e = tw.Create(name);
    auto* r = e.AddComponent<UIRect>();
    // With anchor and pivot at zero, the offset is the button's top left corner in the 480x270
    // picture.
    r->anchor = r->pivot = {0, 0};
    r->offset = offset;
    r->size = size;
    e.AddComponent<UIImage>();
    auto* b = e.AddComponent<UIButton>();
    b->onClick.push_back({counter->GetEntity().Handle(), "Hit"});
    return *b;
  }
  // Press and release share one pointer id, which ties them together. The result tells whether the
  // press was taken, not whether it clicked.
  bool Tap(Vec2 down, Vec2 up, int64_t id = 1) {
    bool took = ui.PointerDown(tw.world(), id, down, 480, 270);
    ui.PointerUp(tw.world(), id, up, 480, 270);
    return took;
  }
};

TEST(UITest, AButtonClicksWhenReleasedOverItself) {
  Buttons b;
  UIButton& play = b.Make("Play", {100, 100});
  // Play covers 100..140 by 100..120, so the release lands on it even though the pointer moved in
  // between.
  EXPECT_TRUE(b.Tap({110, 110}, {130, 115}));
  EXPECT_EQ(b.counter->clicks, 1);
  // Dragged off before letting go: no click.
  b.Tap({110, 110}, {300, 200});
  EXPECT_EQ(b.counter->clicks, 1);
  // Letting go elsewhere still ends the press, or the button would stay down.
  EXPECT_FALSE(play.IsPressed());
  // Beside the button: nothing takes the touch.
  EXPECT_FALSE(b.Tap({90, 110}, {90, 110}));
  // Its label passes the press on to it.
  Entity& label = b.tw.Create("Label", {}, &play.GetEntity());
  label.AddComponent<UIRect>()->stretch = true;
  label.AddComponent<UIText>()->text = "Play";
  label.AddComponent<UIImage>()->color = {0, 0, 0, 0.5f};
  b.Tap({105, 105}, {105, 105});
  EXPECT_EQ(b.counter->clicks, 2);
  // A picture laid over it (a load screen) catches the touch instead.
  Entity& cover = b.tw.Create("Cover");
  cover.AddComponent<UIRect>()->stretch = true;
  cover.AddComponent<UIImage>();
  // Taken but not clicked: the cover has no button of its own or above it, yet it keeps the touch
  // from what lies beneath.
  EXPECT_TRUE(b.Tap({110, 110}, {110, 110}));
  EXPECT_EQ(b.counter->clicks, 2);
  // The cover has to go first, otherwise it would be the reason for the missing click and not the
  // interactable flag.
  cover.SetActive(false);
  play.interactable = false;
  b.Tap({110, 110}, {110, 110});
  EXPECT_EQ(b.counter->clicks, 2);
}

TEST(UITest, FocusMovesToTheNearestControlThatWayAndSubmitClicksIt) {
  Buttons b;
  UIButton& left = b.Make("Left", {10, 100});
  UIButton& right = b.Make("Right", {200, 100});
  UIButton& far = b.Make("Far", {400, 100});
  UIButton& below = b.Make("Below", {200, 200});
  UIButton& touchOnly = b.Make("TouchOnly", {300, 100});
  // Lies between Right and Far, so it would be the nearest control to the right of Right if it
  // took part.
  touchOnly.navigable = false;
  auto nav = [&](int dx, int dy) { b.ui.Navigate(b.tw.world(), dx, dy, 480, 270); };
  nav(1, 0);  // the first step shows the focus on the top-left control
  EXPECT_EQ(b.ui.FocusedButton(), &left);
  EXPECT_TRUE(left.IsFocused());
  nav(1, 0);
  EXPECT_EQ(b.ui.FocusedButton(), &right);
  EXPECT_FALSE(left.IsFocused());
  nav(1, 0);
  EXPECT_EQ(b.ui.FocusedButton(), &far) << "a control that is not navigable is passed over";
  nav(1, 0);
  EXPECT_EQ(b.ui.FocusedButton(), &far) << "nothing further right";
  // Back from Far to Right, because Below lies straight under Right.
  nav(-1, 0);
  nav(0, 1);
  EXPECT_EQ(b.ui.FocusedButton(), &below);
  EXPECT_TRUE(b.ui.Submit(b.tw.world()));
  EXPECT_EQ(b.counter->clicks, 1);
  // A touch takes the focus away (the highlight is for keys and pads only).
  b.Tap({15, 105}, {15, 105});
  // The tap lands on Left, not on the focused control, and clears the focus all the same.
  EXPECT_FALSE(below.IsFocused());
}

TEST(UITest, AClickCallsEveryActionAndSkipsThoseItCannotReach) {
  Buttons b;
  UIButton& button = b.Make("Multi", {0, 0});
  Entity& gone = b.tw.Create("Gone");
  // The actions run as a stale target, Hit, an unknown operation, Hit. Two clicks therefore show
  // that the list goes on after each kind of failure.
  button.onClick.insert(button.onClick.begin(), {gone.Handle(), "Hit"});
  button.onClick.push_back({b.counter->GetEntity().Handle(), "NoSuchOperation"});
  button.onClick.push_back({b.counter->GetEntity().Handle(), "Hit"});
  // Destroyed after its handle was stored, so the action holds a handle that no longer leads
  // anywhere.
  b.tw.world().DestroyImmediate(gone);
  LogCapture log;
  button.Click();
  EXPECT_EQ(b.counter->clicks, 2);
  EXPECT_TRUE(log.Contains("NoSuchOperation"));
  EXPECT_TRUE(log.Contains("gone"));
}

}  // namespace
}  // namespace uc
