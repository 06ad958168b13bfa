// libFuzzer target: any bytes as an OGG Vorbis clip probe and decode, or are refused with a reason.
#include <cstdlib>

#include "FuzzSupport.h"
#include "engine/audio/AudioClip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace uc;
  std::string bytes = fuzz::Text(data, size), error;
  AudioClipInfo info;
  if (!ProbeOgg(bytes, info, error) && error.empty()) std::abort();
  AudioClipData clip;
  error.clear();
  if (!DecodeOgg(bytes, clip, error) && error.empty()) std::abort();
  return 0;
}
