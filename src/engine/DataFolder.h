#pragma once
/// The per-user data folder where saves and stored settings live.
#include <string>

namespace uc {

/// Resolves the folder: `overrideDir` (the --data-dir option) if given, else the environment
/// variable UNDERCROFT_DATA_DIR, else the platform's standard place
/// ($XDG_DATA_HOME/undercroft or ~/.local/share/undercroft). Creates it if missing.
std::string ResolveDataFolder(const std::string& overrideDir = "");
/// Creates a folder and its parents; true if it exists afterwards.
bool MakeFolders(const std::string& path);

}  // namespace uc
