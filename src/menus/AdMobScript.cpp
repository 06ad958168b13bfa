/*
 * Requests and shows banner, interstitial and video ads through the Ads() service. Each kind has a
 * request step that must come before its show step, since the request creates or fetches the ad
 * object that the show step uses. Events of the banner and the interstitial come back through
 * Subscribe to the HandleOn methods, which log them and put load results on the label.
 */
#include "menus/AdMobScript.h"

#include "engine/ui/UIText.h"

namespace uc {

AdMobScript::AdMobScript() {
  const AdConfig& c = Ads().Config();
  appID = c.appID;
  bannerAdID = c.bannerAdID;
  interstitialAdID = c.interstitialAdID;
  videoAdID = c.videoAdID;
}

void AdMobScript::OnStart() {
  Ads().Initialize([] {});
}

void AdMobScript::Subscribe(Ad& ad) {
  ad.Subscribe(m_life, [this](AdEvent event, const std::string&) {
    switch (event) {
      case AdEvent::Loaded:
        HandleOnAdLoaded();
        break;
      case AdEvent::FailedToLoad:
        HandleOnAdFailedToLoad();
        break;
      case AdEvent::Opened:
        HandleOnAdOpened();
        break;
      case AdEvent::Closed:
        HandleOnAdClosed();
        break;
      case AdEvent::LeavingApplication:
        HandleOnAdLeavingApplication();
        break;
    }
  });
}

void AdMobScript::RequestBanner() {
  banner = Ads().CreateBanner(bannerAdID, AdSize::Banner(), AdPosition::Bottom);
  Subscribe(*banner);
}

// Read from the settings at each call, so a change takes effect at the next attempt to show an ad.
bool AdMobScript::TurnedOff() const { return Settings().Get("NoAds") >= 1; }

void AdMobScript::ShowBannerAd() {
  // Checked ahead of the setting, so a missing RequestBanner throws even when ads are turned off.
  if (!banner) throw MissingReference("no banner requested");
  if (TurnedOff()) return;
  banner->LoadAd(AdRequest{});
}

void AdMobScript::HideAds() {
  if (banner) banner->Hide();
}

void AdMobScript::RequestInterstitial() {
  interstitial = Ads().CreateInterstitial(interstitialAdID);
  // Subscribing comes before LoadAd so that a result arriving during the load still reaches the
  // handlers.
  Subscribe(*interstitial);
  interstitial->LoadAd(AdRequest{});
}

void AdMobScript::ShowInterstitialAd() {
  if (TurnedOff()) return;
  // An ad that has not finished loading is skipped, not waited for; the caller has to ask again.
  if (interstitial && interstitial->IsLoaded()) interstitial->Show();
}

void AdMobScript::RequestRewardBaseVideo() {
  rewardedVideo = Ads().RewardedVideo();
  rewardedVideo->LoadAd(AdRequest{}, videoAdID);
}

void AdMobScript::ShowVideoRewardAd() {
  if (TurnedOff()) return;
  if (rewardedVideo && rewardedVideo->IsLoaded()) rewardedVideo->Show();
}

void AdMobScript::HandleOnAdLoaded() {
  LogLine("Ad Loaded");
  if (UIText* label = adStatus.Get()) label->SetText("Ad Loaded");
}

void AdMobScript::HandleOnAdFailedToLoad() {
  LogLine("Ad Failed To Load");
  if (UIText* label = adStatus.Get()) label->SetText("Ad Failed To Load");
}

void AdMobScript::HandleOnAdOpened() { LogLine("HandleAdOpened event received"); }

void AdMobScript::HandleOnAdClosed() { LogLine("HandleAdClosed event received"); }

void AdMobScript::HandleOnAdLeavingApplication() { LogLine("HandleAdLeavingApplication event received"); }

}  // namespace uc
