// The advertising layer: the local service's loads, reports, screens and foreground rule, the
// disabled service, and the deployment settings file.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/DataError.h"
#include "engine/TypeRegistry.h"
#include "engine/ads/AdCard.h"
#include "engine/ads/LocalAdService.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"

namespace uc {
namespace {

// Drives ad handles through load, show and close one frame at a time, and checks what appears in
// the world and what the owner is told. Loads and reports advance with the world's frames, so a
// call is followed by frames before its effect is checked. Shown ads are ordinary entities,
// AdInterstitial and AdBanner, found by path and null when absent. The settings are built here,
// with a load time of two frames and a switch that makes loads fail, so the service tests do not
// depend on the shipped file. The tests with touch or focus also start a pointer frame before the
// world's frame.
AdConfig Config(bool fill = true) {
  AdConfig c;
  c.enabled = true;
  c.bannerAdID = "banner-unit";
  c.interstitialAdID = "card-unit";
  c.localFill = fill;
  c.localLoadFrames = 2;
  return c;
}

// Keeps the reports in order as text, such as "Opened" or "FailedToLoad:No fill". The subscription
// lasts as long as the owner token, and resetting the token stops the reports. The callback holds
// this object's address, so a listening Reports must stay where it is and not be copied or moved.
struct Reports {
  std::shared_ptr<char> owner = std::make_shared<char>();
  std::vector<std::string> seen;
  void Listen(Ad& ad) {
    ad.Subscribe(owner, [this](AdEvent e, const std::string& msg) {
      seen.push_back(std::string(AdEventName(e)) + (msg.empty() ? "" : ":" + msg));
    });
  }
};

// The members are destroyed in reverse order, so the listener and the service go before the world
// they work on. Attaching comes first in SetUp, before a test can ask for an ad.
struct LocalAdsTest : ::testing::Test {
  void SetUp() override { service->Attach(tw.engine()); }
  Entity* Overlay(const std::string& name) { return tw.world().FindByPath(name); }
  // Looks the card up afresh on each call, so a test sees null after the card is gone instead of
  // holding a stale pointer.
  AdCard* Card() {
    Entity* e = Overlay("AdInterstitial");
    return e ? e->GetComponent<AdCard>() : nullptr;
  }

  test::TestWorld tw;
  std::shared_ptr<LocalAdService> service = std::make_shared<LocalAdService>(Config());
  Reports reports;
};

TEST_F(LocalAdsTest, AnInterstitialLoadsShowsOnceAndReportsEachStepAFrameLater) {
  auto ad = service->CreateInterstitial("card-unit");
  reports.Listen(*ad);
  // A show before the load is dropped, not saved up: no card appears in the frames that follow,
  // nor is anything reported.
  ad->Show();
  tw.Frames(3);
  EXPECT_EQ(Card(), nullptr) << "nothing to show before it has loaded";
  ad->LoadAd({});
  EXPECT_FALSE(ad->IsLoaded());
  // With a load time of two frames, the ad is still not ready after the first and ready after the
  // second.
  tw.Frames(1);
  EXPECT_FALSE(ad->IsLoaded());
  tw.Frames(1);
  EXPECT_TRUE(ad->IsLoaded());
  EXPECT_EQ(reports.seen, std::vector<std::string>{"Loaded"});

  ad->Show();
  EXPECT_EQ(reports.seen.size(), 1u) << "never inside the call that caused it";
  tw.Frames(1);
  EXPECT_EQ(reports.seen.back(), "Opened");
  ASSERT_NE(Card(), nullptr);
  EXPECT_TRUE(Overlay("AdInterstitial")->Find("Card/Close")) << "the card has a close control";
  // Showing uses up the load at once, while the card is still open.
  EXPECT_FALSE(ad->IsLoaded());

  Card()->Close();
  tw.Frames(2);
  EXPECT_EQ(reports.seen.back(), "Closed");
  EXPECT_EQ(Card(), nullptr);
  ad->Show();
  tw.Frames(2);
  EXPECT_EQ(Card(), nullptr) << "shown once per load";
}

TEST_F(LocalAdsTest, VisitingTheCardReportsLeavingThenClosed) {
  auto ad = service->CreateInterstitial("card-unit");
  reports.Listen(*ad);
  ad->LoadAd({});
  tw.Frames(2);
  ad->Show();
  tw.Frames(1);
  ASSERT_NE(Card(), nullptr);
  // The operation is called by its name, and it closes the card too: no Close call follows, yet
  // Closed is reported last.
  ASSERT_TRUE(tw.world().FindByTypeName("AdCard")->CallOperation("Visit"));
  tw.Frames(2);
  EXPECT_EQ(reports.seen, (std::vector<std::string>{"Loaded", "Opened", "LeavingApplication", "Closed"}));
  EXPECT_EQ(Card(), nullptr);
}

TEST_F(LocalAdsTest, NoInterstitialWhileTheGameIsInTheBackground) {
  auto ad = service->CreateInterstitial("card-unit");
  reports.Listen(*ad);
  ad->LoadAd({});
  tw.Frames(2);
  service->SetForeground(false);
  ad->Show();
  tw.Frames(2);
  EXPECT_EQ(Card(), nullptr);
  // The refused show adds no report and leaves the load unspent, so the next show needs no new
  // load.
  EXPECT_EQ(reports.seen, std::vector<std::string>{"Loaded"});
  EXPECT_TRUE(ad->IsLoaded()) << "kept for a later moment";
  service->SetForeground(true);
  ad->Show();
  tw.Frames(1);
  EXPECT_NE(Card(), nullptr);
}

TEST_F(LocalAdsTest, LoadsWithoutAUnitOrWithoutFillFailAndNeverShow) {
  auto noFill = std::make_shared<LocalAdService>(Config(false));
  noFill->Attach(tw.engine());
  struct Case {
    std::shared_ptr<Ad> ad;
    const char* report;
  };
  Case cases[] = {{service->CreateInterstitial(""), "FailedToLoad:No ad unit"},
                  {noFill->CreateInterstitial("card-unit"), "FailedToLoad:No fill"}};
  for (auto& c : cases) {
    // A fresh listener per case keeps the reports apart. It ends before its ad does, which is fine
    // because its token ends the subscription.
    Reports r;
    r.Listen(*c.ad);
    c.ad->LoadAd({});
    tw.Frames(3);
    // Showing after a failed load must do nothing, so the failure stays the one report in the
    // list.
    c.ad->Show();
    tw.Frames(2);
    EXPECT_EQ(r.seen, std::vector<std::string>{c.report});
    EXPECT_FALSE(c.ad->IsLoaded());
    EXPECT_EQ(Card(), nullptr);
  }
}

TEST_F(LocalAdsTest, ALoadedBannerSitsAtTheBottomUntilItsOwnerLetsItGo) {
  auto banner = service->CreateBanner("banner-unit", AdSize::Banner(), AdPosition::Bottom);
  tw.Frames(3);
  EXPECT_EQ(Overlay("AdBanner"), nullptr) << "requested is not loaded";
  banner->LoadAd({});
  tw.Frames(3);
  // Unlike an interstitial, a banner appears by itself once loaded; no Show call is needed.
  ASSERT_NE(Overlay("AdBanner"), nullptr);
  ScreenRect box = Overlay("AdBanner")->GetComponent<UIRect>()->ComputeRect(480, 270);
  EXPECT_FLOAT_EQ(box.y + box.h, 270) << "along the bottom edge";
  EXPECT_FLOAT_EQ(box.Center().x, 240);
  // Hiding takes the entity away but keeps the load, so Show brings it back without another
  // LoadAd.
  banner->Hide();
  tw.Frames(2);
  EXPECT_EQ(Overlay("AdBanner"), nullptr);
  banner->Show();
  tw.Frames(2);
  EXPECT_NE(Overlay("AdBanner"), nullptr);
  // Letting go of the handle is what removes a banner for good.
  banner.reset();
  tw.Frames(2);
  EXPECT_EQ(Overlay("AdBanner"), nullptr);
}

// A real full-screen ad covers the game's own touch controls as well: while the card is up
// the controls are neither drawn nor pressed, and the banner is a strip they keep clear of.
TEST_F(LocalAdsTest, TheTouchControlsKeepClearOfTheBannerAndGoUnderACard) {
  tw.Create("Touch").AddComponent<TouchControls>();
  PointerRouter& pointers = tw.engine().Pointers();
  pointers.Overlay().SetTouchScreen(true);
  // The pointer frame comes before the world's frame, so the controls react to an ad one frame
  // after it appears. That is why the loops below run longer than the load alone needs.
  auto frame = [&] {
    pointers.BeginFrame(&tw.world(), 480, 270, tw.engine().Input());
    tw.Frames(1);
  };
  auto banner = service->CreateBanner("banner-unit", AdSize::Banner(), AdPosition::Bottom);
  banner->LoadAd({});
  for (int i = 0; i < 4; ++i) frame();
  ASSERT_NE(Overlay("AdBanner"), nullptr);
  frame();
  const ScreenRect strip = Overlay("AdBanner")->GetComponent<UIRect>()->ComputeRect(360, 270);
  // A copy is resized to 360 by 270, so the overlay in use keeps its 480 by 270 layout for the
  // rest of the test.
  TouchOverlay narrow = pointers.Overlay();
  narrow.SetScreen(360, 270);
  for (const TouchButton& c : narrow.Layout().controls) {
    const Vec2 p = narrow.CenterOf(c);
    // The control is treated as a circle that shares some width with the strip. With a strip from
    // 20 to 340, a centre at 350 and radius 15 reaches back to 335 and overlaps; with radius 5 it
    // stops at 345 and may sit as low as it likes.
    const bool across = p.x + c.radius > strip.x && p.x - c.radius < strip.x + strip.w;
    EXPECT_FALSE(across && p.y + c.radius > strip.y) << c.name << " is drawn over the banner at 4:3";
  }
  EXPECT_TRUE(pointers.Overlay().Shown());

  auto card = service->CreateInterstitial("card-unit");
  card->LoadAd({});
  for (int i = 0; i < 3; ++i) frame();
  card->Show();
  for (int i = 0; i < 2; ++i) frame();
  ASSERT_NE(Card(), nullptr);
  EXPECT_FALSE(pointers.Overlay().Shown()) << "the controls are drawn over the card";
  const TouchButton& jump = pointers.Overlay().Layout().controls.front();
  // PointerDown gives true when a control takes the touch, so false at the very centre of one
  // shows that the hidden controls are dead as well as undrawn.
  EXPECT_FALSE(pointers.Overlay().PointerDown(1, pointers.Overlay().CenterOf(jump), tw.engine().Input()))
      << "a touch through the card reaches the game";
  Card()->Close();
  for (int i = 0; i < 3; ++i) frame();
  EXPECT_TRUE(pointers.Overlay().Shown()) << "back once the card is closed";
}

// Counts presses. The operations table makes Hit callable by name, which is how the button's click
// list refers to it.
class BehindCounter : public Behaviour {
 public:
  int clicks = 0;
  void Hit() { ++clicks; }
  static constexpr auto operations = std::tuple{Op("Hit", &BehindCounter::Hit)};
};

// Keys and pads meet a card as a finger does: its close control has the focus at once, a pad's
// A (or Return) closes it, and nothing behind it can be focused or pressed while it is up.
TEST_F(LocalAdsTest, ACardTakesTheKeysAndPadsFocusFromTheControlsBehindIt) {
  TypeRegistry::Instance().Register<BehindCounter>("BehindCounter");
  auto* counter = tw.Create("Counter").AddComponent<BehindCounter>();
  Entity& e = tw.Create("Behind");
  auto* r = e.AddComponent<UIRect>();
  r->offset = {0, 60};
  e.AddComponent<UIImage>();
  auto* behind = e.AddComponent<UIButton>();
  // This gives the button the focus before any ad exists, so there is something for the card to
  // take it from.
  behind->autoFocus = true;
  behind->onClick.push_back({counter->GetEntity().Handle(), "Hit"});
  PointerRouter& pointers = tw.engine().Pointers();
  UISystem& ui = pointers.UI();
  auto frame = [&] {
    pointers.BeginFrame(&tw.world(), 480, 270, tw.engine().Input());
    tw.Frames(1);
  };
  frame();
  ASSERT_EQ(ui.FocusedButton(), behind);

  auto card = service->CreateInterstitial("card-unit");
  card->LoadAd({});
  for (int i = 0; i < 3; ++i) frame();
  card->Show();
  for (int i = 0; i < 2; ++i) frame();
  ASSERT_NE(Card(), nullptr);
  ASSERT_TRUE(ui.FocusedButton());
  EXPECT_EQ(ui.FocusedButton()->GetEntity().name, "Close");
  // Moves as horizontal and vertical steps, with some directions repeated to push past the last
  // control on the card, where the focus might slip through to the button behind.
  const int steps[][2] = {{0, 1}, {0, 1}, {-1, 0}, {0, -1}, {1, 0}, {0, 1}, {0, 1}};
  for (const auto& s : steps) {
    ui.Navigate(tw.world(), s[0], s[1], 480, 270);
    EXPECT_NE(ui.FocusedButton(), behind) << "the focus went behind the card";
  }
  // Up and then right brings the focus back to Close from wherever the walk ended, which Submit
  // needs.
  ui.Navigate(tw.world(), 0, -1, 480, 270);
  ui.Navigate(tw.world(), 1, 0, 480, 270);
  ASSERT_EQ(ui.FocusedButton()->GetEntity().name, "Close");
  EXPECT_TRUE(ui.Submit(tw.world()));
  for (int i = 0; i < 2; ++i) frame();
  EXPECT_EQ(Card(), nullptr) << "the pad's A did not close the card";
  EXPECT_EQ(counter->clicks, 0) << "a control behind the card was pressed";
  frame();
  EXPECT_EQ(ui.FocusedButton(), behind) << "the focus comes back once the card is gone";
  // Pressing again now counts, which proves the button worked all along and the earlier count of 0
  // was due to the card.
  EXPECT_TRUE(ui.Submit(tw.world()));
  EXPECT_EQ(counter->clicks, 1);
}

TEST_F(LocalAdsTest, ACardShownAsTheSceneChangesStaysButItsGoneOwnerHearsNothing) {
  auto ad = service->CreateInterstitial("card-unit");
  reports.Listen(*ad);
  ad->LoadAd({});
  tw.Frames(2);
  // The run controller asks for the next stage, then for the interstitial, and goes with its scene.
  ad->Show();
  // The token goes before the next frame runs, so the Opened report, due a frame after the show,
  // finds nobody listening.
  reports.owner.reset();
  // Dropping the handle does not take an open interstitial down, as it would a banner.
  ad.reset();
  tw.LoadScene(Json{{"entities", Json::array()}});
  tw.Frames(1);
  ASSERT_NE(Card(), nullptr) << "the card is drawn over the new scene";
  Card()->Close();
  tw.Frames(2);
  EXPECT_EQ(Card(), nullptr);
  EXPECT_EQ(reports.seen, std::vector<std::string>{"Loaded"});
}

TEST(DisabledAdsTest, TurnedOffTheServiceNeverLoadsOrReports) {
  // Passing null puts the disabled service in place. It still hands out usable ads, so callers can
  // load and show without asking whether ads are on.
  InstallAdService(nullptr);
  EXPECT_FALSE(Ads().Enabled());
  test::TestWorld tw;
  auto ad = Ads().CreateInterstitial("card-unit");
  Reports r;
  r.Listen(*ad);
  ad->LoadAd({});
  // Five frames is more than the two the local service needs in the other tests, so a load that
  // was merely slow would show up.
  tw.Frames(5);
  ad->Show();
  tw.Frames(2);
  EXPECT_FALSE(ad->IsLoaded());
  EXPECT_TRUE(r.seen.empty());
  EXPECT_EQ(tw.world().FindByPath("AdInterstitial"), nullptr);
}

TEST(AdConfigTest, TheDeploymentFileGivesTheIdentifiersAndBadFilesAreNamed) {
  AdConfig shipped = AdConfig::Load(std::string(UNDERCROFT_TEST_ASSETS) + "/ads.json");
  EXPECT_TRUE(shipped.enabled);
  for (const std::string& id :
       {shipped.appID, shipped.bannerAdID, shipped.interstitialAdID, shipped.videoAdID})
    EXPECT_FALSE(id.empty());

  test::TempDir dir;
  // A missing file is a valid choice and gives a disabled configuration, while a file that exists
  // but is wrong is an error.
  EXPECT_FALSE(AdConfig::Load(dir.File("missing.json")).enabled) << "no file, no ads";
  // Pairs of file text and the word its error must contain: a wrong type, a wrong outer shape, a
  // load time of zero frames, and text that does not parse.
  const std::pair<const char*, const char*> bad[] = {{"{\"bannerAdID\": 5}", "bannerAdID"},
                                                     {"[1, 2]", "object"},
                                                     {"{\"local\": {\"loadFrames\": 0}}", "loadFrames"},
                                                     {"{\"enabled\": tru", "JSON"}};
  for (auto [text, mention] : bad) {
    test::WriteFile(dir.File("ads.json"), text);
    try {
      AdConfig::Load(dir.File("ads.json"));
      // Reached when the bad text was accepted, since a refusal jumps to the handler.
      ADD_FAILURE() << text;
    } catch (const DataError& e) {
      EXPECT_NE(std::string(e.what()).find(mention), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("ads.json"), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace uc
