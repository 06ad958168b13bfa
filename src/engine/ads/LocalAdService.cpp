/*
 * Runs house ads as small state machines driven by Pump. A load puts a LocalAd into Loading with a
 * frame count; Pump counts it down, settles the outcome and queues a report. Showing, closing and
 * visiting full-screen ads queue reports too, so handlers run from Pump rather than inside those
 * calls. Ads, loading entries and banners are linked by weak pointers, while the full-screen ad
 * and the one video are held strongly. SyncOverlays then makes the drawn entities match the ads'
 * states.
 */
#include "engine/ads/LocalAdService.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/ads/AdCard.h"
#include "engine/ads/AdOverlay.h"

namespace uc {

class LocalAd : public Ad, public std::enable_shared_from_this<LocalAd> {
 public:
  enum class State { Idle, Loading, Loaded, Failed, OnScreen };

  LocalAd(std::weak_ptr<LocalAdService> service, AdKind kind, std::string unitId)
      : Ad(kind, std::move(unitId)), m_service(std::move(service)) {}

  void LoadAd(const AdRequest&) override {
    auto s = m_service.lock();
    // An ad on screen ignores a new load, so its card or strip cannot lose its state midway. In
    // other states a load starts over, even after a failure.
    if (!s || state == State::OnScreen) return;
    state = State::Loading;
    framesLeft = s->Config().localLoadFrames;
    s->StartLoading(*this);
  }
  bool IsLoaded() const override {
    // A banner goes straight to OnScreen when it loads, so that state has to count as loaded too.
    return state == State::Loaded || (Kind() == AdKind::Banner && state == State::OnScreen);
  }
  void Show() override {
    auto s = m_service.lock();
    if (!s) return;
    if (Kind() == AdKind::Banner) {
      if (state == State::Loaded) state = State::OnScreen;
      return;
    }
    s->TryShowFullScreen(*this);
  }
  void Hide() override {
    if (Kind() == AdKind::Banner && state == State::OnScreen) state = State::Loaded;
  }

  State state = State::Idle;
  int framesLeft = 0;

 private:
  std::weak_ptr<LocalAdService> m_service;
};

LocalAdService::LocalAdService(AdConfig config) : AdService(std::move(config)) {}

LocalAdService::~LocalAdService() = default;

void LocalAdService::Attach(Engine& engine) {
  // The hook holds the service weakly, so an engine does not keep a replaced service alive. The
  // service must already be owned by a shared_ptr here, or the hook does nothing.
  std::weak_ptr<LocalAdService> self = weak_from_this();
  engine.AddFrameHook([self](Engine& e) {
    if (auto s = self.lock()) s->Pump(e);
  });
}

void LocalAdService::Initialize(std::function<void()> done) {
  if (done) m_initDone.push_back(std::move(done));
}

std::shared_ptr<Ad> LocalAdService::CreateBanner(const std::string& unitId, AdSize, AdPosition) {
  auto ad = std::make_shared<LocalAd>(weak_from_this(), AdKind::Banner, unitId);
  m_banners.push_back(ad);
  return ad;
}

std::shared_ptr<Ad> LocalAdService::CreateInterstitial(const std::string& unitId) {
  return std::make_shared<LocalAd>(weak_from_this(), AdKind::Interstitial, unitId);
}

std::shared_ptr<Ad> LocalAdService::RewardedVideo() {
  if (!m_video) m_video = std::make_shared<LocalAd>(weak_from_this(), AdKind::RewardedVideo, "");
  return m_video;
}

void LocalAdService::Queue(const std::shared_ptr<Ad>& ad, AdEvent event, std::string message) {
  // The report keeps a weak pointer: if the ad's last owner lets go before the next delivery, the
  // report is dropped.
  m_reports.push_back({ad, event, std::move(message)});
}

void LocalAdService::StartLoading(LocalAd& ad) {
  auto self = ad.shared_from_this();
  // Loading again while already waiting resets framesLeft but must not add a second entry, which
  // would count the ad down twice per frame.
  for (auto& w : m_loading)
    if (w.lock() == self) return;
  m_loading.push_back(self);
}

bool LocalAdService::TryShowFullScreen(LocalAd& ad) {
  // Never over another card, never while the player is away from the game.
  if (ad.state != LocalAd::State::Loaded || m_fullScreen || !InForeground()) return false;
  ad.state = LocalAd::State::OnScreen;
  m_fullScreen = ad.shared_from_this();
  Queue(m_fullScreen, AdEvent::Opened);
  return true;
}

void LocalAdService::CloseFullScreen() {
  if (!m_fullScreen) return;
  auto ad = std::static_pointer_cast<LocalAd>(m_fullScreen);
  ad->state = LocalAd::State::Idle;  // shown once per load
  Queue(ad, AdEvent::Closed);
  m_fullScreen.reset();
}

void LocalAdService::VisitFullScreen() {
  if (!m_fullScreen) return;
  // Queued before closing, because CloseFullScreen clears m_fullScreen; handlers thus hear of
  // leaving before Closed.
  Queue(m_fullScreen, AdEvent::LeavingApplication);
  CloseFullScreen();
}

void LocalAdService::VisitBanner() {
  auto banner = VisibleBanner();
  if (!banner) return;
  Queue(banner, AdEvent::Opened);
  Queue(banner, AdEvent::LeavingApplication);
  Queue(banner, AdEvent::Closed);
}

std::shared_ptr<Ad> LocalAdService::VisibleBanner() const {
  // Searched from the back because banners are appended as created, so the newest one on screen
  // wins.
  for (auto it = m_banners.rbegin(); it != m_banners.rend(); ++it) {
    auto b = std::static_pointer_cast<LocalAd>(it->lock());
    if (b && b->state == LocalAd::State::OnScreen) return b;
  }
  return nullptr;
}

void LocalAdService::Pump(Engine& engine) {
  // Taken out before calling, so a callback that calls Initialize again waits for the next frame
  // and does not disturb this loop.
  auto init = std::move(m_initDone);
  m_initDone.clear();
  for (auto& done : init) done();

  auto loading = std::move(m_loading);
  m_loading.clear();
  for (auto& w : loading) {
    auto ad = w.lock();
    if (!ad || ad->state != LocalAd::State::Loading) continue;
    // With localLoadFrames at 3 the count goes 2, 1, 0 and the load settles on the third Pump; 1
    // or less settles on the first.
    if (--ad->framesLeft > 0) {
      m_loading.push_back(ad);
      continue;
    }
    if (ad->UnitId().empty()) {
      ad->state = LocalAd::State::Failed;
      Queue(ad, AdEvent::FailedToLoad, "No ad unit");
    } else if (!Config().localFill) {
      ad->state = LocalAd::State::Failed;
      Queue(ad, AdEvent::FailedToLoad, "No fill");
    } else {
      // A banner goes on screen as soon as it has loaded.
      ad->state = ad->Kind() == AdKind::Banner ? LocalAd::State::OnScreen : LocalAd::State::Loaded;
      Queue(ad, AdEvent::Loaded);
    }
  }
  m_banners.erase(std::remove_if(m_banners.begin(), m_banners.end(), [](auto& w) { return w.expired(); }),
                  m_banners.end());

  // Handlers may act on the service; what they cause is reported next frame.
  auto reports = std::move(m_reports);
  m_reports.clear();
  for (auto& r : reports)
    if (auto ad = r.ad.lock()) ad->Deliver(r.event, r.message);

  // Runs after delivery, so an ad shown by a handler gets its card in this same frame.
  if (World* w = engine.CurrentWorld()) SyncOverlays(*w);
  // Behind the card nothing can be reached from the keys or a pad while it is up.
  engine.Pointers().UI().SetModal(m_cardOverlay.Get());
  // The touch controls keep clear of what the ads cover.
  engine.Pointers().Overlay().SetAdCover(m_bannerOverlay.Get() ? BannerOverlaySize() : Vec2{},
                                         m_cardOverlay.Get() != nullptr);
}

void LocalAdService::SyncOverlays(World& world) {
  auto banner = VisibleBanner();
  Entity* bannerEntity = m_bannerOverlay.Get();
  if (bannerEntity && (&bannerEntity->GetWorld() != &world || !banner || banner.get() != m_bannerShown)) {
    // An overlay in another world is merely forgotten, since this world may destroy just its own
    // entities; a new one is built here if still needed.
    if (&bannerEntity->GetWorld() == &world) world.Destroy(*bannerEntity);
    bannerEntity = nullptr;
    m_bannerOverlay = {};
  }
  if (banner && !bannerEntity) {
    m_bannerOverlay = BuildAdOverlay(world, AdKind::Banner, *this).Handle();
    m_bannerShown = banner.get();
  }
  if (!banner) m_bannerShown = nullptr;

  Entity* card = m_cardOverlay.Get();
  if (card && (&card->GetWorld() != &world || !m_fullScreen)) {
    if (&card->GetWorld() == &world) world.Destroy(*card);
    card = nullptr;
    m_cardOverlay = {};
  }
  if (m_fullScreen && !card) m_cardOverlay = BuildAdOverlay(world, m_fullScreen->Kind(), *this).Handle();
}

}  // namespace uc
