#pragma once
// A headless engine on the null sound device for the audio module's tests: the built sound index and
// synthesised clips by default, or an asset folder of the test's own with an index and clips it
// writes. Log lines are kept off the output and can be read back.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/audio/Audio.hpp"
#include "core/audio/AudioManager.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/SceneObject.hpp"
#include "engine/TestEngine.hpp"
#include "engine/TestLog.hpp"
#include "engine/audio/AudioDevice.hpp"
#include "engine/audio/AudioSource.hpp"

namespace audio::test {

constexpr double kFrame = 1.0 / 60.0;

using engine::test::LogCapture;

/// A mono 16-bit WAV of `seconds` at 8 kHz.
inline void WriteWav(const std::filesystem::path& file, double seconds) {
    const int rate = 8000;
    const auto frames = static_cast<std::uint32_t>(seconds * rate);
    std::string out;
    const auto u16 = [&](std::uint32_t v) {
        out += static_cast<char>(v & 0xff);
        out += static_cast<char>((v >> 8) & 0xff);
    };
    const auto u32 = [&](std::uint32_t v) {
        u16(v & 0xffff);
        u16(v >> 16);
    };
    out += "RIFF";
    u32(36 + frames * 2);
    out += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out += "data";
    u32(frames * 2);
    for (std::uint32_t i = 0; i < frames; ++i) u16((i / 20) % 2 ? 0x2000 : 0xe000);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << out;
}

/// The engine and the null device; the sounds folder is put back when the test ends.
class AudioEngine {
public:
    /// Assets from `assetsDir` (data/ when empty), clips from `soundsDir` (the built ones when empty).
    explicit AudioEngine(const std::filesystem::path& assetsDir = {},
                         const std::filesystem::path& soundsDir = {}) {
        engine::AudioDevice::OpenNull();
        engine::AudioDevice::SetSoundsDir(soundsDir.empty() ? std::filesystem::path(BM_SOUNDS_DIR)
                                                            : soundsDir);
        engine::EngineOptions o = engine::test::TestOptions(data_);
        o.assetsDir = assetsDir;
        eng = std::make_unique<engine::Engine>(std::move(o));
    }
    ~AudioEngine() {
        eng.reset();
        engine::AudioDevice::SetSoundsDir(BM_SOUNDS_DIR);
    }
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) eng->Frame(kFrame);
    }
    void Seconds(double s) { Frames(static_cast<int>(s / kFrame + 0.5)); }

    /// The effect sources alive under "_sounds".
    std::vector<engine::AudioSource*> Effects() const { return Sources("_audio controller/_sounds"); }
    /// The music sources alive under "_music".
    std::vector<engine::AudioSource*> Music() const { return Sources("_audio controller/_music"); }
    /// The newest effect source.
    engine::AudioSource& LastEffect() const { return *Effects().back(); }

private:
    static std::vector<engine::AudioSource*> Sources(std::string_view path) {
        std::vector<engine::AudioSource*> out;
        if (const engine::SceneObject* o = engine::Find(path)) o->GetComponents(out);
        return out;
    }

    engine::test::TempDir data_;

public:
    std::unique_ptr<engine::Engine> eng;
};

}  // namespace audio::test
