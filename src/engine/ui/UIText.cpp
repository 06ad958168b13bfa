/*
 * Writes whole numbers and floats into the label through FormatNumber.
 */
#include "engine/ui/UIText.h"

#include "engine/ui/NumberFormat.h"

namespace uc {

void UIText::SetNumber(long long v) { text = FormatNumber(v); }

void UIText::SetNumber(float v) { text = FormatNumber(v); }

}  // namespace uc
