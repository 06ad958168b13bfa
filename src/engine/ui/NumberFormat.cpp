/*
 * Writes numbers as text and works out which decimal separator the user expects. The double
 * version formats first and then swaps the separator in. The separator comes from the first
 * environment variable that is set, or else from the platform's preferred locale, and is kept in
 * g_separator, where '\0' means it has not been looked up.
 */
#include "engine/ui/NumberFormat.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "engine/detail/SdlLocale.h"

namespace uc {

namespace {
char g_separator = '\0';

// Languages whose numbers use a decimal comma (the common written form in each).
constexpr std::string_view kCommaLanguages[] = {
    "af", "az", "be", "bg", "bs", "ca", "cs", "da", "de", "el", "es", "et", "eu", "fi", "fo", "fr",
    "gl", "hr", "hu", "hy", "id", "is", "it", "ka", "kk", "ky", "lt", "lv", "mk", "mn", "nb", "nl",
    "nn", "no", "pl", "pt", "ro", "ru", "sk", "sl", "sq", "sr", "sv", "tr", "uk", "uz", "vi"};
// Places that write a point although their language elsewhere writes a comma.
constexpr std::string_view kPointPlaces[] = {"de_CH", "de_LI", "it_CH", "es_MX", "es_US", "es_419", "es_PR",
                                             "es_DO", "es_GT", "es_HN", "es_NI", "es_PA", "es_SV",  "es_PE"};

// A search that found no delimiter passes npos here, which keeps the whole string.
std::string_view Trim(std::string_view s, size_t n) { return s.substr(0, std::min(s.size(), n)); }
}  // namespace

std::string FormatNumber(long long v) { return std::to_string(v); }

std::string FormatNumber(double v, char sep) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v < 0 ? "-Infinity" : "Infinity";
  char buf[48];
  // %G turns to an exponent from seven integer digits up and for very small values: 12345678 gives
  // "1.234568E+07" and 0.00001 gives "1E-05".
  std::snprintf(buf, sizeof buf, "%.7G", v);
  std::string s(buf);
  // printf writes the C locale's point whatever the process locale says; swap in ours.
  for (char& c : s)
    if (c == '.' || c == ',') c = sep;
  return s;
}

std::string FormatNumber(double v) { return FormatNumber(v, UserDecimalSeparator()); }

char DecimalSeparatorOf(const std::string& localeName) {
  std::string_view name(localeName);
  if (name.empty() || name == "C" || name == "POSIX" || name.rfind("C.", 0) == 0) return '.';
  // "de_CH.UTF-8" splits into "de" and "CH". The language asks for a comma, then the place "de_CH"
  // withdraws it, so the answer is a point.
  size_t langEnd = name.find_first_of("_-.@");
  std::string lang(Trim(name, langEnd));
  for (char& c : lang) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::string country;
  if (langEnd != std::string_view::npos && (name[langEnd] == '_' || name[langEnd] == '-')) {
    std::string_view rest = name.substr(langEnd + 1);
    country = std::string(Trim(rest, rest.find_first_of(".@_-")));
    for (char& c : country) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  bool comma = false;
  for (auto l : kCommaLanguages) comma = comma || lang == l;
  // A place can only take a comma away, never add one; without a country this is "de_", which
  // matches no entry.
  std::string place = lang + "_" + country;
  for (auto p : kPointPlaces) comma = comma && place != p;
  return comma ? ',' : '.';
}

char UserDecimalSeparator() {
  if (g_separator) return g_separator;
  for (const char* var : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
    const char* v = std::getenv(var);
    // An empty variable counts as unset. The first one with a value ends the search even if its
    // name is unknown, so LC_ALL=C gives a point whatever LANG says.
    if (v && *v) {
      g_separator = DecimalSeparatorOf(v);
      return g_separator;
    }
  }
  g_separator = DecimalSeparatorOf(detail::PreferredLocaleName());
  return g_separator;
}

void SetUserDecimalSeparator(char separator) { g_separator = separator; }

}  // namespace uc
