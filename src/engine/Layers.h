#pragma once
/// Named layers (assets/layers.json) and layer masks.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Fields.h"

namespace uc {

/// A set of layers, one bit per layer number.
struct LayerMask {
  uint32_t bits = 0;
  bool Contains(int layer) const { return layer >= 0 && layer < 32 && (bits >> layer) & 1u; }
  bool operator==(const LayerMask&) const = default;
  static LayerMask Of(int layer) { return {layer >= 0 && layer < 32 ? 1u << layer : 0u}; }
  static constexpr LayerMask All() { return {0xffffffffu}; }
};

/// The project's layer table. Process-wide, loaded once from data.
class Layers {
 public:
  /// Loads {"layers": [...names by number...], "queryIgnored": "Ignore Raycast",
  /// "noCollision": [["A","B"], ...]}. Throws DataError on bad data.
  static void Load(const std::string& file);
  /// Sets the table in code (tests).
  static void Set(std::vector<std::string> names, const std::string& queryIgnored = "Ignore Raycast");
  /// Layer number by name, -1 if unknown.
  static int NameToLayer(const std::string& name);
  static std::string LayerToName(int layer);
  /// Every layer but the one reserved for objects that queries ignore.
  static LayerMask DefaultQueryMask();
  static LayerMask GetMask(const std::vector<std::string>& names);
  /// Whether solid colliders of the two layers push each other.
  static bool Collide(int a, int b);
  static void SetCollide(int a, int b, bool collide);
  static uint32_t CollisionMaskOf(int layer);
};

template <>
struct FieldTraits<LayerMask> {
  /// A list of layer names, or a number of bits.
  static void Read(const Json& j, LayerMask& v, LoadContext& ctx);
  static Json Write(const LayerMask& v);
  static void Remap(LayerMask&, const CloneMap&) {}
};

}  // namespace uc
