#pragma once

namespace uc {
/// Plugs audio into the executable: the default output device in a window; headless, no device
/// unless --audio-out FILE.wav asks for the mixed sound, which is then written when the run stops.
void InstallAudio();
}  // namespace uc
