#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "run/PlayerData.h"

namespace uc {

/// The bytes of the save file: "UCPD", the record through cereal's portable binary archive
/// (a format version first, then the nine values), and a CRC-32 of everything before it.
/// A torn, damaged or foreign file therefore never reads as a record.
class SaveCodec {
 public:
  SaveCodec() = delete;

  static constexpr uint32_t kFormatVersion = 1;
  /// Anything larger is not a save of ours.
  static constexpr size_t kMaxSize = 4096;

  static std::string Encode(const PlayerData& data);
  /// The record in `bytes`, or nothing; never throws. `why` says what was wrong.
  static std::optional<PlayerData> Decode(const std::string& bytes, std::string* why = nullptr);
  /// The standard CRC-32 that ends the file (stored little-endian), over everything before it.
  static uint32_t Checksum(const char* data, size_t size);
};

}  // namespace uc
