// The Vorbis decoder is compiled here and nowhere else.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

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

uint32_t Le32(const std::string& b, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<size_t>(i)]);
  return v;
}

// The decoder trusts the comment header's lengths: a damaged count of comments sends it, when the
// list cannot be allocated, through a list that is not there. The second packet of the first
// stream is put together from its pages here, and its vendor string and comments must fit in it
// (each comment takes at least its four-byte length). Anything else is left to the decoder.
bool CommentHeaderFits(const std::string& bytes) {
  std::string packet;
  int packets = 0;
  bool haveSerial = false;
  uint32_t serial = 0;
  for (size_t page = 0; page + 27 <= bytes.size();) {
    if (bytes.compare(page, 4, "OggS") != 0) return true;
    const size_t segments = static_cast<unsigned char>(bytes[page + 26]);
    size_t at = page + 27 + segments;
    if (at > bytes.size()) return true;
    const uint32_t pageSerial = Le32(bytes, page + 14);
    if (!haveSerial) serial = pageSerial, haveSerial = true;
    for (size_t s = 0; s < segments; ++s) {
      const size_t lace = static_cast<unsigned char>(bytes[page + 27 + s]);
      if (at + lace > bytes.size()) return true;
      if (pageSerial == serial) {
        packet.append(bytes, at, lace);
        if (lace < 255 && ++packets == 2) {
          if (packet.size() < 15 || packet[0] != 3) return true;
          const uint64_t vendor = Le32(packet, 7);
          if (vendor + 15 > packet.size()) return false;
          return Le32(packet, 11 + vendor) <= (packet.size() - 15 - vendor) / 4;
        }
        if (lace < 255) packet.clear();
      }
      at += lace;
    }
    page = at;
  }
  return true;
}

// The decoder's memory is one block we own: a damaged stream that fails half-way through the
// decoder's setup leaves nothing behind (on its own malloc path the decoder leaks a codebook's
// lengths there). The block grows until the setup and the decoding's scratch space fit.
class VorbisStream {
 public:
  explicit VorbisStream(const std::string& bytes) {
    if (!CommentHeaderFits(bytes)) {
      m_error = VORBIS_invalid_setup;
      return;
    }
    for (size_t size = 256u << 10; size <= 2 * kMaxAudioFileBytes; size *= 2) {
      m_arena = std::make_unique<char[]>(size);
      stb_vorbis_alloc alloc{m_arena.get(), static_cast<int>(size)};
      m_v = stb_vorbis_open_memory(Bytes(bytes), Length(bytes), &m_error, &alloc);
      if (!m_v && m_error != VORBIS_outofmem) return;
      if (!m_v) continue;
      stb_vorbis_info vi = stb_vorbis_get_info(m_v);
      if (size_t{vi.setup_memory_required} + vi.temp_memory_required + (64u << 10) <= size) return;
      stb_vorbis_close(m_v);
      m_v = nullptr;
    }
    m_error = VORBIS_outofmem;
  }
  ~VorbisStream() {
    if (m_v) stb_vorbis_close(m_v);
  }
  VorbisStream(const VorbisStream&) = delete;
  VorbisStream& operator=(const VorbisStream&) = delete;

  stb_vorbis* Get() const { return m_v; }
  std::string Refusal() const {
    return "not a readable OGG Vorbis file (error " + std::to_string(m_error) + ")";
  }

 private:
  std::unique_ptr<char[]> m_arena;  // outlives m_v: declared first
  stb_vorbis* m_v = nullptr;
  int m_error = 0;
};
}  // namespace

bool ProbeOgg(const std::string& bytes, AudioClipInfo& out, std::string& error) {
  VorbisStream stream(bytes);
  stb_vorbis* v = stream.Get();
  if (!v) {
    error = stream.Refusal();
    return false;
  }
  stb_vorbis_info vi = stb_vorbis_get_info(v);
  out.channels = vi.channels;
  out.sampleRate = static_cast<int>(vi.sample_rate);
  out.frames = stb_vorbis_stream_length_in_samples(v);
  if (out.channels < 1 || out.channels > 2) {
    error = std::to_string(out.channels) + " channels (mono or stereo only)";
    return false;
  }
  return true;
}

// Decoded as floats and converted here: the decoder's own conversion to 16 bits overflows on the
// huge values a damaged stream can produce.
bool DecodeOgg(const std::string& bytes, AudioClipData& out, std::string& error) {
  VorbisStream stream(bytes);
  stb_vorbis* v = stream.Get();
  if (!v) {
    error = stream.Refusal();
    return false;
  }
  stb_vorbis_info vi = stb_vorbis_get_info(v);
  int channels = vi.channels;
  if (channels < 1 || channels > 2) {
    error = std::to_string(channels) + " channels (mono or stereo only)";
    return false;
  }
  // Ten minutes of stereo at 48 kHz; a damaged length cannot make the clip larger.
  constexpr size_t kMaxSamples = 10u * 60 * 48000 * 2;
  out.info.channels = channels;
  out.info.sampleRate = static_cast<int>(vi.sample_rate);
  out.samples.clear();
  std::vector<float> block(4096u * static_cast<size_t>(channels));
  while (out.samples.size() < kMaxSamples) {
    int frames =
        stb_vorbis_get_samples_float_interleaved(v, channels, block.data(), static_cast<int>(block.size()));
    if (frames <= 0) break;
    for (size_t i = 0; i < static_cast<size_t>(frames) * channels; ++i) {
      float f = std::isfinite(block[i]) ? std::clamp(block[i], -1.0f, 1.0f) : 0.0f;
      out.samples.push_back(static_cast<int16_t>(std::lround(f * 32767.0f)));
    }
  }
  out.info.frames = static_cast<int>(out.samples.size() / static_cast<size_t>(channels));
  return true;
}

}  // namespace uc
