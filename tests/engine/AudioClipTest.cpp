// Clip files: every WAV encoding the mixer takes, malformed files refused with a reason, the
// recorder's WAV read back, and the shipped OGG music decoded.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "TestWorld.h"
#include "engine/audio/AudioClip.h"

namespace uc {
namespace {

// Describes one WAV file for MakeWav. The tests fill it by position, as in {1, 24, 2, 48000,
// true}, so moving or inserting a field can change what those lists mean without a compile error.
struct WavFileLayout {
  int format = 1;  // 1 PCM, 3 float
  int bits = 16;
  int channels = 1;
  int rate = 22050;
  bool extensible = false;
  bool listChunkFirst = false;  // an odd-sized metadata chunk before the data, padded
  int blockAlign = -1;          // -1: the right one
  long dataSizeOverride = -1;   // a header that claims more data than the file holds
};

// Appends the lowest bytes of v, lowest first, as WAV wants, whatever the host's byte order. 22050
// in four bytes becomes 22 56 00 00 in hex. Negative samples arrive as two's complement, so -2 in
// two bytes becomes FE FF.
void Put(std::string& b, uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// Samples in -1..1, interleaved.
std::string MakeWav(const WavFileLayout& s, const std::vector<double>& samples) {
  std::string data;
  for (double v : samples) {
    if (s.format == 3 && s.bits == 32) {
      float f = static_cast<float>(v);
      uint32_t raw;
      std::memcpy(&raw, &f, 4);
      Put(data, raw, 4);
    } else if (s.format == 3) {
      uint64_t raw;
      std::memcpy(&raw, &v, 8);
      Put(data, raw, 8);
    } else if (s.bits == 8) {
      // 8-bit samples are unsigned around 128: -1 gives 1, 0 gives 128 and 1 gives 255. Wider PCM
      // is signed around 0.
      Put(data, static_cast<uint64_t>(std::lround(v * 127 + 128)), 1);
    } else {
      // Full scale is 2^(bits-1) - 1, so 0.5 in 16 bits is 16383.5 and rounds to 16384. A width of
      // 12 writes only 12 / 8 = 1 byte a sample, which is enough for a file meant to be refused.
      int64_t full = std::llround(v * (std::pow(2.0, s.bits - 1) - 1));
      Put(data, static_cast<uint64_t>(full), s.bits / 8);
    }
  }
  std::string fmt;
  int align = s.blockAlign >= 0 ? s.blockAlign : s.bits / 8 * s.channels;
  // In the extensible form this tag is 0xFFFE, and the real format moves to the start of the
  // subformat id further down.
  Put(fmt, s.extensible ? 0xFFFE : s.format, 2);
  Put(fmt, s.channels, 2);
  Put(fmt, s.rate, 4);
  Put(fmt, s.rate * align, 4);
  Put(fmt, align, 2);
  Put(fmt, s.bits, 2);
  if (s.extensible) {
    // 22 is the size of the rest: 2 bytes of valid bits, 4 of speaker mask and 2 + 14 of subformat
    // id. Mask 3 means front left and right, 4 front centre.
    Put(fmt, 22, 2);
    Put(fmt, s.bits, 2);
    Put(fmt, s.channels == 2 ? 3 : 4, 4);
    Put(fmt, s.format, 2);
    // The length is passed because the literal starts with a zero byte, where a plain C string
    // would end.
    fmt += std::string("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
  }
  std::string body = "WAVE";
  body += "fmt ";
  Put(body, fmt.size(), 4);
  body += fmt;
  if (s.listChunkFirst) {
    body += "LIST";
    // The size leaves out the pad byte. A reader that skips only five bytes lands one byte off and
    // misses the data tag.
    Put(body, 5, 4);
    body += std::string("INFOx") + '\0';  // five bytes and a pad byte
  }
  body += "data";
  // Only this length can be made to lie; the RIFF size below stays true to the bytes written.
  Put(body, s.dataSizeOverride >= 0 ? static_cast<uint64_t>(s.dataSizeOverride) : data.size(), 4);
  body += data;
  std::string file = "RIFF";
  Put(file, body.size(), 4);
  return file + body;
}

TEST(AudioClipTest, EveryWavEncodingDecodesToTheSameSamples) {
  const std::vector<double> tone = {0.0, 0.5, -0.5, 0.25, -1.0, 0.999, 0.125, -0.125};
  struct Case {
    const char* what;
    WavFileLayout format;
    int tolerance;  // in 16-bit steps: 8-bit files are coarse
  };
  // One 8-bit step spans about 256 steps of 16 bits, hence the tolerance of 300. The other
  // encodings have to match to within rounding.
  std::vector<Case> cases = {
      {"pcm8", {1, 8, 1}, 300},
      {"pcm16", {1, 16, 1}, 1},
      {"pcm24", {1, 24, 1}, 1},
      {"pcm32", {1, 32, 1}, 1},
      {"float32", {3, 32, 1}, 1},
      {"float64", {3, 64, 1}, 1},
      {"stereo pcm16", {1, 16, 2}, 1},
      {"extensible pcm24", {1, 24, 2, 48000, true}, 1},
      {"extensible float32", {3, 32, 1, 44100, true}, 1},
      {"padded chunk before the data", {1, 16, 1, 22050, false, true}, 1},
  };
  for (const auto& c : cases) {
    std::string bytes = MakeWav(c.format, tone);
    AudioClipData clip;
    std::string error;
    ASSERT_TRUE(DecodeWav(bytes, clip, error)) << c.what << ": " << error;
    EXPECT_EQ(clip.info.channels, c.format.channels) << c.what;
    EXPECT_EQ(clip.info.sampleRate, c.format.rate) << c.what;
    EXPECT_EQ(clip.info.frames, static_cast<int64_t>(tone.size() / c.format.channels)) << c.what;
    ASSERT_EQ(clip.samples.size(), tone.size()) << c.what;
    for (size_t i = 0; i < tone.size(); ++i)
      EXPECT_NEAR(clip.samples[i], tone[i] * 32767, c.tolerance + 1) << c.what << " sample " << i;
    AudioClipInfo info;
    ASSERT_TRUE(ProbeWav(bytes, info, error)) << c.what;
    EXPECT_EQ(info.frames, clip.info.frames) << c.what;
  }
}

TEST(AudioClipTest, MalformedWavFilesAreRefusedWithAReason) {
  const std::vector<double> tone(16, 0.25);
  struct Case {
    const char* what;
    std::string bytes;
    const char* mentions;
  };
  // Renaming the tag keeps the chunk's size and bytes, so the reader meets a well-formed chunk of
  // unknown type and then the end of the file.
  std::string noData = MakeWav({}, tone);
  noData.replace(noData.find("data"), 4, "junk");
  // Three channels get 18 samples, which is six whole frames. The 12-bit file sets its block size
  // of 2 by hand, as 12 / 8 gives 1 in integer division. The block case claims 4 where mono 16-bit
  // needs 2.
  std::vector<Case> cases = {
      {"not RIFF", "OggS and something else entirely", "RIFF"},
      {"empty", "", "RIFF"},
      {"three channels", MakeWav({1, 16, 3}, std::vector<double>(18, 0.1)), "channels"},
      {"ADPCM", MakeWav({2, 16, 1}, tone), "encoding"},
      {"12-bit", MakeWav({1, 12, 1, 22050, false, false, 2}, tone), "12-bit"},
      {"wrong block size", MakeWav({1, 16, 1, 22050, false, false, 4}, tone), "block"},
      {"no data chunk", noData, "data"},
  };
  for (const auto& c : cases) {
    AudioClipData clip;
    std::string error;
    EXPECT_FALSE(DecodeWav(c.bytes, clip, error)) << c.what;
    EXPECT_NE(error.find(c.mentions), std::string::npos) << c.what << ": " << error;
  }
  // A header that promises more than the file holds plays what is there.
  AudioClipData clip;
  std::string error;
  WavFileLayout cut;
  // The 16 samples take 32 bytes, far fewer than claimed, so the length has to be cut to what
  // exists.
  cut.dataSizeOverride = 1000000;
  ASSERT_TRUE(DecodeWav(MakeWav(cut, tone), clip, error)) << error;
  EXPECT_EQ(clip.info.frames, 16);
}

TEST(AudioClipTest, TheRecordersWavFileReadsBackClippedTo16Bits) {
  test::TempDir dir;
  // Eight values in two channels make four frames. 1.7 and -3.0 must clip to 32767 and -32768;
  // wrapping would flip the sign of loud peaks.
  std::vector<float> stereo = {0.0f, 0.5f, -0.5f, 1.0f, 1.7f, -3.0f, 0.25f, -0.25f};
  std::string error;
  ASSERT_TRUE(WriteWav16(dir.File("out.wav"), stereo, 2, 44100, error)) << error;
  AudioClipData clip;
  ASSERT_TRUE(DecodeAudioFile(dir.File("out.wav"), clip, error)) << error;
  EXPECT_EQ(clip.info.channels, 2);
  EXPECT_EQ(clip.info.sampleRate, 44100);
  EXPECT_EQ(clip.info.frames, 4);
  std::vector<int> expected = {0, 16384, -16384, 32767, 32767, -32768, 8192, -8192};
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(clip.samples[i], expected[i], 1) << i;
  EXPECT_FALSE(WriteWav16(dir.File("no/such/folder/out.wav"), stereo, 2, 44100, error));
  EXPECT_FALSE(error.empty());
}

TEST(AudioClipTest, TheShippedMusicDecodesAsLongStereoOgg) {
  std::string path = std::string(UNDERCROFT_TEST_ASSETS) + "/sounds/theme.ogg";
  AudioClipInfo info;
  std::string error;
  ASSERT_TRUE(ProbeAudioFile(path, info, error)) << error;
  EXPECT_EQ(info.channels, 2);
  EXPECT_GE(info.Seconds(), 30.0) << "a loop of at least 30 s";
  AudioClipData clip;
  ASSERT_TRUE(DecodeAudioFile(path, clip, error)) << error;
  EXPECT_EQ(clip.info.frames, info.frames) << "the header's length is the decoded length";
  int peak = 0;
  for (int16_t s : clip.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  EXPECT_GT(peak, 3000) << "not silence";

  EXPECT_FALSE(ProbeAudioFile(std::string(UNDERCROFT_TEST_ASSETS) + "/sounds/none.ogg", info, error));
  test::TempDir dir;
  test::WriteFile(dir.File("bad.ogg"), "OggS but nothing after");
  EXPECT_FALSE(DecodeAudioFile(dir.File("bad.ogg"), clip, error));
}

// A comment header whose lengths do not fit its packet: the decoder would walk a list it could not
// allocate. Refused with a reason, never a crash; the same file with its lengths intact plays.
TEST(AudioClipTest, AnOggWhoseCommentLengthsOverrunTheHeaderIsRefused) {
  const std::string good = test::ReadFile(std::string(UNDERCROFT_TEST_ASSETS) + "/sounds/happy_music.ogg");
  const size_t header = good.find("\x03vorbis");
  ASSERT_NE(header, std::string::npos);
  auto le32 = [&](size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(good[at + static_cast<size_t>(i)]);
    return v;
  };
  auto with32 = [&](size_t at, uint32_t v) {
    std::string b = good;
    for (int i = 0; i < 4; ++i) b[at + static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xff);
    return b;
  };
  // The marker takes 7 bytes, then come the vendor length (4 bytes), the vendor text and the
  // comment count. With a vendor text of 20 bytes the count would sit at header + 31.
  const size_t vendorAt = header + 7, countAt = header + 11 + le32(header + 7);
  const struct {
    const char* label;
    std::string bytes;
  } cases[] = {
      {"two billion comments", with32(countAt, 0x7fffffff)},
      {"a million comments", with32(countAt, 1000000)},
      {"a vendor string longer than the file", with32(vendorAt, 0x7ffffff0)},
  };
  test::TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    test::WriteFile(dir.File("damaged.ogg"), c.bytes);
    AudioClipInfo info;
    AudioClipData clip;
    std::string error;
    EXPECT_FALSE(ProbeAudioFile(dir.File("damaged.ogg"), info, error));
    EXPECT_FALSE(error.empty());
    // Cleared so that the message left by the probe cannot satisfy the check after the decode.
    error.clear();
    EXPECT_FALSE(DecodeAudioFile(dir.File("damaged.ogg"), clip, error));
    EXPECT_FALSE(error.empty());
  }
  // Writing the count over itself leaves the bytes unchanged. This control shows that the refusals
  // come from the altered lengths and not from the way the test patches and saves files.
  test::WriteFile(dir.File("intact.ogg"), with32(countAt, le32(countAt)));
  AudioClipData clip;
  std::string error;
  EXPECT_TRUE(DecodeAudioFile(dir.File("intact.ogg"), clip, error)) << error;
  EXPECT_GT(clip.info.frames, 44100);
}

}  // namespace
}  // namespace uc
