#pragma once
/// The advertising service as the game sees it: a banner, an interstitial and a rewarded video,
/// each an ad object that loads, shows and reports what happened to the handlers subscribed to it.
///
/// Every report arrives on the main thread at the start of a frame, never inside the call that
/// caused it, so a handler may safely call back into the service. Nothing the game does depends
/// on a report coming back.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/AdConfig.h"

namespace uc {

enum class AdKind { Banner, Interstitial, RewardedVideo };

/// What an ad object reports.
enum class AdEvent { Loaded, FailedToLoad, Opened, Closed, LeavingApplication };
/// "Loaded", "FailedToLoad", ... (log lines, tests).
const char* AdEventName(AdEvent event);

/// The targeting of one load; the game always sends an empty one.
struct AdRequest {};

/// A banner's size in screen points; the standard banner is 320 x 50.
struct AdSize {
  int width = 320;
  int height = 50;
  static AdSize Banner() { return {}; }
};

enum class AdPosition { Bottom, Top };

/// Receives an ad object's reports; `message` says why a load failed (empty otherwise).
using AdHandler = std::function<void(AdEvent event, const std::string& message)>;

/// One ad object. Shared by whoever asked for it and by the service while it is on screen.
class Ad {
 public:
  Ad(AdKind kind, std::string unitId) : m_kind(kind), m_unitId(std::move(unitId)) {}
  virtual ~Ad() = default;
  Ad(const Ad&) = delete;
  Ad& operator=(const Ad&) = delete;

  AdKind Kind() const { return m_kind; }
  const std::string& UnitId() const { return m_unitId; }

  /// Starts loading an ad for the object's unit. A loaded banner appears at once.
  virtual void LoadAd(const AdRequest& request) = 0;
  /// Loads for another unit (the rewarded video is one object for every unit).
  void LoadAd(const AdRequest& request, const std::string& unitId) {
    m_unitId = unitId;
    LoadAd(request);
  }
  /// A loaded ad that has not been shown yet (interstitials and videos show once per load).
  virtual bool IsLoaded() const = 0;
  /// Puts a loaded ad on screen; does nothing when none is loaded.
  virtual void Show() = 0;
  /// Takes a banner off the screen (a later load shows it again).
  virtual void Hide() = 0;

  /// Adds a handler that is called while `owner` is alive; once it is gone the handler is
  /// dropped, so a behaviour that dies with its scene is never called back.
  void Subscribe(std::weak_ptr<const void> owner, AdHandler handler);
  /// Delivers a report to the live handlers (the service calls this at the start of a frame).
  void Deliver(AdEvent event, const std::string& message = "");

 private:
  AdKind m_kind;
  std::string m_unitId;
  struct Subscription {
    std::weak_ptr<const void> owner;
    AdHandler handler;
  };
  std::vector<Subscription> m_handlers;
};

class AdService {
 public:
  virtual ~AdService() = default;
  /// Starts the service; `done` is called at the start of a later frame once it is ready.
  virtual void Initialize(std::function<void()> done) = 0;
  /// A banner for `unitId` of the given size and screen position; it appears once loaded.
  virtual std::shared_ptr<Ad> CreateBanner(const std::string& unitId, AdSize size, AdPosition position) = 0;
  /// A full-screen ad shown between stages.
  virtual std::shared_ptr<Ad> CreateInterstitial(const std::string& unitId) = 0;
  /// The service's one rewarded-video object.
  virtual std::shared_ptr<Ad> RewardedVideo() = 0;
  /// False when ads are turned off: every ad object stays unloaded and reports nothing.
  virtual bool Enabled() const = 0;

  /// Whether the game is in the foreground; an interstitial is only shown while it is.
  void SetForeground(bool foreground) { m_foreground = foreground; }
  bool InForeground() const { return m_foreground; }
  /// The deployment settings the service was made with.
  const AdConfig& Config() const { return m_config; }

 protected:
  explicit AdService(AdConfig config) : m_config(std::move(config)) {}

 private:
  AdConfig m_config;
  bool m_foreground = true;
};

/// The process's service: a disabled one until the application installs another.
AdService& Ads();
/// Replaces the process's service; nullptr restores the disabled one. Main thread only.
void InstallAdService(std::shared_ptr<AdService> service);

}  // namespace uc
