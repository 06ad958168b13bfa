#pragma once
/// An advertising service that needs no network: house ads drawn by the game. A load succeeds
/// (or fails, as the deployment settings say) a few frames later; a loaded banner appears as a
/// strip at the bottom of the screen, a shown interstitial as a full-screen card with a close
/// control. Reports reach the handlers at the start of a frame.
#include <memory>
#include <vector>

#include "engine/Handle.h"
#include "engine/ads/AdService.h"

namespace uc {

class Engine;
class World;
class LocalAd;

class LocalAdService : public AdService, public std::enable_shared_from_this<LocalAdService> {
 public:
  explicit LocalAdService(AdConfig config);
  ~LocalAdService() override;

  /// Makes the service follow an engine's frames: reports are delivered and the on-screen ads
  /// kept in its current scene at the start of each frame. Call once per engine.
  void Attach(Engine& engine);
  /// One frame's work (what Attach hooks in): due loads finish, reports go out, overlays follow.
  void Pump(Engine& engine);

  void Initialize(std::function<void()> done) override;
  std::shared_ptr<Ad> CreateBanner(const std::string& unitId, AdSize size, AdPosition position) override;
  std::shared_ptr<Ad> CreateInterstitial(const std::string& unitId) override;
  std::shared_ptr<Ad> RewardedVideo() override;
  bool Enabled() const override { return true; }

  /// The banner on screen now (the newest loaded one still alive), or nullptr.
  std::shared_ptr<Ad> VisibleBanner() const;
  /// The full-screen ad on screen now, or nullptr.
  std::shared_ptr<Ad> FullScreenAd() const { return m_fullScreen; }
  /// The card's close control: the full-screen ad goes and reports it was closed.
  void CloseFullScreen();
  /// The card itself was chosen: the player is sent to the advertiser, then the card closes.
  void VisitFullScreen();
  /// The banner was chosen: it reports opening, the player leaving and closing; it stays up.
  void VisitBanner();

 private:
  friend class LocalAd;
  void Queue(const std::shared_ptr<Ad>& ad, AdEvent event, std::string message = "");
  void StartLoading(LocalAd& ad);
  bool TryShowFullScreen(LocalAd& ad);
  void SyncOverlays(World& world);

  struct Report {
    std::weak_ptr<Ad> ad;
    AdEvent event;
    std::string message;
  };
  std::vector<Report> m_reports;
  std::vector<std::function<void()>> m_initDone;
  std::vector<std::weak_ptr<LocalAd>> m_loading;
  std::vector<std::weak_ptr<LocalAd>> m_banners;
  std::shared_ptr<Ad> m_fullScreen;  // kept alive while on screen, even past a scene load
  std::shared_ptr<Ad> m_video;
  EntityRef m_bannerOverlay, m_cardOverlay;
  const Ad* m_bannerShown = nullptr;
};

}  // namespace uc
