#pragma once
#include <string>

#include "engine/Behaviour.h"

namespace uc {

/// Something near the player that it can take with one action: a chest to open, a pedestal to
/// equip, a stand to buy from. Its card shows while the player's "UI" sensor touches it (and a
/// while after); when several cards are up at once only the one nearest the player is drawn,
/// so the cards never cover one another, and the action key ("E", the pad's Y) goes to it.
class Offer {
 public:
  virtual ~Offer() = default;
  /// The card would be up now (the sensor touches it, or its countdown still runs).
  virtual bool CardWanted() const = 0;
  /// The sensor touches it at this moment: the action key may take it.
  virtual bool InReach() const = 0;
  /// The action of its card.
  virtual void TakeOffer() = 0;
  /// Where it stands.
  virtual Vec3 OfferPosition() const = 0;
};

/// Whether `self` is the nearest to the player of the offers that pass `test`.
bool IsNearestOffer(const World& world, const Offer& self, bool (*test)(const Offer&));

/// Shared by every offer: shows its card only if it is the nearest wanted one, and takes the
/// offer when the action key was pressed this frame and it is the nearest in reach; while the
/// game is paused no card shows and the key takes nothing.
void RunOfferFrame(Component& self, Offer& offer, EntityRef& card);

/// A record's description as the card's one line shows it: the authored line breaks become spaces.
inline std::string OneLine(std::string text) {
  for (char& c : text)
    if (c == '\n') c = ' ';
  return text;
}

/// The card timer: kept up for 3 s after the sensor has left.
struct CardTimer {
  /// Each step while the sensor stays.
  static void Stay(float& showUITime, bool& startCount) {
    showUITime = 3;
    startCount = false;
  }
  /// Every step: counts down once the sensor has left; true while the card should be up.
  static bool Step(float& showUITime, bool startCount, float dt) {
    if (startCount) showUITime -= dt;
    return showUITime > 0;
  }
};

}  // namespace uc
