// Numbers as the HUD writes them: whole numbers plainly, floats in the short general form, with
// the decimal separator of the user's language.
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <string>

#include "engine/ui/NumberFormat.h"
#include "engine/ui/UIText.h"

namespace uc {
namespace {

// Float literals are widened to double, so 99.7f arrives as about 99.699997, and rounding to seven
// significant digits gives back 99.7. Eight digits no longer fit, hence 1.234568E+07 for 12345678.
// NaN and infinity are words and take no separator.
TEST(NumberFormatTest, FloatsInTheShortGeneralForm) {
  struct Case {
    double v;
    const char* point;
    const char* comma;
  } cases[] = {{1.0f, "1", "1"},
               {12.5f, "12.5", "12,5"},
               {99.7f, "99.7", "99,7"},
               {0.1f, "0.1", "0,1"},
               {1.0f / 3, "0.3333333", "0,3333333"},
               {-2.5f, "-2.5", "-2,5"},
               {0, "0", "0"},
               {1234567, "1234567", "1234567"},
               {12345678, "1.234568E+07", "1,234568E+07"},
               {0.0001f, "0.0001", "0,0001"},
               {0.00001f, "1E-05", "1E-05"},
               {3.0f * 1.5f, "4.5", "4,5"},
               {std::numeric_limits<double>::quiet_NaN(), "NaN", "NaN"},
               {-std::numeric_limits<double>::infinity(), "-Infinity", "-Infinity"}};
  for (const auto& c : cases) {
    EXPECT_EQ(FormatNumber(c.v, '.'), c.point) << c.v;
    EXPECT_EQ(FormatNumber(c.v, ','), c.comma) << c.v;
  }
}

// Integers have no digit limit: thirteen digits are written out, where a double of eight already
// turns to an exponent.
TEST(NumberFormatTest, WholeNumbersArePlainDecimal) {
  EXPECT_EQ(FormatNumber(0), "0");
  EXPECT_EQ(FormatNumber(-5), "-5");
  EXPECT_EQ(FormatNumber(1234567), "1234567");
  EXPECT_EQ(FormatNumber(1234567890123LL), "1234567890123");
}

// The country can overrule the language: es_ES takes a comma but es_MX a point, and de_CH differs
// from plain German. Encoding and @ suffixes make no difference, a hyphen works like an
// underscore, and C, POSIX or an empty name gives a point.
TEST(NumberFormatTest, TheSeparatorFollowsTheLanguageAndPlace) {
  struct Case {
    const char* locale;
    char sep;
  } cases[] = {{"de_DE.UTF-8", ','}, {"en_US.UTF-8", '.'}, {"en_GB", '.'}, {"fr", ','},
               {"fr_CA.UTF-8", ','}, {"pt-BR", ','},       {"es_ES", ','}, {"es_MX", '.'},
               {"de_CH", '.'},       {"ru_RU.UTF-8", ','}, {"ja_JP", '.'}, {"zh_CN", '.'},
               {"C", '.'},           {"C.UTF-8", '.'},     {"POSIX", '.'}, {"", '.'},
               {"nl_NL@euro", ','}};
  for (const auto& c : cases) EXPECT_EQ(DecimalSeparatorOf(c.locale), c.sep) << c.locale;
}

TEST(NumberFormatTest, TheUsersLocaleIsReadFromTheEnvironment) {
  // Saves a variable and puts it back at the end of the scope. The flag keeps a variable that was
  // unset apart from one set to an empty string.
  struct Env {
    std::string name, old;
    bool had;
    explicit Env(const char* n) : name(n), had(std::getenv(n) != nullptr) {
      if (had) old = std::getenv(n);
    }
    ~Env() {
      if (had)
        setenv(name.c_str(), old.c_str(), 1);
      else
        unsetenv(name.c_str());
    }
  } all("LC_ALL"), numeric("LC_NUMERIC");
  setenv("LC_ALL", "de_DE.UTF-8", 1);
  // '\0' is no separator but a request to go by the environment again, needed after each setenv.
  SetUserDecimalSeparator('\0');
  EXPECT_EQ(UserDecimalSeparator(), ',');
  UIText label;
  label.SetNumber(2.5f);
  EXPECT_EQ(label.text, "2,5");
  label.SetNumber(7LL);
  EXPECT_EQ(label.text, "7");
  // LC_ALL wins over LC_NUMERIC.
  setenv("LC_NUMERIC", "de_DE.UTF-8", 1);
  setenv("LC_ALL", "en_US.UTF-8", 1);
  SetUserDecimalSeparator('\0');
  EXPECT_EQ(FormatNumber(2.5f), "2.5");
  SetUserDecimalSeparator('\0');
}

}  // namespace
}  // namespace uc
