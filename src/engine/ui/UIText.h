#pragma once
/// A text label in a UIRect, drawn with a TrueType font (assets/fonts/<font>.ttf, or the
/// DejaVu fonts of the system). One line, vertically centred in the box.
#include <string>

#include "engine/Component.h"
#include "engine/Fields.h"

namespace uc {

class UIText : public Component {
 public:
  std::string text;
  /// A font file name without ".ttf": "DejaVuSans", "DejaVuSans-Bold", "DejaVuSansMono".
  std::string font = "DejaVuSans-Bold";
  /// Height in logical pixels.
  float fontSize = 8;
  Color color;
  /// "Left", "Center" or "Right" within the box.
  std::string alignment = "Left";
  /// A dark one-pixel rim, for labels over a busy picture.
  bool outline = false;

  void SetText(const std::string& t) { text = t; }
  /// A whole number written plainly.
  void SetNumber(long long v);
  void SetNumber(int v) { SetNumber(static_cast<long long>(v)); }
  /// A float in the short general form, with the user's decimal separator.
  void SetNumber(float v);

  static constexpr auto fields = std::tuple{Field("text", &UIText::text),
                                            Field("font", &UIText::font),
                                            Field("fontSize", &UIText::fontSize, Range(1, 512)),
                                            Field("color", &UIText::color),
                                            Field("alignment", &UIText::alignment),
                                            Field("outline", &UIText::outline)};
};

}  // namespace uc
