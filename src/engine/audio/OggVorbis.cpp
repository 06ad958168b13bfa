// The Vorbis decoder is compiled here and nowhere else.
#include <algorithm>
#include <cstdlib>

#include "engine/audio/AudioClip.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-value"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wtype-limits"
#include <stb_vorbis.h>
#pragma GCC diagnostic pop

namespace uc {

namespace {
const unsigned char* Bytes(const std::string& b) { return reinterpret_cast<const unsigned char*>(b.data()); }
int Length(const std::string& b) { return static_cast<int>(std::min<size_t>(b.size(), kMaxAudioFileBytes)); }
}  // namespace

bool ProbeOgg(const std::string& bytes, AudioClipInfo& out, std::string& error) {
  int err = 0;
  stb_vorbis* v = stb_vorbis_open_memory(Bytes(bytes), Length(bytes), &err, nullptr);
  if (!v) {
    error = "not a readable OGG Vorbis file (error " + std::to_string(err) + ")";
    return false;
  }
  stb_vorbis_info vi = stb_vorbis_get_info(v);
  out.channels = vi.channels;
  out.sampleRate = static_cast<int>(vi.sample_rate);
  out.frames = stb_vorbis_stream_length_in_samples(v);
  stb_vorbis_close(v);
  if (out.channels < 1 || out.channels > 2) {
    error = std::to_string(out.channels) + " channels (mono or stereo only)";
    return false;
  }
  return true;
}

bool DecodeOgg(const std::string& bytes, AudioClipData& out, std::string& error) {
  int channels = 0, rate = 0;
  short* data = nullptr;
  int frames = stb_vorbis_decode_memory(Bytes(bytes), Length(bytes), &channels, &rate, &data);
  if (frames < 0 || !data) {
    error = "not a readable OGG Vorbis file";
    return false;
  }
  if (channels < 1 || channels > 2) {
    std::free(data);
    error = std::to_string(channels) + " channels (mono or stereo only)";
    return false;
  }
  out.info.channels = channels;
  out.info.sampleRate = rate;
  out.info.frames = frames;
  out.samples.assign(data, data + static_cast<size_t>(frames) * channels);
  std::free(data);
  return true;
}

}  // namespace uc
