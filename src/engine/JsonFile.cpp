#include "engine/JsonFile.h"

#include <fstream>

#include "engine/DataError.h"

namespace uc {

bool ReadJsonFile(const std::string& path, Json& out) {
  std::ifstream f(path);
  if (!f) return false;
  try {
    out = Json::parse(f);
  } catch (const std::exception& e) {
    throw DataError(path, "", "", std::string("not valid JSON: ") + e.what());
  }
  return true;
}

}  // namespace uc
