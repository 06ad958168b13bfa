/*
 * Reads the advertising settings from a JSON file over the built-in defaults, and rejects values
 * of the wrong kind with an error naming the key.
 */
#include "engine/ads/AdConfig.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/DataError.h"
#include "engine/DataLimits.h"
#include "engine/JsonFile.h"

namespace uc {

namespace {

template <class T>
void Take(const nlohmann::json& j, const char* key, T& out, const std::string& file) {
  // An absent key leaves the default in out.
  auto it = j.find(key);
  if (it == j.end()) return;
  // Numbers are checked as double before the cast, so an unfit value is reported instead of
  // converted; bool takes the path below.
  if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
    if (!it->is_number()) throw DataError(file, "", key, "expected a number");
    std::string problem = NumberProblem<T>(it->get<double>(), {});
    if (!problem.empty()) throw DataError(file, "", key, problem);
    out = static_cast<T>(it->get<double>());
    return;
  }
  try {
    out = it->get<T>();
  } catch (const std::exception&) {
    throw DataError(file, "", key, "wrong type");
  }
}

}  // namespace

AdConfig AdConfig::Load(const std::string& file) {
  AdConfig c;
  nlohmann::json j;
  if (!ReadJsonFile(file, j)) return c;
  if (!j.is_object()) throw DataError(file, "", "", "expected an object");
  // A file that exists turns advertising on unless its "enabled" key says otherwise.
  c.enabled = true;
  Take(j, "enabled", c.enabled, file);
  Take(j, "appID", c.appID, file);
  Take(j, "bannerAdID", c.bannerAdID, file);
  Take(j, "interstitialAdID", c.interstitialAdID, file);
  Take(j, "videoAdID", c.videoAdID, file);
  if (auto it = j.find("local"); it != j.end()) {
    if (!it->is_object()) throw DataError(file, "", "local", "expected an object");
    Take(*it, "fill", c.localFill, file);
    Take(*it, "loadFrames", c.localLoadFrames, file);
    // Zero or negative counts are refused, so a load takes at least one frame.
    if (c.localLoadFrames < 1) throw DataError(file, "", "local.loadFrames", "must be at least 1");
  }
  return c;
}

}  // namespace uc
