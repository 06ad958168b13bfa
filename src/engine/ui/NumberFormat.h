#pragma once
/// Numbers as the player reads them: whole numbers in plain decimal ("1234", "-5"), floats in
/// the short general form (up to 7 significant digits, no trailing zeros: "1", "12.5",
/// "0.3333333", "1.234568E+07"), with the decimal separator of the user's language.
#include <string>

namespace uc {

std::string FormatNumber(long long v);
inline std::string FormatNumber(int v) { return FormatNumber(static_cast<long long>(v)); }
std::string FormatNumber(double v);
inline std::string FormatNumber(float v) { return FormatNumber(static_cast<double>(v)); }
/// The same with a given decimal separator (tests, previews).
std::string FormatNumber(double v, char decimalSeparator);
inline std::string FormatNumber(float v, char decimalSeparator) {
  return FormatNumber(static_cast<double>(v), decimalSeparator);
}

/// The decimal separator of a locale name such as "de_DE.UTF-8", "fr", "en-GB", "pt_BR"
/// ('.' for "C", "POSIX", an empty or an unknown name).
char DecimalSeparatorOf(const std::string& localeName);
/// The user's decimal separator, looked up once: LC_ALL, LC_NUMERIC, LANG, then the
/// platform's preferred languages.
char UserDecimalSeparator();
/// Overrides the user's separator (a settings screen, tests); '\0' looks it up again.
void SetUserDecimalSeparator(char separator);

}  // namespace uc
