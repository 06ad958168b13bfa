/*
 * Queues a setup hook that, once run with the engine, reads the ad settings, overlays the game's
 * own house texts and installs either a local ad service or none. The hook only waits in a list,
 * so it has to be queued before the setup hooks are run.
 */
#include "app/AdsModule.h"

#include <memory>

#include "app/AppHooks.h"
#include "app/GameIdentity.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ads/Foreground.h"
#include "engine/ads/LocalAdService.h"

namespace uc {

namespace {

void Setup(Engine& engine, const AppOptions& o) {
  AdConfig config = AdConfig::Load(engine.Config().assetsDir + "/ads.json");
  config.houseBanner = kGame.houseBanner;
  config.houseCardHeadline = kGame.houseCardHeadline;
  config.houseCardBody = kGame.houseCardBody;
  // The first switch that applies wins, so the log names one reason even when several are set.
  const char* off = nullptr;
  if (o.noAds)
    off = "--no-ads";
  else if (!config.enabled)
    off = "assets/ads.json";
  else if (engine.Settings().Get("NoAds") >= 1)
    off = "the stored setting \"NoAds\"";
  if (off) {
    Log(std::string("ads: turned off by ") + off);
    InstallAdService(nullptr);
    return;
  }
  auto service = std::make_shared<LocalAdService>(config);
  // The foreground check runs first so that a show asked for in this frame sees it fresh.
  engine.AddFrameHook([](Engine&) { Ads().SetForeground(GameInForeground()); });
  service->Attach(engine);
  InstallAdService(service);
}

}  // namespace

void InstallAds() { AppHooks::Instance().setup.push_back(Setup); }

}  // namespace uc
