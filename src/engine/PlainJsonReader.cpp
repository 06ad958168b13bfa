/*
 * Parses JSON text in one forward pass with a single cursor, m_p, which nothing here moves back.
 * Read calls Value, which picks a branch by the first character, calls itself for the values
 * inside lists and objects, and leaves strings and keys to Text, literals to Word and the rest to
 * Number. The first refusal returns false up through all the levels. `out` may then hold a
 * half-built tree, so its content counts only after true.
 */
#include "engine/PlainJsonReader.h"

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/JsonFile.h"

namespace uc {

bool PlainJsonReader::Read(std::string_view text, Json& out) {
  PlainJsonReader reader(text);
  reader.SkipSpace();
  if (!reader.Value(out, 0)) return false;
  reader.SkipSpace();
  // Text left over after the value means refusal: `{} x` builds the object, then returns false at
  // the x.
  return reader.m_p == reader.m_end;
}

void PlainJsonReader::SkipSpace() {
  while (m_p < m_end && (*m_p == ' ' || *m_p == '\n' || *m_p == '\r' || *m_p == '\t')) ++m_p;
}

bool PlainJsonReader::Word(std::string_view word) {
  // The length is checked first, so the comparison cannot read past m_end. What follows the word
  // is left to the caller: `truest` passes here and fails at the s.
  if (static_cast<size_t>(m_end - m_p) < word.size() || std::string_view(m_p, word.size()) != word)
    return false;
  m_p += word.size();
  return true;
}

// `depth`: the lists and objects around the value, as the library's parser counts them.
bool PlainJsonReader::Value(Json& out, int depth) {
  if (m_p == m_end) return false;
  switch (*m_p) {
    case '{': {
      // Only lists and objects are held to the limit: with the outermost at depth 0, kMaxJsonDepth
      // of them may nest, and a plain value inside the innermost still passes.
      if (depth >= kMaxJsonDepth) return false;
      ++m_p;
      out = Json::object();
      auto& object = out.get_ref<Json::object_t&>();
      SkipSpace();
      // The empty object is settled before the loop, so after a comma the loop insists on another
      // key and `{"a":1,}` is refused.
      if (At('}')) {
        ++m_p;
        return true;
      }
      for (;;) {
        SkipSpace();
        std::string key;
        if (!At('"') || !Text(key)) return false;
        SkipSpace();
        if (!At(':')) return false;
        ++m_p;
        SkipSpace();
        Json value;
        if (!Value(value, depth + 1)) return false;
        object[std::move(key)] = std::move(value);  // a repeated key: the last one stands
        SkipSpace();
        if (At(',')) {
          ++m_p;
          continue;
        }
        if (!At('}')) return false;
        ++m_p;
        return true;
      }
    }
    case '[': {
      if (depth >= kMaxJsonDepth) return false;
      ++m_p;
      out = Json::array();
      auto& array = out.get_ref<Json::array_t&>();
      SkipSpace();
      if (At(']')) {
        ++m_p;
        return true;
      }
      for (;;) {
        SkipSpace();
        // The element is built in place. After a trailing comma Value meets the `]`, hands it to
        // Number and is refused there.
        array.emplace_back();
        if (!Value(array.back(), depth + 1)) return false;
        SkipSpace();
        if (At(',')) {
          ++m_p;
          continue;
        }
        if (!At(']')) return false;
        ++m_p;
        return true;
      }
    }
    case '"': {
      std::string s;
      if (!Text(s)) return false;
      out = std::move(s);
      return true;
    }
    case 't':
      out = true;
      return Word("true");
    case 'f':
      out = false;
      return Word("false");
    case 'n':
      out = nullptr;
      return Word("null");
    default:
      return Number(out);
  }
}

bool PlainJsonReader::Text(std::string& out) {
  ++m_p;  // the opening quote
  for (;;) {
    const char* run = m_p;
    while (m_p < m_end) {
      const auto c = static_cast<unsigned char>(*m_p);
      if (c < 0x20 || c >= 0x80 || c == '"' || c == '\\') break;
      ++m_p;
    }
    out.append(run, m_p);
    if (m_p == m_end) return false;
    const char c = *m_p++;
    if (c == '"') return true;
    if (c != '\\' || m_p == m_end) return false;  // a control character, or other than ASCII
    switch (*m_p++) {
      case '"':
        out += '"';
        break;
      case '\\':
        out += '\\';
        break;
      case '/':
        out += '/';
        break;
      case 'b':
        out += '\b';
        break;
      case 'f':
        out += '\f';
        break;
      case 'n':
        out += '\n';
        break;
      case 'r':
        out += '\r';
        break;
      case 't':
        out += '\t';
        break;
      case 'u': {
        if (m_end - m_p < 4) return false;
        unsigned code = 0;
        for (int i = 0; i < 4; ++i) {
          const char h = *m_p++;
          code <<= 4;
          if (h >= '0' && h <= '9')
            code |= static_cast<unsigned>(h - '0');
          else if (h >= 'a' && h <= 'f')
            code |= static_cast<unsigned>(h - 'a' + 10);
          else if (h >= 'A' && h <= 'F')
            code |= static_cast<unsigned>(h - 'A' + 10);
          else
            return false;
        }
        if (code >= 0x80) return false;
        out += static_cast<char>(code);
        break;
      }
      default:
        return false;
    }
  }
}

// -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)? as the library reads it: a whole number without a
// sign is unsigned, with one signed, anything else a double.
bool PlainJsonReader::Number(Json& out) {
  const char* start = m_p;
  const bool negative = At('-');
  if (negative) ++m_p;
  auto digits = [&] {
    const char* from = m_p;
    while (m_p < m_end && *m_p >= '0' && *m_p <= '9') ++m_p;
    return m_p - from;
  };
  if (m_p == m_end || *m_p < '0' || *m_p > '9') return false;
  // A leading 0 stands alone: from `012` only the 0 is taken, and the caller then fails on the 1,
  // which is no comma, bracket or end.
  const auto whole = *m_p == '0' ? (++m_p, 1) : digits();
  bool isFloat = false;
  if (At('.')) {
    ++m_p;
    if (digits() == 0) return false;
    isFloat = true;
  }
  if (At('e') || At('E')) {
    ++m_p;
    if (At('+') || At('-')) ++m_p;
    if (digits() == 0) return false;
    isFloat = true;
  }
  if (!isFloat) {
    // 18 digits reach at most 999999999999999999, below the int64_t maximum of about 9.22e18, so
    // neither the sum nor the negation can overflow.
    if (whole > 18) return false;  // near the types' limits the library decides
    uint64_t v = 0;
    for (const char* d = start + negative; d < m_p; ++d) v = v * 10 + static_cast<uint64_t>(*d - '0');
    if (negative)
      out = -static_cast<int64_t>(v);
    else
      out = v;
    return true;
  }
  // The library reads a double with strtod, its point made the locale's: the same here.
  char buffer[64];
  const size_t length = static_cast<size_t>(m_p - start);
  if (length >= sizeof buffer) return false;
  const char point = *std::localeconv()->decimal_point;
  for (size_t i = 0; i < length; ++i) buffer[i] = start[i] == '.' ? point : start[i];
  buffer[length] = 0;
  char* stop = nullptr;
  const double v = std::strtod(buffer, &stop);
  // strtod must use up the whole buffer, and `1e999`, which overflows to infinity, is refused.
  if (stop != buffer + length || !std::isfinite(v)) return false;
  out = v;
  return true;
}

}  // namespace uc
