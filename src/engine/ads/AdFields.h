#pragma once
/// Ad objects in a behaviour's field list: made at run time, never by data. Dumps show whose
/// unit they are and whether they have an ad loaded.
#include <memory>

#include "engine/Fields.h"
#include "engine/ads/AdService.h"

namespace uc {

template <>
struct FieldTraits<std::shared_ptr<Ad>> {
  static void Read(const Json& j, std::shared_ptr<Ad>& v, LoadContext& ctx) {
    if (!j.is_null()) FailField(ctx, "ad objects are made by the advertising service; only null is allowed");
    v.reset();
  }
  static Json Write(const std::shared_ptr<Ad>& v) {
    if (!v) return nullptr;
    return Json{{"unit", v->UnitId()}, {"loaded", v->IsLoaded()}};
  }
  static void Remap(std::shared_ptr<Ad>&, const CloneMap&) {}
};

}  // namespace uc
