/*
 * Keeps one OpenAL device with its context, and the sources, buffers and volumes used on it.
 * Opening either kind of device closes the old one first; MakeContext then starts a new
 * generation, and a voice handle counts only while its generation matches. StartVoice is where the
 * parts meet: it checks the handle, finds or decodes the clip's buffer, sets gain, pitch and
 * looping, and starts the source. Volumes and clip headers outlive a device, while buffers, voices
 * and the set of failed files are dropped by Close.
 */
#include "engine/audio/AudioSystem.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <map>
#include <set>

#include "engine/Log.h"

namespace uc {

namespace {
// The values index Impl::volumes.
enum Group { kMaster = 0, kMusic = 1, kEffects = 2 };

int GroupIndex(const std::string& name) {
  if (name == "Master") return kMaster;
  if (name == "Music") return kMusic;
  if (name == "Effects") return kEffects;
  return -1;
}
}  // namespace

struct AudioSystem::Impl {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  bool loopback = false;
  bool renderFloat = true;
  int rate = 0;
  // Starts at 1 to differ from the 0 of an empty handle. The first open moves it to 2 in Close and
  // to 3 in MakeContext, so its voices carry 3; the next Close makes it 4, and they no longer
  // match.
  uint32_t generation = 1;
  LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
  float volumes[3] = {1, 1, 1};

  struct VoiceState {
    float volume = 1;
    int group = kEffects;
  };
  std::map<ALuint, VoiceState> voices;
  std::map<std::string, ALuint> buffers;
  std::map<std::string, AudioClipInfo> infos;
  // Paths that could not be probed, decoded or loaded into a buffer. They are not tried again
  // until Close clears the set.
  std::set<std::string> failed;
  bool warnedVoices = false;

  bool Valid(AudioVoice v) const { return context && v.id != 0 && v.generation == generation; }

  void ApplyGain(ALuint id, const VoiceState& s) {
    // A voice at 0.5 in a group at 0.4 gets a source gain of 0.2; the master volume is applied on
    // the listener instead. OpenAL rejects a negative gain, hence the floor of 0.
    alSourcef(id, AL_GAIN, std::max(0.0f, s.volume) * volumes[s.group]);
  }

  bool MakeContext(const ALCint* attrs, std::string& error) {
    context = alcCreateContext(device, attrs);
    if (!context || !alcMakeContextCurrent(context)) {
      error = "cannot create an audio context";
      // The device stays open on failure; both callers close it themselves.
      if (context) alcDestroyContext(context);
      context = nullptr;
      return false;
    }
    // Every sound is heard as authored: no distance fading, no positioning.
    alDistanceModel(AL_NONE);
    // A master volume set before the device was opened takes effect here; group volumes do so when
    // a voice starts.
    alListenerf(AL_GAIN, volumes[kMaster]);
    ++generation;
    return true;
  }

  ALuint Buffer(const std::string& path) {
    auto it = buffers.find(path);
    if (it != buffers.end()) return it->second;
    if (failed.count(path)) return 0;
    AudioClipData clip;
    std::string error;
    if (!DecodeAudioFile(path, clip, error)) {
      failed.insert(path);
      Log("audio: " + error);
      return 0;
    }
    ALuint b = 0;
    // Clears any older error, so the check below sees only what this upload caused.
    alGetError();
    alGenBuffers(1, &b);
    ALenum format = clip.info.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    alBufferData(b, format, clip.samples.data(), static_cast<ALsizei>(clip.samples.size() * sizeof(int16_t)),
                 clip.info.sampleRate);
    if (alGetError() != AL_NO_ERROR) {
      if (b) alDeleteBuffers(1, &b);
      failed.insert(path);
      Log("audio: the device refused the clip " + path);
      return 0;
    }
    buffers[path] = b;
    return b;
  }
};

AudioSystem::AudioSystem() : m_impl(std::make_unique<Impl>()) {}
AudioSystem::~AudioSystem() { Close(); }

AudioSystem& AudioSystem::Get() {
  static AudioSystem s;
  return s;
}

bool AudioSystem::OpenDefaultDevice(std::string& error) {
  Close();
  Impl& m = *m_impl;
  m.device = alcOpenDevice(nullptr);
  if (!m.device) {
    error = "no audio output device";
    return false;
  }
  if (!m.MakeContext(nullptr, error)) {
    alcCloseDevice(m.device);
    m.device = nullptr;
    return false;
  }
  ALCint freq = 0;
  // No rate was requested for the default device, so it is asked which one it runs at.
  alcGetIntegerv(m.device, ALC_FREQUENCY, 1, &freq);
  m.rate = freq;
  m.loopback = false;
  return true;
}

bool AudioSystem::OpenLoopback(int sampleRate, std::string& error) {
  Close();
  Impl& m = *m_impl;
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
    error = "the OpenAL library has no loopback device (ALC_SOFT_loopback)";
    return false;
  }
  // Extension functions are looked up by name at run time, so each pointer has to be checked
  // before use.
  auto open =
      reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  auto supported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
      alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
  m.renderSamples =
      reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  if (!open || !supported || !m.renderSamples) {
    error = "the OpenAL loopback functions are missing";
    return false;
  }
  m.device = open(nullptr);
  if (!m.device) {
    error = "cannot open a loopback device";
    return false;
  }
  // Float mixing is preferred; 16-bit output is the fallback, which Render converts.
  m.renderFloat = supported(m.device, sampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT);
  if (!m.renderFloat && !supported(m.device, sampleRate, ALC_STEREO_SOFT, ALC_SHORT_SOFT)) {
    alcCloseDevice(m.device);
    m.device = nullptr;
    error = "the loopback device cannot mix stereo at " + std::to_string(sampleRate) + " Hz";
    return false;
  }
  const ALCint attrs[] = {ALC_FREQUENCY,
                          sampleRate,
                          ALC_FORMAT_CHANNELS_SOFT,
                          ALC_STEREO_SOFT,
                          ALC_FORMAT_TYPE_SOFT,
                          m.renderFloat ? ALC_FLOAT_SOFT : ALC_SHORT_SOFT,
                          0};
  if (!m.MakeContext(attrs, error)) {
    alcCloseDevice(m.device);
    m.device = nullptr;
    return false;
  }
  m.rate = sampleRate;
  m.loopback = true;
  return true;
}

void AudioSystem::Close() {
  Impl& m = *m_impl;
  if (m.context) {
    // Sources go before buffers, because OpenAL refuses to delete a buffer still attached to a
    // source, and both must go while the context is current.
    for (auto& [id, state] : m.voices) {
      alSourceStop(id);
      alDeleteSources(1, &id);
    }
    for (auto& [path, b] : m.buffers) alDeleteBuffers(1, &b);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(m.context);
  }
  if (m.device) alcCloseDevice(m.device);
  m.voices.clear();
  m.buffers.clear();
  m.failed.clear();
  m.context = nullptr;
  m.device = nullptr;
  m.loopback = false;
  m.rate = 0;
  m.renderSamples = nullptr;
  m.warnedVoices = false;
  ++m.generation;  // voices handed out before this are dead
}

bool AudioSystem::HasDevice() const { return m_impl->context != nullptr; }
bool AudioSystem::IsLoopback() const { return m_impl->context && m_impl->loopback; }
int AudioSystem::SampleRate() const { return m_impl->rate; }

void AudioSystem::Render(int frames, std::vector<float>& out) {
  if (frames <= 0) return;
  Impl& m = *m_impl;
  size_t at = out.size();
  // The new part starts as zeros, which is the silence left in place when no loopback device is
  // open. Earlier samples stay in front of it.
  out.resize(at + static_cast<size_t>(frames) * 2, 0.0f);
  if (!IsLoopback()) return;
  if (m.renderFloat) {
    m.renderSamples(m.device, out.data() + at, frames);
  } else {
    std::vector<int16_t> tmp(static_cast<size_t>(frames) * 2);
    m.renderSamples(m.device, tmp.data(), frames);
    // -32768 becomes -1 and 16384 becomes 0.5.
    for (size_t i = 0; i < tmp.size(); ++i) out[at + i] = tmp[i] / 32768.0f;
  }
}

void AudioSystem::SetVolume(const std::string& group, float volume) {
  int g = GroupIndex(group);
  if (g < 0) return;
  Impl& m = *m_impl;
  m.volumes[g] = std::clamp(volume, 0.0f, 1.0f);
  if (!m.context) return;
  if (g == kMaster)
    alListenerf(AL_GAIN, m.volumes[kMaster]);
  else
    for (auto& [id, state] : m.voices)
      if (state.group == g) m.ApplyGain(id, state);
}

float AudioSystem::Volume(const std::string& group) const {
  int g = GroupIndex(group);
  return g < 0 ? 1.0f : m_impl->volumes[g];
}

const AudioClipInfo* AudioSystem::ClipInfo(const std::string& path) {
  Impl& m = *m_impl;
  auto it = m.infos.find(path);
  if (it != m.infos.end()) return &it->second;
  if (m.failed.count(path)) return nullptr;
  AudioClipInfo info;
  std::string error;
  if (!ProbeAudioFile(path, info, error)) {
    m.failed.insert(path);
    Log("audio: " + error);
    return nullptr;
  }
  // Elements of a std::map stay put and nothing erases from infos, so the pointer stays valid as
  // the map grows.
  return &(m.infos[path] = info);
}

void AudioSystem::Preload(const std::string& path) {
  if (m_impl->context && !path.empty()) m_impl->Buffer(path);
}

AudioVoice AudioSystem::AcquireVoice() {
  Impl& m = *m_impl;
  if (!m.context) return {};
  alGetError();
  ALuint id = 0;
  alGenSources(1, &id);
  // Running out of sources is an expected case: the caller gets an empty handle, and only the
  // first refusal per device is logged.
  if (alGetError() != AL_NO_ERROR || id == 0) {
    if (!m.warnedVoices) Log("audio: the device has no free voice; some sounds stay silent");
    m.warnedVoices = true;
    return {};
  }
  // Position zero relative to the listener keeps the sound centred wherever the listener is.
  alSourcei(id, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(id, AL_POSITION, 0, 0, 0);
  m.voices[id] = {};
  return {id, m.generation};
}

bool AudioSystem::Owns(AudioVoice v) const { return m_impl->Valid(v); }

void AudioSystem::ReleaseVoice(AudioVoice& v) {
  Impl& m = *m_impl;
  // With a stale handle nothing is deleted, since a newer device may have given the same id to
  // another voice; the handle is only emptied.
  if (m.Valid(v)) {
    alSourceStop(v.id);
    alDeleteSources(1, &v.id);
    m.voices.erase(v.id);
  }
  v = {};
}

void AudioSystem::StartVoice(AudioVoice v, const std::string& clipPath, float volume,
                             const std::string& group, float pitch, bool loop) {
  Impl& m = *m_impl;
  if (!m.Valid(v)) return;
  // OpenAL does not let the buffer of a playing source be changed, so the source is stopped first.
  alSourceStop(v.id);
  ALuint buffer = clipPath.empty() ? 0 : m.Buffer(clipPath);
  // Buffer 0 detaches the previous clip, also when the new one failed to load.
  alSourcei(v.id, AL_BUFFER, static_cast<ALint>(buffer));
  if (!buffer) return;  // a source without a clip plays silence
  Impl::VoiceState& s = m.voices[v.id];
  s.volume = volume;
  s.group = group == "Music" ? kMusic : kEffects;
  m.ApplyGain(v.id, s);
  alSourcef(v.id, AL_PITCH, std::max(0.0f, pitch));
  alSourcei(v.id, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  alSourceRewind(v.id);
  alSourcePlay(v.id);
}

void AudioSystem::StopVoice(AudioVoice v) {
  if (m_impl->Valid(v)) alSourceStop(v.id);
}

void AudioSystem::SetVoiceVolume(AudioVoice v, float volume) {
  Impl& m = *m_impl;
  if (!m.Valid(v)) return;
  Impl::VoiceState& s = m.voices[v.id];
  // Kept so that a later change of the group's volume is multiplied with the new value.
  s.volume = volume;
  m.ApplyGain(v.id, s);
}

void AudioSystem::SetVoicePitch(AudioVoice v, float pitch) {
  if (m_impl->Valid(v)) alSourcef(v.id, AL_PITCH, std::max(0.0f, pitch));
}

bool AudioSystem::IsVoicePlaying(AudioVoice v) const {
  if (!m_impl->Valid(v)) return false;
  // The start value makes a failed query read as not playing.
  ALint state = AL_STOPPED;
  alGetSourcei(v.id, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

size_t AudioSystem::VoiceCount() const { return m_impl->voices.size(); }

}  // namespace uc
