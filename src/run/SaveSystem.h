#pragma once
#include <optional>
#include <string>

#include "run/PlayerData.h"

namespace uc {

/// Writes and reads the one save file of the data folder (its bytes: SaveCodec). Stateless.
///
/// A save goes to a temporary file in the same folder that is flushed and renamed over the old
/// one, so a crash, a power cut or a full disk mid-save leaves the previous record whole. A
/// file that cannot be read as a record loads as nothing, with a log line; the game goes on.
class SaveSystem {
 public:
  SaveSystem() = delete;

  /// The data folder followed by "/player.data".
  static std::string PathIn(const std::string& dataFolder);

  /// The record in the data folder's save file, or nothing: silently when there is no file,
  /// with a log line when the file cannot be read as a record.
  static std::optional<PlayerData> LoadPlayer(const std::string& dataFolder);

  /// Saves a record into the data folder; false (and a log line) when it could not be written,
  /// and the previous file stays as it was.
  static bool Write(const std::string& dataFolder, const PlayerData& data);
};

}  // namespace uc
