#include "app/AudioModule.h"

#include <iostream>
#include <memory>

#include "app/AppHooks.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/audio/AudioSystem.h"

namespace uc {

namespace {
// CD rate: what every player and editor opens without asking.
constexpr int kRecordRate = 44100;

std::unique_ptr<AudioRecorder>& Recorder() {
  static std::unique_ptr<AudioRecorder> r;
  return r;
}

void Setup(Engine& engine, const AppOptions& o) {
  AudioSystem& audio = AudioSystem::Get();
  std::string error;
  if (!o.headless) {
    if (!o.audioOut.empty()) Log("audio: --audio-out records headless runs only; ignored");
    if (!audio.OpenDefaultDevice(error)) Log("audio: " + error + "; playing on without sound");
    return;
  }
  if (o.audioOut.empty()) return;
  // Still records (silence) if the loopback device cannot open, so the file is always there.
  if (!audio.OpenLoopback(kRecordRate, error)) Log("audio: " + error + "; the recording will be silent");
  Recorder() = std::make_unique<AudioRecorder>(audio);
  const double fps = o.fps;
  // Each frame mixes exactly the game time that has passed, so the file lines up with the run.
  engine.AddFrameHook([fps](Engine& e) {
    if (auto& r = Recorder()) r->RecordUntil(static_cast<double>(e.TotalFrames()) / fps);
  });
}

void Finish(Engine& engine, const AppOptions& o) {
  auto& r = Recorder();
  if (r) {
    r->RecordUntil(static_cast<double>(engine.TotalFrames()) / o.fps);
    std::string error;
    if (!r->WriteWav(o.audioOut, error))
      std::cerr << "error: cannot write " << o.audioOut << ": " << error << "\n";
    r.reset();
  }
  AudioSystem::Get().Close();
}
}  // namespace

void InstallAudio() {
  auto& hooks = AppHooks::Instance();
  hooks.setup.push_back(Setup);
  hooks.finish.push_back(Finish);
}

}  // namespace uc
