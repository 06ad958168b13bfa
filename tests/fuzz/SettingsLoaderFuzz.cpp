// libFuzzer target: whatever text sits in the settings file, parsing it never crashes, every
// value read is a finite float, and what is written back reads back the same.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/StoredSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  auto values = uc::StoredSettings::Parse(text);
  for (const auto& [key, value] : values)
    if (!std::isfinite(value)) std::abort();
  if (uc::StoredSettings::Parse(uc::StoredSettings::Format(values)) != values) std::abort();
  return 0;
}
