#pragma once

namespace uc {

/// A body whose touch hurts the player (enemies, bosses): the vitals add its `damage` to the
/// blow. Implemented as a second base of the controller; found with `GetComponent<Attacker>()`.
class Attacker {
 public:
  virtual ~Attacker() = default;
  /// The controller's contact `damage`, in health points.
  virtual float ContactDamage() const = 0;
};

}  // namespace uc
