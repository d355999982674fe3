/*
 * Keeps one process-wide output state that is closed, null or a real mixer, and hands out mixer
 * channels from it. Asking for a channel or whether sound is null opens the device on demand, so
 * callers need no explicit open. Every switch of output raises a generation number, which lets
 * holders of channels and clips notice that theirs belong to an earlier device.
 */
#include "engine/audio/AudioDevice.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Log.hpp"

namespace engine {
namespace {

enum class Output { Closed, Null, Mixer };

constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
constexpr int kBufferFrames = 1024;
constexpr int kFirstMixerChannels = 32;

struct DeviceState {
    Output output = Output::Closed;
    std::filesystem::path soundsDir = BM_SOUNDS_DIR;
    std::uint64_t generation = 1;
    std::vector<bool> claimed;
    float masterVolume = 1.0f;

    ~DeviceState() { CloseMixer(); }

    // Leaves `output` and `generation` as they are; Open() relies on both being right, so the
    // caller must update them afterwards.
    void CloseMixer() {
        if (output != Output::Mixer) return;
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        claimed.clear();
    }
};

DeviceState& State() {
    static DeviceState state;
    return state;
}

// Rounds to the nearest mixer step: with a maximum of 128, 0.7 gives 89.6 + 0.5, cut to 90.
int MixerVolume(float v) {
    return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

bool DummyDriverChosen() {
    const char* driver = SDL_getenv("SDL_AUDIODRIVER");
    return driver && SDL_strcasecmp(driver, "dummy") == 0;
}

/// Opens SDL2_mixer; false with SDL's reason in `error`.
bool OpenMixer(std::string& error) {
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kChannels, kBufferFrames) != 0) {
        error = Mix_GetError();
        return false;
    }
    Mix_AllocateChannels(kFirstMixerChannels);
    return true;
}

}  // namespace

void AudioDevice::Open() {
    DeviceState& s = State();
    if (s.output != Output::Closed) return;
    ++s.generation;
    // Set before anything can fail, so each early return below leaves the null device open and
    // later calls neither retry nor warn again.
    s.output = Output::Null;
    if (DummyDriverChosen()) return;
    std::string error;
    if (!OpenMixer(error)) {
        Debug::LogWarning("No sound device (" + error + "); the game goes on muted");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    s.output = Output::Mixer;
    // An argument of -1 only asks how many channels exist, so `claimed` matches the mixer's real
    // count.
    s.claimed.assign(static_cast<std::size_t>(Mix_AllocateChannels(-1)), false);
    Mix_MasterVolume(MixerVolume(s.masterVolume));
}

void AudioDevice::OpenNull() {
    DeviceState& s = State();
    if (s.output == Output::Null) return;
    s.CloseMixer();
    ++s.generation;
    s.output = Output::Null;
}

void AudioDevice::Close() {
    DeviceState& s = State();
    if (s.output == Output::Closed) return;
    s.CloseMixer();
    ++s.generation;
    s.output = Output::Closed;
}

bool AudioDevice::IsNull() {
    Open();
    return State().output != Output::Mixer;
}

const std::filesystem::path& AudioDevice::SoundsDir() {
    return State().soundsDir;
}

void AudioDevice::SetSoundsDir(std::filesystem::path dir) {
    // Affects later lookups only; the generation does not change.
    State().soundsDir = std::move(dir);
}

std::uint64_t AudioDevice::Generation() {
    return State().generation;
}

int AudioDevice::ClaimChannel() {
    // IsNull() opens a closed device first, so the state is read only after that.
    if (IsNull()) return -1;
    DeviceState& s = State();
    const auto free = std::find(s.claimed.begin(), s.claimed.end(), false);
    if (free != s.claimed.end()) {
        *free = true;
        return static_cast<int>(free - s.claimed.begin());
    }
    // Every channel sounds: double them rather than cut a sound off.
    const int first = static_cast<int>(s.claimed.size());
    // With 32 channels all claimed this asks for 64 and hands out channel 32, the first new one.
    // If the mixer grants no more, the claim fails with -1.
    s.claimed.resize(static_cast<std::size_t>(Mix_AllocateChannels(std::max(1, first * 2))), false);
    if (first >= static_cast<int>(s.claimed.size())) return -1;
    s.claimed[static_cast<std::size_t>(first)] = true;
    return first;
}

void AudioDevice::ReleaseChannel(int channel, std::uint64_t generation) {
    DeviceState& s = State();
    // Channel numbers repeat across devices: channel 3 of generation 2 may belong to another
    // source in generation 4, so a late release must not halt it.
    if (generation != s.generation || channel < 0 || channel >= static_cast<int>(s.claimed.size())) return;
    Mix_HaltChannel(channel);
    s.claimed[static_cast<std::size_t>(channel)] = false;
}

float AudioDevice::MasterVolume() {
    return State().masterVolume;
}

void AudioDevice::SetMasterVolume(float volume) {
    DeviceState& s = State();
    // Kept even without a mixer; Open() applies it when one starts.
    s.masterVolume = std::clamp(volume, 0.0f, 1.0f);
    if (s.output == Output::Mixer) Mix_MasterVolume(MixerVolume(s.masterVolume));
}

}  // namespace engine
