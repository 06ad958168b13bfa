#pragma once
/// Stored settings: a persistent key-to-float store. A missing key reads 0. Every write is
/// saved at once and atomically (temporary file, flush, rename), so a crash mid-write leaves
/// the previous file whole.
#include <map>
#include <string>

#include "engine/FileAccess.h"

namespace uc {

class StoredSettings {
 public:
  /// `file` is the full path of the store; empty keeps the settings in memory only.
  explicit StoredSettings(std::string file = "");
  /// The value under `key`, or 0 when it was never written.
  float Get(const std::string& key) const;
  bool Has(const std::string& key) const { return m_values.count(key) != 0; }
  /// Replaces the value and writes the whole store to disk.
  void Set(const std::string& key, float value);
  void Remove(const std::string& key);
  const std::map<std::string, float>& All() const { return m_values; }
  const std::string& File() const { return m_file; }
  /// Reads the store again from disk (unreadable lines are skipped and read as missing). The
  /// file is read without following a link and up to kMaxFileBytes; a larger one keeps the keys
  /// that fit and is rewritten at once; one that cannot be read is moved to
  /// "<file>.unreadable" at the first write.
  void Reload();
  /// Largest settings file read; seven keys take a few hundred bytes.
  static constexpr size_t kMaxFileBytes = 64u << 10;
  /// Parses the text form; lines that do not parse are skipped. Exposed for tests and fuzzing.
  static std::map<std::string, float> Parse(const std::string& text);
  static std::string Format(const std::map<std::string, float>& values);

 private:
  void Save();
  std::string m_file;
  bool m_keepAside = false;
  std::map<std::string, float> m_values;
};

}  // namespace uc
