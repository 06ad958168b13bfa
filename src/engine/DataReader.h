#pragma once
/// Reading a loader's own JSON (maps, atlases, controllers, tables, scenes) with the checks of
/// designer fields: a value of the wrong type, a number out of range, a list of the wrong length
/// all fail with a DataError naming the file, the entity path (or place) and the key.
///
///   LoadContext ctx(nullptr, file);
///   int w = Read<int>(map, "width", ctx, kPositive);              // required
///   double ppu = ReadOr(map, "pixelsPerUnit", 16.0, ctx, kPositive);
///   for (const Json& layer : ReadList(map, "layers", ctx)) ...     // [] when absent
#include <string>

#include "engine/LoadContext.h"

namespace uc {

/// Fails unless `j` is an object; `what` names it in the message ("a layer").
void RequireObject(const Json& j, LoadContext& ctx, const std::string& what);

/// Names `key` as the field being read for as long as it lives.
class FieldScope {
 public:
  FieldScope(LoadContext& ctx, const char* key) : m_ctx(ctx) { ctx.PushField(key); }
  ~FieldScope() { m_ctx.PopField(); }
  FieldScope(const FieldScope&) = delete;
  FieldScope& operator=(const FieldScope&) = delete;

 private:
  LoadContext& m_ctx;
};

/// The value under `key` read as T within `limits`; fails when it is missing.
template <class T>
T Read(const Json& obj, const char* key, LoadContext& ctx, FieldLimits limits = {}) {
  RequireObject(obj, ctx, "an object");
  FieldScope field(ctx, key);
  auto it = obj.find(key);
  if (it == obj.end()) ctx.Fail("missing");
  LimitsScope scope(ctx, limits);
  T value{};
  FieldTraits<T>::Read(*it, value, ctx);
  return value;
}

/// The value under `key` read as T within `limits`, or `fallback` when the key is absent.
template <class T>
T ReadOr(const Json& obj, const char* key, T fallback, LoadContext& ctx, FieldLimits limits = {}) {
  RequireObject(obj, ctx, "an object");
  auto it = obj.find(key);
  if (it == obj.end()) return fallback;
  FieldScope field(ctx, key);
  LimitsScope scope(ctx, limits);
  T value = fallback;
  FieldTraits<T>::Read(*it, value, ctx);
  return value;
}

/// The list under `key` (an empty list when absent); fails when it is not a list.
const Json& ReadList(const Json& obj, const char* key, LoadContext& ctx);
/// The object under `key` (an empty object when absent); fails when it is not an object.
const Json& ReadObject(const Json& obj, const char* key, LoadContext& ctx);

/// Turns the JSON library's own errors (and any other std::exception) raised by `load` into a
/// DataError naming `file`, so no bare library message reaches the player. DataErrors pass.
template <class Fn>
auto NamingFile(const std::string& file, Fn&& load) -> decltype(load());
[[noreturn]] void RethrowNamingFile(const std::string& file);

template <class Fn>
auto NamingFile(const std::string& file, Fn&& load) -> decltype(load()) {
  try {
    return load();
  } catch (...) {
    RethrowNamingFile(file);
  }
}

}  // namespace uc
