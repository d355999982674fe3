// Every recipe in data/sounds/ became a valid WAV clip at build time: the format the engine
// expects, the recipe's duration, audible, and (for loops) without a seam where it repeats.

#include <SDL.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "../TestEngine.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioDevice.hpp"

namespace engine::test {
namespace {

// An empty list of values marks a file that could not be read; otherwise they lie from -1 to just
// under 1.
struct Samples {
    SDL_AudioSpec header{};
    std::vector<float> values;
};

/// The samples of a 16-bit WAV file; empty when SDL cannot read it.
Samples ReadWav(const std::filesystem::path& file) {
    Samples s;
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(file.c_str(), &s.header, &data, &bytes)) return s;
    // SDL gives the length in bytes, so it is halved to count samples; an odd last byte is
    // dropped.
    std::vector<std::int16_t> raw(bytes / sizeof(std::int16_t));
    std::memcpy(raw.data(), data, raw.size() * sizeof(std::int16_t));
    // SDL owns this buffer, so it is freed only after the samples have been copied out.
    SDL_FreeWAV(data);
    // Dividing by 32768 maps -32768 to -1 and 16384 to 0.5.
    for (const std::int16_t v : raw) s.values.push_back(static_cast<float>(v) / 32768.0f);
    return s;
}

std::vector<std::filesystem::path> Recipes() {
    std::vector<std::filesystem::path> out;
    for (const auto& e :
         std::filesystem::directory_iterator(std::filesystem::path(BM_SOURCE_DIR) / "data/sounds")) {
        if (e.path().extension() == ".xml") out.push_back(e.path());
    }
    // A directory is listed in no particular order; sorting makes the recipes run in the same
    // order each time.
    std::sort(out.begin(), out.end());
    return out;
}

TEST(SoundRecipesTest, EveryRecipeBecameAPlayableClip) {
    AudioDevice::OpenNull();
    AudioDevice::SetSoundsDir(BM_SOUNDS_DIR);
    const auto recipes = Recipes();
    ASSERT_FALSE(recipes.empty());
    for (const auto& recipe : recipes) {
        const std::string name = recipe.stem().string();
        SCOPED_TRACE(name);
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file(recipe.c_str()));
        const pugi::xml_node sound = doc.child("sound");
        const double duration = sound.attribute("duration").as_double();
        // A recipe may leave out its rate, which then counts as 44100.
        const int rate = sound.attribute("rate").as_int(44100);

        const Samples wav = ReadWav(std::filesystem::path(BM_SOUNDS_DIR) / (name + ".wav"));
        ASSERT_FALSE(wav.values.empty()) << SDL_GetError();
        EXPECT_EQ(wav.header.format, AUDIO_S16LSB);
        EXPECT_EQ(wav.header.channels, 1);
        EXPECT_EQ(wav.header.freq, rate);
        // With one channel the number of values is the number of frames: 0.25 s at 44100 gives
        // 11025.
        EXPECT_EQ(wav.values.size(), static_cast<std::size_t>(std::llround(duration * rate)));

        float peak = 0.0f;
        float steepest = 0.0f;
        for (std::size_t i = 0; i < wav.values.size(); ++i) {
            peak = std::max(peak, std::fabs(wav.values[i]));
            // The largest step between neighbouring samples is the yardstick for the loop check:
            // if the sound itself steps by up to 0.2, a step of 0.15 from its last sample to its
            // first passes and one of 0.3 fails.
            if (i > 0) steepest = std::max(steepest, std::fabs(wav.values[i] - wav.values[i - 1]));
        }
        EXPECT_GT(peak, 0.1f) << "too quiet to hear";
        if (sound.attribute("loop").as_bool()) {
            const float seam = std::fabs(wav.values.front() - wav.values.back());
            EXPECT_LE(seam, steepest) << "the loop jumps where it repeats";
        }

        const auto clip = AudioClip::Load(name);
        ASSERT_TRUE(clip);
        // The sample count was rounded, so the length may differ from the recipe's by up to one
        // sample.
        EXPECT_NEAR(clip->Length(), duration, 1.0 / rate);
    }
}

}  // namespace
}  // namespace engine::test
