#pragma once

namespace uc {
/// Plugs advertising into the executable: the local house-ad service with the deployment
/// settings of assets/ads.json, unless --no-ads, the file's "enabled": false or the stored
/// setting "NoAds" (1) turns it off.
void InstallAds();
}  // namespace uc
