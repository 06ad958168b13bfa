#pragma once
/// Bad designer data: always names the file, the entity path and the field.
#include <stdexcept>
#include <string>

namespace uc {

struct DataError : std::runtime_error {
  DataError(const std::string& file, const std::string& entityPath, const std::string& field,
            const std::string& message)
      : std::runtime_error(Compose(file, entityPath, field, message)),
        file(file),
        entityPath(entityPath),
        field(field),
        message(message) {}
  std::string file, entityPath, field;
  /// What is wrong, without the place.
  std::string message;

  static std::string Compose(const std::string& file, const std::string& entityPath, const std::string& field,
                             const std::string& message) {
    std::string s = file.empty() ? std::string("<data>") : file;
    if (!entityPath.empty()) s += ": entity '" + entityPath + "'";
    if (!field.empty()) s += ": field '" + field + "'";
    return s + ": " + message;
  }
};

}  // namespace uc
