#pragma once
// Wave sounds on the hand-held: the error and success sounds of the settings file.
#include <string>

namespace zt::platform {

// Plays the sound file (WAV and the other formats libsndfile reads) on the default sound device
// and returns when it has played. An empty name plays nothing; a file that cannot be read or a
// missing sound device is silent (a sound is a hint, never a failure). One sound at a time:
// callers on other threads wait for the one playing.
void PlaySoundFile(const std::string& file);

// The same, telling whether the sound reached the device: false for an empty name, a file that
// cannot be read and a device that cannot be opened or fails.
bool tryPlaySound(const std::string& file);

}  // namespace zt::platform
