#pragma once
#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/ads/AdFields.h"
#include "engine/ads/AdService.h"

namespace uc {

class UIText;

/// The game's only contact with the advertising service: the bottom banner during play and the
/// interstitial between stages and after death, driven by the run controller.
class AdMobScript : public Behaviour {
 public:
  /// The last load result, for the designers' debug label.
  Ref<UIText> adStatus;
  // Deployment settings (assets/ads.json), never literals of the code.
  std::string appID;
  std::string bannerAdID;
  std::string interstitialAdID;
  std::string videoAdID;
  std::shared_ptr<Ad> banner;
  std::shared_ptr<Ad> interstitial;
  std::shared_ptr<Ad> rewardedVideo;

  AdMobScript();

  void OnStart() override;

  void RequestBanner();
  void ShowBannerAd();
  void RequestInterstitial();
  void ShowInterstitialAd();
  void RequestRewardBaseVideo();
  void ShowVideoRewardAd();
  /// Takes the banner off the screen (the player turned ads off).
  void HideAds();

  void HandleOnAdLoaded();
  void HandleOnAdFailedToLoad();
  void HandleOnAdOpened();
  void HandleOnAdClosed();
  void HandleOnAdLeavingApplication();

 private:
  void Subscribe(Ad& ad);
  // The player turned ads off in the settings; what was asked for before stays unshown.
  bool TurnedOff() const;
  // Handlers hold only a weak view of this, so none reaches a behaviour that has gone.
  std::shared_ptr<char> m_life = std::make_shared<char>();

 public:  // the lists come last, once every member is declared
  static constexpr auto fields = std::tuple{Field("adStatus", &AdMobScript::adStatus),
                                            Field("appID", &AdMobScript::appID),
                                            Field("bannerAdID", &AdMobScript::bannerAdID),
                                            Field("interstitialAdID", &AdMobScript::interstitialAdID),
                                            Field("videoAdID", &AdMobScript::videoAdID),
                                            Field("banner", &AdMobScript::banner),
                                            Field("interstitial", &AdMobScript::interstitial),
                                            Field("rewardedVideo", &AdMobScript::rewardedVideo)};
  static constexpr auto operations =
      std::tuple{Op("RequestBanner", &AdMobScript::RequestBanner),
                 Op("ShowBannerAd", &AdMobScript::ShowBannerAd),
                 Op("RequestInterstitial", &AdMobScript::RequestInterstitial),
                 Op("ShowInterstitialAd", &AdMobScript::ShowInterstitialAd),
                 Op("RequestRewardBaseVideo", &AdMobScript::RequestRewardBaseVideo),
                 Op("ShowVideoRewardAd", &AdMobScript::ShowVideoRewardAd),
                 Op("HideAds", &AdMobScript::HideAds),
                 Op("HandleOnAdLoaded", &AdMobScript::HandleOnAdLoaded),
                 Op("HandleOnAdFailedToLoad", &AdMobScript::HandleOnAdFailedToLoad),
                 Op("HandleOnAdOpened", &AdMobScript::HandleOnAdOpened),
                 Op("HandleOnAdClosed", &AdMobScript::HandleOnAdClosed),
                 Op("HandleOnAdLeavingApplication", &AdMobScript::HandleOnAdLeavingApplication)};
};

}  // namespace uc
