#pragma once
/// Designer fields and named operations: one list per class, walked by the data loader, the
/// template copier, the state dump, the harness and the tests.
///
///   class Exit : public Behaviour {
///    public:
///     EntityRef openUI;
///     void OpenDoor();
///    private:
///     bool doorOpen = false;
///    public:  // the lists come last, once every member is declared
///     static constexpr auto fields = std::tuple{Field("openUI", &Exit::openUI), Field("doorOpen",
///     &Exit::doorOpen)}; static constexpr auto operations = std::tuple{Op("OpenDoor", &Exit::OpenDoor)};
///   };
///
/// The key is the member's name; defaults live only in member initialisers.
#include <nlohmann/json.hpp>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/DataLimits.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace uc {

using Json = nlohmann::json;
class LoadContext;
class CloneMap;

template <class C, class M>
struct FieldDesc {
  const char* name;
  M C::*member;
  FieldLimits limits;
};
/// Declares a designer field (public tuning value or private run-time state). `limits` narrows
/// the range its numbers may take (see DataLimits.h); every number is checked when it is read.
template <class C, class M>
constexpr FieldDesc<C, M> Field(const char* name, M C::*member, FieldLimits limits = {}) {
  return {name, member, limits};
}

template <class C, class Fn>
struct OpDesc {
  const char* name;
  Fn fn;
};
/// Declares a named operation (on-screen controls, animation events, the harness).
/// The method takes no arguments and returns void or a Routine (which is then started).
template <class C, class R>
constexpr OpDesc<C, R (C::*)()> Op(const char* name, R (C::*fn)()) {
  return {name, fn};
}

/// How a field type is read from data, written to a dump and fixed up in a copy.
/// Specialise for new field types: Read(json, value, ctx), Write(value) -> json, Remap(value, map).
template <class T, class Enable = void>
struct FieldTraits;

/// Anything with a `fields` list (records such as a sound cue) reads and writes as an object.
template <class T>
concept HasFields = requires {
  T::fields;
};

/// Shared helper: throws DataError for the field being read.
[[noreturn]] void FailField(LoadContext& ctx, const std::string& message);

/// The range the field being read allows (DataLimits.h).
const FieldLimits& CurrentLimits(const LoadContext& ctx);
/// Makes `limits` the current field's range for as long as it lives.
class LimitsScope {
 public:
  LimitsScope(LoadContext& ctx, const FieldLimits& limits);
  ~LimitsScope();
  LimitsScope(const LimitsScope&) = delete;
  LimitsScope& operator=(const LimitsScope&) = delete;

 private:
  LoadContext& m_ctx;
  FieldLimits m_saved;
};

/// A number from data for a value of type T: finite, whole for whole-number types, within the
/// current field's range; anything else fails naming the field.
template <class T>
T CheckedNumber(double value, LoadContext& ctx) {
  std::string problem = NumberProblem<T>(value, CurrentLimits(ctx));
  if (!problem.empty()) FailField(ctx, problem);
  return static_cast<T>(value);
}
/// Reads a JSON number (true and false read as 1 and 0) as CheckedNumber does.
template <class T>
T ReadNumber(const Json& j, LoadContext& ctx) {
  if (j.is_number()) return CheckedNumber<T>(j.get<double>(), ctx);
  if (j.is_boolean()) return CheckedNumber<T>(j.get<bool>() ? 1 : 0, ctx);
  FailField(ctx, "expected a number");
}

template <>
struct FieldTraits<bool> {
  static void Read(const Json& j, bool& v, LoadContext& ctx) {
    if (j.is_boolean())
      v = j.get<bool>();
    else if (j.is_number())
      v = j.get<double>() != 0;
    else
      FailField(ctx, "expected true or false");
  }
  static Json Write(const bool& v) { return v; }
  static void Remap(bool&, const CloneMap&) {}
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
  static void Read(const Json& j, T& v, LoadContext& ctx) { v = ReadNumber<T>(j, ctx); }
  static Json Write(const T& v) { return v; }
  static void Remap(T&, const CloneMap&) {}
};

template <>
struct FieldTraits<std::string> {
  static void Read(const Json& j, std::string& v, LoadContext& ctx) {
    if (!j.is_string()) FailField(ctx, "expected a string");
    v = j.get<std::string>();
  }
  static Json Write(const std::string& v) { return v; }
  static void Remap(std::string&, const CloneMap&) {}
};

template <>
struct FieldTraits<Vec2> {
  static void Read(const Json& j, Vec2& v, LoadContext& ctx);
  static Json Write(const Vec2& v) { return Json::array({v.x, v.y}); }
  static void Remap(Vec2&, const CloneMap&) {}
};

template <>
struct FieldTraits<Vec3> {
  static void Read(const Json& j, Vec3& v, LoadContext& ctx);
  static Json Write(const Vec3& v) { return Json::array({v.x, v.y, v.z}); }
  static void Remap(Vec3&, const CloneMap&) {}
};

template <>
struct FieldTraits<Color> {
  static void Read(const Json& j, Color& v, LoadContext& ctx);
  static Json Write(const Color& v) { return Json::array({v.r, v.g, v.b, v.a}); }
  static void Remap(Color&, const CloneMap&) {}
};

template <>
struct FieldTraits<EntityRef> {
  static void Read(const Json& j, EntityRef& v, LoadContext& ctx);
  static Json Write(const EntityRef& v);
  static void Remap(EntityRef& v, const CloneMap& map);
};

template <class T>
struct FieldTraits<Ref<T>> {
  static void Read(const Json& j, Ref<T>& v, LoadContext& ctx) {
    FieldTraits<EntityRef>::Read(j, v.EntityHandle(), ctx);
  }
  static Json Write(const Ref<T>& v) { return FieldTraits<EntityRef>::Write(v.EntityHandle()); }
  static void Remap(Ref<T>& v, const CloneMap& map) { FieldTraits<EntityRef>::Remap(v.EntityHandle(), map); }
};

template <class T>
struct FieldTraits<std::vector<T>> {
  static void Read(const Json& j, std::vector<T>& v, LoadContext& ctx) {
    if (!j.is_array()) FailField(ctx, "expected a list");
    v.clear();
    v.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) FieldTraits<T>::Read(j[i], v[i], ctx);
  }
  static Json Write(const std::vector<T>& v) {
    Json a = Json::array();
    for (const auto& e : v) a.push_back(FieldTraits<T>::Write(e));
    return a;
  }
  static void Remap(std::vector<T>& v, const CloneMap& map) {
    for (auto& e : v) FieldTraits<T>::Remap(e, map);
  }
};

/// Field-list helpers usable on any class with `fields` (components and plain records).
void PushFieldName(LoadContext& ctx, const char* name);
void PopFieldName(LoadContext& ctx);

template <class T>
void ReadFields(const Json& j, T& obj, LoadContext& ctx, bool rejectUnknown = true);
template <class T>
Json WriteFields(const T& obj);
template <class T>
void RemapFields(T& obj, const CloneMap& map);

template <class T>
struct FieldTraits<T, std::enable_if_t<HasFields<T> && std::is_class_v<T>>> {
  static void Read(const Json& j, T& v, LoadContext& ctx) { ReadFields(j, v, ctx); }
  static Json Write(const T& v) { return WriteFields(v); }
  static void Remap(T& v, const CloneMap& map) { RemapFields(v, map); }
};

[[noreturn]] void FailUnknownField(LoadContext& ctx, const std::string& key);

template <class T>
void ReadFields(const Json& j, T& obj, LoadContext& ctx, bool rejectUnknown) {
  if (!j.is_object()) FailField(ctx, "expected an object of fields");
  if (rejectUnknown) {
    for (auto it = j.begin(); it != j.end(); ++it) {
      bool known = false;
      std::apply([&](const auto&... f) { ((known = known || it.key() == f.name), ...); }, T::fields);
      if (!known) FailUnknownField(ctx, it.key());
    }
  }
  std::apply(
      [&](const auto&... f) {
        (([&] {
           auto it = j.find(f.name);
           if (it == j.end()) return;
           PushFieldName(ctx, f.name);
           LimitsScope limits(ctx, f.limits);
           using M = std::remove_cvref_t<decltype(obj.*(f.member))>;
           FieldTraits<M>::Read(*it, obj.*(f.member), ctx);
           PopFieldName(ctx);
         }()),
         ...);
      },
      T::fields);
}

template <class T>
Json WriteFields(const T& obj) {
  Json o = Json::object();
  std::apply(
      [&](const auto&... f) {
        ((o[f.name] = FieldTraits<std::remove_cvref_t<decltype(obj.*(f.member))>>::Write(obj.*(f.member))),
         ...);
      },
      T::fields);
  return o;
}

template <class T>
void RemapFields(T& obj, const CloneMap& map) {
  std::apply(
      [&](const auto&... f) {
        (FieldTraits<std::remove_cvref_t<decltype(obj.*(f.member))>>::Remap(obj.*(f.member), map), ...);
      },
      T::fields);
}

/// Copies every listed field from one object to another of the same class (the template copier).
template <class T>
void CopyFields(const T& from, T& to) {
  std::apply([&](const auto&... f) { ((to.*(f.member) = from.*(f.member)), ...); }, T::fields);
}

}  // namespace uc
