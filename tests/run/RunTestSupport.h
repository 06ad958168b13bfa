#pragma once
// Shared pieces of the run tests: a stage-like scene around the run controller, and an
// advertising service that writes down what it is asked.
#include <memory>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/ads/AdService.h"

namespace uc::test {

/// Records every request in `calls` ("CreateBanner", "Load Banner", "Show Interstitial", ...).
class RecordingAdService : public AdService {
 public:
  RecordingAdService();
  void Initialize(std::function<void()> done) override { calls.push_back("Initialize"); }
  std::shared_ptr<Ad> CreateBanner(const std::string& unitId, AdSize size, AdPosition position) override;
  std::shared_ptr<Ad> CreateInterstitial(const std::string& unitId) override;
  std::shared_ptr<Ad> RewardedVideo() override;
  bool Enabled() const override { return true; }
  int Count(const std::string& call) const;

  std::vector<std::string> calls;
  /// Whether the ads made from now on report themselves loaded.
  bool loaded = true;
};

/// Installs a service for the life of the object, then puts the disabled one back.
class ScopedAds {
 public:
  explicit ScopedAds(std::shared_ptr<AdService> s) { InstallAdService(std::move(s)); }
  ~ScopedAds() { InstallAdService(nullptr); }
};

/// A scene with the sound cues, the run controller and a player, the way a stage has them.
Json RunScene(const Json& extraEntities = Json::array());

}  // namespace uc::test
