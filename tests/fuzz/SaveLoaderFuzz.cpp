// libFuzzer target: whatever bytes sit in the save file, reading them never crashes, and a
// file that does read as a record is exactly the file that record saves as. Each input is
// also tried with a valid checksum appended, so the fuzzer reaches the record's parsing and
// not only the checksum test.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "run/SaveCodec.h"

namespace {

void Check(const std::string& bytes) {
  std::string why;
  auto record = uc::SaveCodec::Decode(bytes, &why);
  if (record && uc::SaveCodec::Encode(*record) != bytes) std::abort();
  if (!record && why.empty()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  Check(bytes);
  uint32_t crc = uc::SaveCodec::Checksum(bytes.data(), bytes.size());
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((crc >> (8 * i)) & 0xFFu));
  Check(bytes);
  return 0;
}
