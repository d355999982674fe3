#pragma once
// A sound clip: a WAV file from the sounds folder, found by its short name.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

struct Mix_Chunk;

namespace engine {

class AudioClip {
public:
    /// The clip named `name` (its file name without ".wav", below the sounds folder), loaded once
    /// and kept. Null when the file is missing or unreadable: logged once as "Error loading sound",
    /// and asked for again it fails at once without touching the disk.
    static std::shared_ptr<const AudioClip> Load(std::string_view name);
    /// Reads one WAV file for the device open now, bypassing the kept clips; null (and logged)
    /// when it cannot.
    static std::shared_ptr<const AudioClip> FromFile(const std::filesystem::path& file, std::string name);

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& Name() const { return name_; }
    /// Seconds the clip lasts at normal speed; known on the null device too.
    double Length() const { return length_; }
    /// The mixer's copy of the sound, or null on the null device.
    Mix_Chunk* Chunk() const { return chunk_; }
    /// The device generation it was loaded for (AudioDevice::Generation()).
    std::uint64_t Generation() const { return generation_; }

private:
    struct Token {};

public:
    /// Made only by the loaders (the token is private).
    AudioClip(Token, std::string name, double length, Mix_Chunk* chunk);

private:
    std::string name_;
    double length_;
    Mix_Chunk* chunk_;
    std::uint64_t generation_;
};

}  // namespace engine
