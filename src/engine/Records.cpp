/*
 * Turns a record name into the parsed JSON of its file, or throws a DataError that names the file.
 */
#include "engine/Records.h"

#include <fstream>

#include "engine/Engine.h"
#include "engine/JsonFile.h"
#include "engine/TypedRef.h"

namespace uc {

Json RecordLibrary::LoadJson(const std::string& path, std::string& file) {
  // Set before the checks, so that both errors and the caller can name the file.
  file = m_dir + "/" + path + ".json";
  if (!IsSafeAssetName(path)) throw DataError(file, "", "", "bad record name '" + path + "'");
  Json j;
  if (!ReadJsonFile(file, j)) throw DataError(file, "", "", "no such item record");
  return j;
}

RecordLibrary& RecordsOf(LoadContext& ctx) {
  if (!ctx.GetEngine()) ctx.Fail("item records cannot be loaded here");
  return ctx.GetEngine()->Records();
}

}  // namespace uc
