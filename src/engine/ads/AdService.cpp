#include "engine/ads/AdService.h"

#include "engine/Log.h"

namespace uc {

const char* AdEventName(AdEvent event) {
  switch (event) {
    case AdEvent::Loaded:
      return "Loaded";
    case AdEvent::FailedToLoad:
      return "FailedToLoad";
    case AdEvent::Opened:
      return "Opened";
    case AdEvent::Closed:
      return "Closed";
    case AdEvent::LeavingApplication:
      return "LeavingApplication";
  }
  return "?";
}

void Ad::Subscribe(std::weak_ptr<const void> owner, AdHandler handler) {
  m_handlers.push_back({std::move(owner), std::move(handler)});
}

void Ad::Deliver(AdEvent event, const std::string& message) {
  // A handler may subscribe more handlers or drop the last owner; work on a copy.
  std::vector<Subscription> now;
  for (auto it = m_handlers.begin(); it != m_handlers.end();) {
    if (it->owner.expired()) {
      it = m_handlers.erase(it);
    } else {
      now.push_back(*it);
      ++it;
    }
  }
  for (auto& s : now) {
    auto keep = s.owner.lock();
    if (!keep) continue;
    // Reports come from the frame's start, outside any behaviour's callback: a handler that
    // fails ends there, like a callback, and the game goes on.
    try {
      s.handler(event, message);
    } catch (const std::exception& e) {
      Log(std::string("Ad report ") + AdEventName(event) + ": " + e.what());
    }
  }
}

namespace {

// Ads turned off: objects that never load and never report.
class InertAd : public Ad {
 public:
  using Ad::Ad;
  void LoadAd(const AdRequest&) override {}
  bool IsLoaded() const override { return false; }
  void Show() override {}
  void Hide() override {}
};

class DisabledAdService : public AdService {
 public:
  DisabledAdService() : AdService(AdConfig{}) {}
  void Initialize(std::function<void()>) override {}
  std::shared_ptr<Ad> CreateBanner(const std::string& unitId, AdSize, AdPosition) override {
    return std::make_shared<InertAd>(AdKind::Banner, unitId);
  }
  std::shared_ptr<Ad> CreateInterstitial(const std::string& unitId) override {
    return std::make_shared<InertAd>(AdKind::Interstitial, unitId);
  }
  std::shared_ptr<Ad> RewardedVideo() override {
    if (!m_video) m_video = std::make_shared<InertAd>(AdKind::RewardedVideo, "");
    return m_video;
  }
  bool Enabled() const override { return false; }

 private:
  std::shared_ptr<Ad> m_video;
};

std::shared_ptr<AdService>& Current() {
  static std::shared_ptr<AdService> service = std::make_shared<DisabledAdService>();
  return service;
}

}  // namespace

AdService& Ads() { return *Current(); }

void InstallAdService(std::shared_ptr<AdService> service) {
  Current() = service ? std::move(service) : std::make_shared<DisabledAdService>();
}

}  // namespace uc
