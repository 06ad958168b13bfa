/*
 * Turns a run into bytes and back. The layout is the four magic bytes, cereal's byte-order mark,
 * the format version, the record and a checksum over everything before it. Decode tests size,
 * magic, byte order and checksum before cereal parses anything, and reports each refusal through
 * Fail as an empty result with an optional reason.
 */
#include "run/SaveCodec.h"

#include <array>
#include <cereal/archives/portable_binary.hpp>
#include <cstring>
#include <sstream>

namespace uc {

namespace {

constexpr char kMagic[4] = {'U', 'C', 'P', 'D'};
constexpr size_t kCrcSize = 4;
// The byte-order mark that cereal's portable archive writes first.
constexpr char kLittleEndian = 1;

std::optional<PlayerData> Fail(std::string* why, const std::string& reason) {
  if (why) *why = reason;
  return std::nullopt;
}

}  // namespace

// The common reflected CRC-32, one table lookup per byte; the text "123456789" gives 0xCBF43926.
// The table is built once, on the first call.
uint32_t SaveCodec::Checksum(const char* data, size_t n) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  uint32_t c = 0xFFFFFFFFu;
  for (size_t i = 0; i < n; ++i) c = table[(c ^ static_cast<uint8_t>(data[i])) & 0xFFu] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

std::string SaveCodec::Encode(const PlayerData& data) {
  std::ostringstream s(std::ios::binary);
  s.write(kMagic, sizeof kMagic);
  {
    cereal::PortableBinaryOutputArchive ar(s);
    ar(kFormatVersion, data);
  }
  std::string bytes = s.str();
  uint32_t crc = Checksum(bytes.data(), bytes.size());
  // Lowest byte first, whatever the machine: 0x11223344 is stored as 44 33 22 11.
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((crc >> (8 * i)) & 0xFFu));
  return bytes;
}

std::optional<PlayerData> SaveCodec::Decode(const std::string& bytes, std::string* why) {
  if (bytes.size() > kMaxSize) return Fail(why, "too large for a save");
  // At least 4 + 1 + 4 = 9 bytes, so the reads of the mark and the checksum below stay in bounds.
  if (bytes.size() < sizeof kMagic + 1 + kCrcSize) return Fail(why, "too short");
  if (std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) return Fail(why, "not a save file");
  // Saves are always little-endian; one file, one spelling.
  if (bytes[sizeof kMagic] != kLittleEndian) return Fail(why, "not little-endian");
  size_t bodySize = bytes.size() - kCrcSize;
  uint32_t stored = 0;
  // The cast to uint8_t matters where char is signed: a byte of 0xFF would otherwise widen to all
  // ones and spoil the higher bytes.
  for (size_t i = 0; i < kCrcSize; ++i)
    stored |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[bodySize + i])) << (8 * i);
  if (Checksum(bytes.data(), bodySize) != stored) return Fail(why, "damaged (checksum mismatch)");
  try {
    std::istringstream in(bytes.substr(sizeof kMagic, bodySize - sizeof kMagic), std::ios::binary);
    cereal::PortableBinaryInputArchive ar(in);
    uint32_t version = 0;
    ar(version);
    // Checked before the record is read, since another version may lay it out differently.
    if (version != kFormatVersion) return Fail(why, "format version " + std::to_string(version));
    PlayerData data;
    ar(data);
    if (in.peek() != std::char_traits<char>::eof()) return Fail(why, "unexpected bytes after the record");
    return data;
  } catch (const std::exception& e) {
    return Fail(why, std::string("cannot be read: ") + e.what());
  }
}

}  // namespace uc
