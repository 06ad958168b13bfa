#include "engine/ads/AdConfig.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/DataError.h"

namespace uc {

namespace {

template <class T>
void Take(const nlohmann::json& j, const char* key, T& out, const std::string& file) {
  auto it = j.find(key);
  if (it == j.end()) return;
  try {
    out = it->get<T>();
  } catch (const std::exception&) {
    throw DataError(file, "", key, "wrong type");
  }
}

}  // namespace

AdConfig AdConfig::Load(const std::string& file) {
  AdConfig c;
  std::ifstream f(file);
  if (!f) return c;
  nlohmann::json j;
  try {
    j = nlohmann::json::parse(f);
  } catch (const std::exception& e) {
    throw DataError(file, "", "", std::string("not valid JSON: ") + e.what());
  }
  if (!j.is_object()) throw DataError(file, "", "", "expected an object");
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
    if (c.localLoadFrames < 1) throw DataError(file, "", "local.loadFrames", "must be at least 1");
  }
  return c;
}

}  // namespace uc
