#pragma once
/// The deployment settings of advertising (assets/ads.json):
///
///   {"enabled": true, "appID": "...", "bannerAdID": "...", "interstitialAdID": "...",
///    "videoAdID": "...", "local": {"fill": true, "loadFrames": 2}}
///
/// The identifiers belong to the deployment, not to the code; "local" tunes the service that
/// runs without a network (whether loads succeed, and how many frames they take).
#include <string>

namespace uc {

struct AdConfig {
  bool enabled = false;
  std::string appID;
  std::string bannerAdID;
  std::string interstitialAdID;
  std::string videoAdID;
  /// Local service: loads succeed (true) or report a failure to load (false).
  bool localFill = true;
  /// Local service: frames between a load and its report (at least 1).
  int localLoadFrames = 2;
  /// Local service: the lines of the house banner and of the full-screen card (the app gives
  /// the game's own).
  std::string houseBanner = "A house advertisement";
  std::string houseCardHeadline = "Advertisement";
  std::string houseCardBody = "";

  /// Reads the file. A missing file gives a disabled configuration; a malformed one throws
  /// DataError naming the file and the key.
  static AdConfig Load(const std::string& file);
};

}  // namespace uc
