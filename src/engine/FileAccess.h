#pragma once
/// The one way the engine reads and writes files. Reads are bounded and never block: a file is
/// opened without waiting (a FIFO or a device reads as unreadable, it cannot hang the game),
/// checked to be a regular file, and read up to a fixed number of bytes. Writes into the data
/// folder go through a temporary file created fresh (never an existing file, never through a
/// link) and renamed over the target, so a crash mid-write leaves the previous file whole and a
/// planted link cannot send the bytes outside the folder.
#include <cstddef>
#include <string>

namespace uc {

enum class ReadStatus {
  Ok,          ///< the whole file is in `out`
  Missing,     ///< no file of that name
  Unreadable,  ///< it exists but cannot be read (permissions, not a regular file, a link where none may be)
  TooLarge,    ///< larger than the limit; `out` holds the first `maxBytes` bytes
};

struct ReadOptions {
  size_t maxBytes = 64u << 20;
  /// Files in the data folder are never read through a symbolic link.
  bool followLinks = true;
};

/// Reads at most `options.maxBytes` of the regular file at `path` into `out`. `why` (if given)
/// says what went wrong for Unreadable.
ReadStatus ReadFileBounded(const std::string& path, std::string& out, const ReadOptions& options = {},
                           std::string* why = nullptr);

/// Writes `contents` to `path` atomically: a new temporary file beside it (a stale one, even a
/// link, is removed first and never followed), flushed to disk, then renamed over the target.
/// Returns false (and leaves the old file) on any failure.
bool WriteFileAtomically(const std::string& path, const std::string& contents, std::string* error = nullptr);

/// Renames `path` to `path + suffix` (replacing an older file of that name), so a file the game
/// cannot read is kept for the player instead of being overwritten. False if it could not be moved.
bool MoveAside(const std::string& path, const std::string& suffix, std::string* error = nullptr);

/// Reads a whole file of at most 64 MiB; false if it cannot be read or is larger.
bool ReadWholeFile(const std::string& path, std::string& out);

}  // namespace uc
