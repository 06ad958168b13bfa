#pragma once
/// A 2D light: brightens the darkness layer (Camera2D::ambientLight) around its entity.
/// A point light fades from full at its centre to nothing at `radius`; an area light is full
/// over a box of `size` and fades out over `radius` beyond the box's edges.
#include <string>

#include "engine/Component.h"
#include "engine/Fields.h"

namespace uc {

class Light2D : public Component {
 public:
  /// "Point" or "Area".
  std::string lightType = "Point";
  Color color{1, 0.92f, 0.8f, 1};
  /// 0 is dark; 1 adds the full colour. Game code may rewrite it every frame.
  float intensity = 1;
  /// World units: a point light's reach, or an area light's soft edge.
  float radius = 4;
  /// World units: the lit box of an area light (ignored by point lights).
  Vec2 size{4, 4};

  bool IsArea() const { return lightType == "Area"; }

  static constexpr auto fields =
      std::tuple{Field("lightType", &Light2D::lightType), Field("color", &Light2D::color),
                 Field("intensity", &Light2D::intensity), Field("radius", &Light2D::radius),
                 Field("size", &Light2D::size)};
};

}  // namespace uc
