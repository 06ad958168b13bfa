// The fast reader of plain data files must build the very tree the JSON library builds (number
// kinds included: dumps and field reads tell unsigned, signed and double apart), and give up on
// every text the library refuses, so the library's messages stay.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "engine/PlainJsonReader.h"

namespace uc {
namespace {

// Judges a JSON reader by parsing the same text twice, once with it and once with the library, and
// comparing the two trees strictly. Same does the comparing, and Disagreement turns the outcome
// into a message that is empty when all is well. A reader that gives up raises no complaint there,
// so the tests that need a text to be read ask Read directly or count its successes. The texts
// come from data files on disk, a hand-written list of edge cases, and random trees written out by
// dump.
bool Same(const Json& a, const Json& b) {
  // The library's own == holds 1 and 1.0 equal, so the kinds must be compared before the values.
  if (a.type() != b.type()) return false;
  switch (a.type()) {
    case Json::value_t::object: {
      if (a.size() != b.size()) return false;
      // Both objects are walked in step, which is safe only because their sizes were found equal;
      // keys must also come in the same order.
      for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib)
        if (ia.key() != ib.key() || !Same(ia.value(), ib.value())) return false;
      return true;
    }
    case Json::value_t::array: {
      if (a.size() != b.size()) return false;
      for (size_t i = 0; i < a.size(); ++i)
        if (!Same(a[i], b[i])) return false;
      return true;
    }
    case Json::value_t::number_float: {
      const double x = a.get<double>(), y = b.get<double>();
      // Comparing bytes tells -0.0 from 0.0, which == would call equal, and catches a difference
      // in the last bit.
      return std::memcmp(&x, &y, sizeof x) == 0;
    }
    default:
      return a == b;
  }
}

// What the library makes of the text, and whether the reader agrees: the same tree, or a refusal
// where the library refuses.
std::string Disagreement(const std::string& text) {
  Json fast;
  const bool read = PlainJsonReader::Read(text, fast);
  Json slow;
  try {
    slow = Json::parse(text);
  } catch (const std::exception&) {
    // The library throws on a text it refuses, so success of the fast reader is the fault here and
    // giving up is the right answer.
    return read ? "read a text the library refuses" : "";
  }
  // When the reader gives up on a text the library accepts, this is skipped and the result is
  // still empty.
  if (read && !Same(fast, slow)) return "read " + fast.dump() + ", the library " + slow.dump();
  return "";
}

TEST(PlainJsonReaderTest, EveryShippedDataFileIsReadFastAndAsTheLibraryReadsIt) {
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(UNDERCROFT_TEST_ASSETS)) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".json" && ext != ".tmj" && ext != ".tsj")) continue;
    // Binary mode hands the reader the file's bytes as they are, with no translation of line ends.
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    Json fast;
    // Giving up counts as a failure here, unlike in Disagreement: these files must take the fast
    // path.
    ASSERT_TRUE(PlainJsonReader::Read(text.str(), fast)) << entry.path();
    EXPECT_TRUE(Same(fast, Json::parse(text.str()))) << entry.path();
    ++files;
  }
  // Without this a wrong or empty directory would pass, since the loop would check nothing.
  EXPECT_GT(files, 100);
}

TEST(PlainJsonReaderTest, NumbersEscapesAndMistakesComeOutAsTheLibraryHasThem) {
  // Several entries sit on either side of a limit: 18446744073709551615 is the largest unsigned
  // 64-bit number and the next one up becomes a double; -9223372036854775808 is the smallest
  // signed one and the next one down becomes a double.
  const char* texts[] = {"0",
                         "-0",
                         "7",
                         "-7",
                         "0.5",
                         "-0.0",
                         "1e5",
                         "1E-5",
                         "-1.25e+3",
                         "2.5e-310",
                         "1e400",
                         "-1e400",
                         "123456789012345678",
                         "-123456789012345678",
                         "1234567890123456789",
                         "18446744073709551615",
                         "18446744073709551616",
                         "-9223372036854775808",
                         "-9223372036854775809",
                         "01",
                         "-01",
                         "1.",
                         ".5",
                         "+1",
                         "-",
                         "1e",
                         "1e+",
                         "0x10",
                         "NaN",
                         "Infinity",
                         "00",
                         "1 2",
                         " \t\r\n[ 1 , 2 ]\n ",
                         "",
                         "   ",
                         "tru",
                         "true",
                         "falsey",
                         "null",
                         "nul",
                         "[1,]",
                         "[,1]",
                         "{\"a\":1,}",
                         "{,}",
                         "{\"a\" 1}",
                         "{\"a\":1 \"b\":2}",
                         "{\"k\":1,\"k\":2}",
                         "{\"b\":[],\"a\":{}}",
                         "{1:2}",
                         "[\"abc",
                         "\"abc\"x",
                         "\"a\\\"b\\\\c\\/d\\b\\f\\n\\r\\t\"",
                         "\"\\u0041\\u007f\\u0000z\"",
                         "\"\\u00e9\"",
                         "\"\\ud83d\\ude00\"",
                         "\"\\ud83d\"",
                         "\"\\x41\"",
                         "\"\\u12\"",
                         "\"tab\there\"",
                         "\"caf\xc3\xa9\"",
                         "\"bad \xff byte\"",
                         "\xef\xbb\xbf{}",
                         "[1]]",
                         "[[[]]]",
                         "{\"a\":[{\"b\":null}]}",
                         "// note\n{}",
                         "[1e5, -0.0, 3]"};
  for (const char* t : texts) EXPECT_EQ(Disagreement(t), "") << "text: " << t;
  // The brackets balance, so depth is the only ground for giving up: 100 levels are read and 101
  // are not. Disagreement could not show this limit, because it accepts a refusal.
  const std::string deep = std::string(101, '[') + std::string(101, ']');
  Json unused;
  EXPECT_FALSE(PlainJsonReader::Read(deep, unused)) << "the depth limit is the library parser's to report";
  EXPECT_TRUE(PlainJsonReader::Read(std::string(100, '[') + std::string(100, ']'), unused));
}

// Random trees of every kind of value, written compact and indented.
Json RandomValue(std::mt19937_64& rng, int depth) {
  // Past depth 4 only kinds 0 to 5 are drawn, none of which has children, so the recursion ends
  // with at most five containers inside one another.
  std::uniform_int_distribution<int> kind(0, depth > 4 ? 5 : 7);
  switch (kind(rng)) {
    case 0:
      return nullptr;
    case 1:
      return rng() % 2 == 0;
    case 2:
      // The random shift of 0 to 63 bits spreads the numbers over every length, from one digit to
      // twenty.
      return static_cast<uint64_t>(rng() >> (rng() % 64));
    case 3:
      // Shifting by at least one bit clears the top bit, so the value fits int64_t and its
      // negation cannot overflow.
      return -static_cast<int64_t>(rng() >> (1 + rng() % 63));
    case 4: {
      double d;
      // Random bits can spell an infinity or a NaN, which JSON has no way to write, so those are
      // drawn again.
      do {
        uint64_t bits = rng();
        std::memcpy(&d, &bits, sizeof d);
      } while (!std::isfinite(d));
      // About a third are short binary fractions instead, such as 5 scaled by 2^-1 to 2.5; raw bit
      // patterns mostly give extreme exponents.
      return rng() % 3 == 0 ? std::ldexp(static_cast<double>(rng() % 100000), -static_cast<int>(rng() % 20))
                            : d;
    }
    case 5: {
      std::string s;
      // Characters 1 to 127 include quotes, backslashes and control characters, which dump has to
      // escape, yet stay valid UTF-8, without which dump throws.
      for (int n = static_cast<int>(rng() % 12); n > 0; --n) s += static_cast<char>(1 + rng() % 127);
      return s;
    }
    case 6: {
      Json a = Json::array();
      for (int n = static_cast<int>(rng() % 5); n > 0; --n) a.push_back(RandomValue(rng, depth + 1));
      return a;
    }
    default: {
      Json o = Json::object();
      // Up to four draws from seven key names may repeat a key; the later value then replaces the
      // earlier one.
      for (int n = static_cast<int>(rng() % 5); n > 0; --n)
        o["k" + std::to_string(rng() % 7)] = RandomValue(rng, depth + 1);
      return o;
    }
  }
}

TEST(PlainJsonReaderTest, AThousandRandomDocumentsReadAsTheLibraryReadsThem) {
  std::mt19937_64 rng(13);
  int read = 0;
  for (int i = 0; i < 1000; ++i) {
    const Json doc = RandomValue(rng, 0);
    for (const std::string& text : {doc.dump(), doc.dump(2)}) {
      // Two readings of the text are compared, not a reading with doc: a signed 0 in doc is
      // written as "0" and comes back unsigned.
      ASSERT_EQ(Disagreement(text), "") << text;
      Json unused;
      // Adds one for each text read, up to 2000 in all, since Disagreement alone would pass a
      // reader that always gave up.
      read += PlainJsonReader::Read(text, unused);
    }
  }
  EXPECT_GT(read, 1000) << "most documents are plain";
}

}  // namespace
}  // namespace uc
