// libFuzzer target: any bytes as a WAV clip probe and decode, or are refused with a reason.
#include <cstdlib>

#include "FuzzSupport.h"
#include "engine/audio/AudioClip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace uc;
  std::string bytes = fuzz::Text(data, size), error;
  AudioClipInfo info;
  if (!ProbeWav(bytes, info, error) && error.empty()) std::abort();
  AudioClipData clip;
  error.clear();
  if (!DecodeWav(bytes, clip, error) && error.empty()) std::abort();
  return 0;
}
