/*
 * Checks the shape of JSON containers and turns foreign exceptions into DataErrors that name the
 * file.
 */
#include "engine/DataReader.h"

#include "engine/DataError.h"

namespace uc {

void RequireObject(const Json& j, LoadContext& ctx, const std::string& what) {
  if (!j.is_object()) ctx.Fail("expected " + what + " {...}");
}

const Json& ReadList(const Json& obj, const char* key, LoadContext& ctx) {
  // Static, because the caller receives a reference that must outlive this call.
  static const Json empty = Json::array();
  RequireObject(obj, ctx, "an object");
  auto it = obj.find(key);
  if (it == obj.end()) return empty;
  if (!it->is_array()) {
    FieldScope field(ctx, key);
    ctx.Fail("expected a list [...]");
  }
  return *it;
}

const Json& ReadObject(const Json& obj, const char* key, LoadContext& ctx) {
  static const Json empty = Json::object();
  RequireObject(obj, ctx, "an object");
  auto it = obj.find(key);
  if (it == obj.end()) return empty;
  if (!it->is_object()) {
    FieldScope field(ctx, key);
    ctx.Fail("expected an object {...}");
  }
  return *it;
}

// Call only from inside a catch block, since a bare throw with no active exception ends the
// program. The specific types must stay ahead of std::exception, which would otherwise catch them
// and replace their details.
void RethrowNamingFile(const std::string& file) {
  try {
    throw;
  } catch (const DataError&) {
    throw;
  } catch (const MissingReference&) {
    throw;
  } catch (const std::bad_alloc&) {
    throw DataError(file, "", "", "too large to load");
  } catch (const std::exception& e) {
    throw DataError(file, "", "", e.what());
  }
}

}  // namespace uc
