/*
 * Stands in for real advertising and builds the scene the run tests share. The service hands out
 * ads that append their own requests to the service's one list of calls, so creation, loading and
 * showing can be checked in the order they happened. Tests read that list directly or count exact
 * matches in it.
 */
#include "RunTestSupport.h"

#include <algorithm>

namespace uc::test {

namespace {

class RecordingAd : public Ad {
 public:
  // Keeps a reference to the service, which must therefore outlive the ad. The loaded flag is
  // copied here, so changing it on the service affects only ads created afterwards.
  RecordingAd(RecordingAdService& s, AdKind kind, std::string unit, bool loaded)
      : Ad(kind, std::move(unit)), m_service(s), m_loaded(loaded) {}
  void LoadAd(const AdRequest&) override { m_service.calls.push_back("Load " + Name()); }
  bool IsLoaded() const override { return m_loaded; }
  void Show() override { m_service.calls.push_back("Show " + Name()); }
  void Hide() override { m_service.calls.push_back("Hide " + Name()); }

 private:
  // Builds the second word of the recorded call, as in "Show Interstitial"; tests match these
  // strings exactly.
  std::string Name() const {
    return Kind() == AdKind::Banner ? "Banner" : Kind() == AdKind::Interstitial ? "Interstitial" : "Video";
  }
  RecordingAdService& m_service;
  bool m_loaded;
};

AdConfig TestConfig() {
  AdConfig c;
  c.enabled = true;
  c.appID = "test-app";
  c.bannerAdID = "test-banner";
  c.interstitialAdID = "test-interstitial";
  c.videoAdID = "test-video";
  return c;
}

}  // namespace

RecordingAdService::RecordingAdService() : AdService(TestConfig()) {}

std::shared_ptr<Ad> RecordingAdService::CreateBanner(const std::string& unitId, AdSize, AdPosition) {
  calls.push_back("CreateBanner " + unitId);
  return std::make_shared<RecordingAd>(*this, AdKind::Banner, unitId, loaded);
}

std::shared_ptr<Ad> RecordingAdService::CreateInterstitial(const std::string& unitId) {
  calls.push_back("CreateInterstitial " + unitId);
  return std::make_shared<RecordingAd>(*this, AdKind::Interstitial, unitId, loaded);
}

std::shared_ptr<Ad> RecordingAdService::RewardedVideo() {
  calls.push_back("RewardedVideo");
  return std::make_shared<RecordingAd>(*this, AdKind::RewardedVideo, "", loaded);
}

int RecordingAdService::Count(const std::string& call) const {
  return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

Json RunScene(const Json& extraEntities) {
  Json entities = {
      {{"name", "Audio"}, {"base", "template:menus/audio_manager"}},
      {{"name", "Player"}, {"base", "template:player/player"}},
      {{"name", "GameManager"},
       {"base", "template:run/game_manager"},
       {"components", {{{"type", "GameManager"}, {"fields", {{"player", "#Player"}}}}}}},
  };
  // Extra entities go after the three standard ones.
  for (const auto& e : extraEntities) entities.push_back(e);
  return {{"entities", entities}};
}

}  // namespace uc::test
