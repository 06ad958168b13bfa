#pragma once
#include "run/PlayerData.h"

namespace uc {

/// Whoever carries the run through a stage (the player's vitals): the run controller and the
/// exit save, load and reset the run through it. Implemented as a second base of the behaviour;
/// found with `GetComponent<RunCarrier>()` or held in a `Ref<RunCarrier>`.
class RunCarrier {
 public:
  virtual ~RunCarrier() = default;
  /// The run as it stands, in the form the save file holds.
  virtual PlayerData RunRecord() const = 0;
  /// Takes on `record` as the run's current values.
  virtual void TakeRunRecord(const PlayerData& record) = 0;
  /// The health a new run starts with, in health points.
  virtual float NewRunHealth() const = 0;
};

}  // namespace uc
