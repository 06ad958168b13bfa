#pragma once
/// The on-screen part of a local house ad: the banner strip, or the full-screen card whose close
/// control calls `Close` and whose body calls `Visit`. Made and removed by LocalAdService.
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Fields.h"

namespace uc {

class LocalAdService;

class AdCard : public Component {
 public:
  /// "banner", "interstitial" or "video".
  std::string kind;

  /// The close control: the card goes, the ad reports it was closed.
  void Close();
  /// The ad itself: the ad reports the player leaving for the advertiser, then closes.
  void Visit();

  /// Set by the service that made the card.
  std::weak_ptr<LocalAdService> service;

  static constexpr auto fields = std::tuple{Field("kind", &AdCard::kind)};
  static constexpr auto operations = std::tuple{Op("Close", &AdCard::Close), Op("Visit", &AdCard::Visit)};
};

/// Registers the advertising components (RegisterEngineTypes calls it).
void RegisterAdTypes();

}  // namespace uc
