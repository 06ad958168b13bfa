#pragma once
/// Item records and other read-only designer records: JSON files under assets/items/, each one
/// object whose keys are the record class's fields. Shared by reference, never copied.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/DataError.h"
#include "engine/DataReader.h"
#include "engine/Fields.h"
#include "engine/LoadContext.h"
#include "engine/TypedRef.h"

namespace uc {

/// A record class may check itself once its fields are read (a field that must be set, two
/// fields that must agree): `void CheckRecord(LoadContext& ctx) const`, failing with
/// PushFieldName and FailField so the message names the file and the field.
template <class T>
concept SelfCheckingRecord = requires(const T& t, LoadContext& ctx) {
  t.CheckRecord(ctx);
};

class RecordLibrary {
 public:
  explicit RecordLibrary(Engine& engine, std::string itemsDir)
      : m_engine(engine), m_dir(std::move(itemsDir)) {}
  /// The record "weapons/sword" of class T, loaded on first use. Throws DataError.
  template <class T>
  const T& Get(const std::string& path);
  const std::string& Dir() const { return m_dir; }
  /// Every record of exactly class T loaded so far, with its name ("weapons/sword"), in name order.
  template <class T>
  std::vector<std::pair<std::string, const T*>> Loaded() const;

 private:
  Json LoadJson(const std::string& path, std::string& file);
  Engine& m_engine;
  std::string m_dir;
  struct Entry {
    std::shared_ptr<void> record;
    std::type_index type = typeid(void);
  };
  std::map<std::string, Entry> m_records;
};

/// A record in a field: "item:weapons/sword".
template <class T>
struct RecordRef {
  const T* record = nullptr;
  std::string path;
  const T* operator->() const {
    if (!record) throw MissingReference("missing item record");
    return record;
  }
  const T& operator*() const { return *operator->(); }
  explicit operator bool() const { return record != nullptr; }
  bool operator==(const RecordRef& o) const { return record == o.record; }
};

RecordLibrary& RecordsOf(LoadContext& ctx);

template <class T>
const T& RecordLibrary::Get(const std::string& path) {
  auto it = m_records.find(path);
  if (it != m_records.end()) {
    if (it->second.type != typeid(T))
      throw DataError(m_dir + "/" + path + ".json", "", "", "record used as two different kinds");
    return *static_cast<const T*>(it->second.record.get());
  }
  std::string file;
  Json j = LoadJson(path, file);
  auto rec = std::make_shared<T>();
  LoadContext ctx(&m_engine, file);
  NamingFile(file, [&] {
    ReadFields(j, *rec, ctx);
    if constexpr (SelfCheckingRecord<T>) rec->CheckRecord(ctx);
  });
  m_records[path] = Entry{rec, typeid(T)};
  return *rec;
}

template <class T>
std::vector<std::pair<std::string, const T*>> RecordLibrary::Loaded() const {
  std::vector<std::pair<std::string, const T*>> out;
  for (const auto& [path, entry] : m_records)
    if (entry.type == typeid(T)) out.emplace_back(path, static_cast<const T*>(entry.record.get()));
  return out;
}

template <class T>
struct FieldTraits<RecordRef<T>> {
  static void Read(const Json& j, RecordRef<T>& v, LoadContext& ctx) {
    if (j.is_null()) {
      v = {};
      return;
    }
    v.path = ReadTypedRef(j, ctx, "item", "<kind>/<name>");
    try {
      v.record = &RecordsOf(ctx).template Get<T>(v.path);
    } catch (const DataError& e) {
      FailTypedRef(ctx, "item", v.path, e.what());
    }
  }
  static Json Write(const RecordRef<T>& v) { return v.record ? Json("item:" + v.path) : Json(nullptr); }
  static void Remap(RecordRef<T>&, const CloneMap&) {}
};

}  // namespace uc
