#pragma once
/// Reading designer data files. Every JSON text the engine reads goes through ParseJson, so no
/// document nests deeper than kMaxJsonDepth: the loaders and the template copier walk trees
/// recursively, and a limit checked while parsing keeps a hostile file from exhausting the stack.
#include <string>
#include <string_view>

#include "engine/Fields.h"

namespace uc {

/// Deepest nesting of arrays and objects a data document may have. Entity trees with their
/// components and fields stay far below it.
inline constexpr int kMaxJsonDepth = 100;
/// Largest data file read (a room, an atlas's frames, a template).
inline constexpr size_t kMaxDataFileBytes = 16u << 20;

/// Parses JSON text. Throws DataError naming `file` when it is not valid JSON or nests deeper
/// than kMaxJsonDepth.
Json ParseJson(std::string_view text, const std::string& file);

/// Throws DataError naming `file` when `doc` nests deeper than kMaxJsonDepth. Walks without
/// recursion; for trees built in code before they reach a recursive walk.
void CheckJsonDepth(const Json& doc, const std::string& file);

/// Parses a JSON file into `out`. Returns false when there is no such file; throws DataError
/// naming the file when it cannot be read, is too large or is not valid JSON.
bool ReadJsonFile(const std::string& path, Json& out);

}  // namespace uc
