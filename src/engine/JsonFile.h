#pragma once
/// Reading designer data files.
#include <string>

#include "engine/Fields.h"

namespace uc {

/// Parses a JSON file into `out`. Returns false when the file cannot be opened; throws
/// DataError naming the file when it is not valid JSON.
bool ReadJsonFile(const std::string& path, Json& out);

}  // namespace uc
