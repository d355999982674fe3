/*
 * Loads WAV files by name and shares each clip through a cache. Load opens the device, drops the
 * cache if the device generation or sounds folder changed, and calls FromFile for names not seen
 * yet. With a null device FromFile reads only the length, so such clips carry no chunk.
 */
#include "engine/audio/AudioClip.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <map>
#include <system_error>

#include "engine/Log.hpp"
#include "engine/audio/AudioDevice.hpp"

namespace engine {
namespace {

/// Clips loaded so far (null for names that failed), valid for one device and sounds folder.
struct ClipCache {
    std::uint64_t generation = 0;
    std::filesystem::path dir;
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips;
};

ClipCache& Cache() {
    static ClipCache cache;
    return cache;
}

void LogFailure(std::string_view name, std::string_view reason) {
    Debug::LogError("Error loading sound '" + std::string(name) + "': " + std::string(reason));
}

// 44100 Hz, 16 bits and 2 channels make 176400 bytes per second, so 88200 bytes last 0.5 s.
double BytesPerSecond(int frequency, SDL_AudioFormat format, int channels) {
    return static_cast<double>(frequency) * SDL_AUDIO_BITSIZE(format) / 8.0 * channels;
}

/// The length of a WAV file read without a device; negative (and `error` set) when unreadable.
double ReadLength(const std::filesystem::path& file, std::string& error) {
    SDL_AudioSpec wav;
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(file.c_str(), &wav, &data, &bytes)) {
        error = SDL_GetError();
        return -1.0;
    }
    // Only the byte count and format are needed for the length, so the samples are freed at once.
    SDL_FreeWAV(data);
    return bytes / BytesPerSecond(wav.freq, wav.format, wav.channels);
}

}  // namespace

AudioClip::AudioClip(Token, std::string name, double length, Mix_Chunk* chunk)
    : name_(std::move(name)), length_(length), chunk_(chunk), generation_(AudioDevice::Generation()) {}

AudioClip::~AudioClip() {
    // chunk_ is null for clips made with a null device; Mix_FreeChunk accepts that.
    Mix_FreeChunk(chunk_);
}

std::shared_ptr<const AudioClip> AudioClip::FromFile(const std::filesystem::path& file, std::string name) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        LogFailure(name, "no file " + file.string());
        return nullptr;
    }
    std::string error;
    if (AudioDevice::IsNull()) {
        const double length = ReadLength(file, error);
        if (length < 0.0) {
            LogFailure(name, error);
            return nullptr;
        }
        return std::make_shared<const AudioClip>(Token{}, std::move(name), length, nullptr);
    }
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (!chunk) {
        LogFailure(name, Mix_GetError());
        return nullptr;
    }
    int frequency = 0;
    int channels = 0;
    Uint16 format = 0;
    // Mix_LoadWAV converts samples to the device's output format, so alen must be divided by the
    // device's rate, not the file's.
    Mix_QuerySpec(&frequency, &format, &channels);
    const double length = chunk->alen / BytesPerSecond(frequency, format, channels);
    return std::make_shared<const AudioClip>(Token{}, std::move(name), length, chunk);
}

std::shared_ptr<const AudioClip> AudioClip::Load(std::string_view name) {
    ClipCache& cache = Cache();
    // Must come before the comparison, so that the generation checked is the one in force after
    // opening.
    AudioDevice::Open();
    if (cache.generation != AudioDevice::Generation() || cache.dir != AudioDevice::SoundsDir()) {
        // Drops only the cache's references; clips still held elsewhere live on.
        cache.clips.clear();
        cache.generation = AudioDevice::Generation();
        cache.dir = AudioDevice::SoundsDir();
    }
    if (const auto it = cache.clips.find(name); it != cache.clips.end()) return it->second;
    std::filesystem::path file = cache.dir / name;
    // Appended rather than replacing an extension, so a name such as "hit.2" becomes "hit.2.wav".
    file += ".wav";
    auto clip = FromFile(file, std::string(name));
    // Failures are stored as null too, so a missing sound is tried and logged once until the cache
    // is cleared.
    cache.clips.emplace(std::string(name), clip);
    return clip;
}

}  // namespace engine
