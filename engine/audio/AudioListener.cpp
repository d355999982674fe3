/*
 * Passes the listener's volume straight to the audio device, which clamps and stores it.
 */
#include "engine/audio/AudioListener.hpp"

#include "engine/audio/AudioDevice.hpp"

namespace engine {

float AudioListener::Volume() {
    return AudioDevice::MasterVolume();
}

void AudioListener::SetVolume(float volume) {
    AudioDevice::SetMasterVolume(volume);
}

}  // namespace engine
