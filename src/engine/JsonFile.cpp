#include "engine/JsonFile.h"

#include <array>
#include <cstdint>
#include <vector>

#include "engine/DataError.h"
#include "engine/FileAccess.h"
#include "engine/PlainJsonReader.h"

namespace uc {

namespace {
struct TooDeep {};

// Whether a list or object opens inside kMaxJsonDepth others, counting brackets outside strings.
// Up to the first mistake in the text the count is the parser's own depth.
bool MayNestTooDeep(std::string_view text) {
  // 1: a bracket or quote (outside strings); 2: a quote or backslash (inside them).
  static constexpr auto kStop = [] {
    std::array<uint8_t, 256> t{};
    for (unsigned char c : std::string_view("[]{}")) t[c] = 1;
    t['"'] = 3;
    t['\\'] = 2;
    return t;
  }();
  int depth = 0;
  const char* p = text.data();
  const char* end = p + text.size();
  while (p < end) {
    while (p < end && !(kStop[static_cast<unsigned char>(*p)] & 1)) ++p;
    if (p == end) break;
    char c = *p++;
    if (c == '"') {
      for (;;) {
        while (p < end && !(kStop[static_cast<unsigned char>(*p)] & 2)) ++p;
        if (p >= end) return false;
        if (*p++ == '"') break;
        ++p;  // the escaped character
      }
    } else if (c == '[' || c == '{') {
      if (depth >= kMaxJsonDepth) return true;
      ++depth;
    } else if (depth > 0) {
      --depth;
    }
  }
  return false;
}
}  // namespace

Json ParseJson(std::string_view text, const std::string& file) {
  if (Json plain; PlainJsonReader::Read(text, plain)) return plain;
  try {
    // The plain parser is the faster; the watching one below stops a deep text early.
    if (!MayNestTooDeep(text)) return Json::parse(text);
    // The callback sees every value with its depth before it is stored; stopping there means
    // nothing deeper is ever built.
    return Json::parse(text, [](int depth, Json::parse_event_t event, Json&) {
      if (depth >= kMaxJsonDepth &&
          (event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start))
        throw TooDeep{};
      return true;
    });
  } catch (const TooDeep&) {
    throw DataError(file, "", "", "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
  } catch (const std::exception& e) {
    throw DataError(file, "", "", std::string("not valid JSON: ") + e.what());
  }
}

void CheckJsonDepth(const Json& doc, const std::string& file) {
  std::vector<std::pair<const Json*, int>> open{{&doc, 0}};
  while (!open.empty()) {
    auto [j, depth] = open.back();
    open.pop_back();
    if (!j->is_structured()) continue;
    if (depth >= kMaxJsonDepth)
      throw DataError(file, "", "", "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
    for (const Json& child : *j) open.push_back({&child, depth + 1});
  }
}

bool ReadJsonFile(const std::string& path, Json& out) {
  std::string text, why;
  ReadOptions options;
  options.maxBytes = kMaxDataFileBytes;
  switch (ReadFileBounded(path, text, options, &why)) {
    case ReadStatus::Missing:
      return false;
    case ReadStatus::Unreadable:
      throw DataError(path, "", "", "cannot read the file: " + why);
    case ReadStatus::TooLarge:
      throw DataError(path, "", "", "larger than " + std::to_string(kMaxDataFileBytes >> 20) + " MiB");
    case ReadStatus::Ok:
      break;
  }
  out = ParseJson(text, path);
  return true;
}

}  // namespace uc
