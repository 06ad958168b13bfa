#pragma once
// The platform's preferred language as SDL reports it (phones, the browser, desktops).
#include <string>

namespace uc::detail {
/// "de_DE", "fr", ... or empty when the platform says nothing.
std::string PreferredLocaleName();
}  // namespace uc::detail
