#include "engine/Records.h"

#include <fstream>

#include "engine/Engine.h"

namespace uc {

Json RecordLibrary::LoadJson(const std::string& path, std::string& file) {
  file = m_dir + "/" + path + ".json";
  if (path.empty() || path[0] == '/' || path.find("..") != std::string::npos)
    throw DataError(file, "", "", "bad record name '" + path + "'");
  std::ifstream f(file);
  if (!f) throw DataError(file, "", "", "no such item record");
  try {
    return Json::parse(f);
  } catch (const std::exception& e) {
    throw DataError(file, "", "", std::string("not valid JSON: ") + e.what());
  }
}

RecordLibrary& RecordsOf(LoadContext& ctx) {
  if (!ctx.GetEngine()) ctx.Fail("item records cannot be loaded here");
  return ctx.GetEngine()->Records();
}

}  // namespace uc
