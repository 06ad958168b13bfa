/*
 * Reads RIFF/WAVE bytes from memory into 16-bit samples and writes float samples out as a 16-bit
 * PCM file. ReadLayout does the parsing and checking for both readers: ProbeWav stops at the
 * clip's properties, while DecodeWav goes on to convert the samples at the offset it found.
 * Samples from float sources, and those being written, go through ToInt16, so both directions
 * share one scale and one clipping rule. Failures return false with a message in the error
 * argument.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "engine/audio/AudioClip.h"

namespace uc {

namespace {

// Builds the value byte by byte, so the result doesn't depend on the host's byte order. The
// uint8_t casts stop bytes from 0x80 up being sign-extended into the higher bits. There is no
// bounds check: the caller must know that at + 3 lies inside the string.
uint32_t Le32(const std::string& b, size_t at) {
  return static_cast<uint32_t>(static_cast<uint8_t>(b[at])) |
         static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8 |
         static_cast<uint32_t>(static_cast<uint8_t>(b[at + 2])) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}
uint16_t Le16(const std::string& b, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}

enum class SampleKind { Int, Float };

struct WavLayout {
  AudioClipInfo info;
  SampleKind kind = SampleKind::Int;
  int bits = 0;
  size_t dataAt = 0;
  size_t dataBytes = 0;
};

// Walks the chunks until the sample data, then checks the combination of encoding, channels, rate
// and width. When it returns true, bits and channels are nonzero and frames whole frames really
// lie at dataAt, which DecodeWav relies on for its unchecked reads.
bool ReadLayout(const std::string& b, WavLayout& out, std::string& error) {
  if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) {
    error = "not a RIFF/WAVE file";
    return false;
  }
  bool haveFormat = false, haveData = false;
  int blockAlign = 0;
  size_t at = 12;
  while (at + 8 <= b.size()) {
    std::string id = b.substr(at, 4);
    size_t size = Le32(b, at + 4);
    size_t body = at + 8;
    size_t available = b.size() - body;
    if (id == "fmt ") {
      // Both sizes count: the chunk may declare fewer bytes than the fields need, or declare
      // enough while the file ends early.
      if (size < 16 || available < 16) {
        error = "the format chunk is too short";
        return false;
      }
      int format = Le16(b, body);
      out.info.channels = Le16(b, body + 2);
      out.info.sampleRate = static_cast<int>(Le32(b, body + 4));
      blockAlign = Le16(b, body + 12);
      out.bits = Le16(b, body + 14);
      if (format == 0xFFFE) {  // WAVE_FORMAT_EXTENSIBLE: the real format leads the sub-format GUID
        if (size < 40 || available < 40) {
          error = "the extensible format chunk is too short";
          return false;
        }
        format = Le16(b, body + 24);
      }
      if (format == 1)
        out.kind = SampleKind::Int;
      else if (format == 3)
        out.kind = SampleKind::Float;
      else {
        error = "unsupported WAV encoding " + std::to_string(format) + " (PCM or float only)";
        return false;
      }
      haveFormat = true;
    } else if (id == "data") {
      out.dataAt = body;
      // A writer that was cut short may leave a size larger than the file; take what is there.
      out.dataBytes = std::min(size, available);
      haveData = true;
      // The walk ends at the sample data, so a format chunk has to come before it; one placed
      // after is reported as missing.
      break;
    }
    // A chunk of 5 bytes whose body starts at 20 is followed by one pad byte, so the next header
    // is at 26. Unknown chunks are skipped this way too.
    at = body + size + (size & 1);  // chunks are padded to even sizes
  }
  if (!haveFormat) {
    error = "no format chunk";
    return false;
  }
  if (!haveData) {
    error = "no data chunk";
    return false;
  }
  if (out.info.channels < 1 || out.info.channels > 2) {
    error = std::to_string(out.info.channels) + " channels (mono or stereo only)";
    return false;
  }
  // A stored rate above the range of int turns negative in the cast and is refused here as well.
  if (out.info.sampleRate <= 0 || out.info.sampleRate > 384000) {
    error = "sample rate " + std::to_string(out.info.sampleRate);
    return false;
  }
  bool okBits = out.kind == SampleKind::Int
                    ? (out.bits == 8 || out.bits == 16 || out.bits == 24 || out.bits == 32)
                    : (out.bits == 32 || out.bits == 64);
  if (!okBits) {
    error = std::to_string(out.bits) + "-bit samples are not supported";
    return false;
  }
  // 24-bit stereo gives 24 / 8 * 2 = 6 bytes. The checks above keep this from being zero, so the
  // division below is defined.
  int frameBytes = out.bits / 8 * out.info.channels;
  if (blockAlign != frameBytes) {
    error = "block size " + std::to_string(blockAlign) + " does not match the sample format";
    return false;
  }
  // A trailing partial frame is dropped: 1003 bytes of 4-byte frames give 250 frames.
  out.info.frames = static_cast<int64_t>(out.dataBytes / frameBytes);
  return true;
}

// Maps 1.0 to 32767 and -1.0 to -32767; louder input is clipped rather than wrapped, so 1.5 also
// gives 32767. NaN would pass both comparisons, so callers replace non-finite values with 0 first.
int16_t ToInt16(double v) {
  v = std::round(v * 32767.0);
  if (v > 32767) v = 32767;
  if (v < -32768) v = -32768;
  return static_cast<int16_t>(v);
}

}  // namespace

bool ProbeWav(const std::string& bytes, AudioClipInfo& out, std::string& error) {
  WavLayout l;
  if (!ReadLayout(bytes, l, error)) return false;
  out = l.info;
  return true;
}

// Leaves out untouched when the layout is refused. Otherwise it fills one sample per channel per
// frame, in the file's interleaved order.
bool DecodeWav(const std::string& b, AudioClipData& out, std::string& error) {
  WavLayout l;
  if (!ReadLayout(b, l, error)) return false;
  out.info = l.info;
  size_t count = static_cast<size_t>(l.info.frames) * l.info.channels;
  out.samples.resize(count);
  const size_t step = l.bits / 8;
  for (size_t i = 0; i < count; ++i) {
    size_t p = l.dataAt + i * step;
    int16_t s = 0;
    if (l.kind == SampleKind::Int) {
      switch (l.bits) {
        case 8:
          // 8-bit WAV samples are unsigned with silence at 128: 128 becomes 0, 255 becomes 32512
          // and 0 becomes -32768.
          s = static_cast<int16_t>((static_cast<uint8_t>(b[p]) - 128) << 8);
          break;
        case 16:
          s = static_cast<int16_t>(Le16(b, p));
          break;
        case 24:
          // Starting one byte in skips the least significant of the three.
          s = static_cast<int16_t>(Le16(b, p + 1));
          break;  // keep the top 16 bits
        default:
          s = static_cast<int16_t>(Le32(b, p) >> 16);
          break;
      }
    } else if (l.bits == 32) {
      uint32_t raw = Le32(b, p);
      float f;
      // Copies the bit pattern into the float; a cast of the integer would convert its numeric
      // value instead.
      std::memcpy(&f, &raw, 4);
      s = ToInt16(std::isfinite(f) ? f : 0.0);
    } else {
      uint64_t raw = static_cast<uint64_t>(Le32(b, p)) | static_cast<uint64_t>(Le32(b, p + 4)) << 32;
      double d;
      std::memcpy(&d, &raw, 8);
      s = ToInt16(std::isfinite(d) ? d : 0.0);
    }
    out.samples[i] = s;
  }
  return true;
}

bool WriteWav16(const std::string& path, const std::vector<float>& interleaved, int channels, int sampleRate,
                std::string& error) {
  std::string b;
  auto put32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  auto put16 = [&](uint16_t v) {
    b.push_back(static_cast<char>(v & 0xFF));
    b.push_back(static_cast<char>(v >> 8));
  };
  // Two bytes per sample, counting the samples of both channels.
  uint32_t dataBytes = static_cast<uint32_t>(interleaved.size() * 2);
  b.reserve(44 + dataBytes);
  b += "RIFF";
  // The RIFF size leaves out its own 8 leading bytes: the 44-byte header less 8 is 36, plus the
  // samples.
  put32(36 + dataBytes);
  b += "WAVEfmt ";
  put32(16);
  put16(1);
  put16(static_cast<uint16_t>(channels));
  put32(static_cast<uint32_t>(sampleRate));
  // Bytes per second: 48000 Hz stereo gives 48000 * 2 * 2 = 192000.
  put32(static_cast<uint32_t>(sampleRate * channels * 2));
  put16(static_cast<uint16_t>(channels * 2));
  put16(16);
  b += "data";
  put32(dataBytes);
  for (float f : interleaved) put16(static_cast<uint16_t>(ToInt16(std::isfinite(f) ? f : 0.0f)));
  // Written beside the target and renamed, so a reader never sees half a file.
  std::string tmp = path + ".part";
  {
    // The stream lives in its own block so that it is closed before the rename.
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) {
      error = "cannot create " + tmp;
      return false;
    }
    out.write(b.data(), static_cast<std::streamsize>(b.size()));
    if (!out) {
      error = "cannot write " + tmp;
      return false;
    }
  }
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    std::remove(tmp.c_str());
    error = "cannot rename " + tmp + " to " + path;
    return false;
  }
  return true;
}

}  // namespace uc
