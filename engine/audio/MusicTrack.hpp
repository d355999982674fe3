#pragma once
// The one music track: a clip played by a persistent source of its own that survives scene loads
// and runs on real time, so menus and paused races keep their music.

#include <memory>
#include <string_view>

#include "engine/audio/AudioClip.hpp"

namespace engine {

class AudioSource;

class MusicTrack {
public:
    /// Plays `clip` from its start in place of the current music.
    static void Play(std::shared_ptr<const AudioClip> clip, float volume = 1.0f, bool loop = true);
    /// The same with the clip of that short name; false (the current music goes on) when it is missing.
    static bool Play(std::string_view name, float volume = 1.0f, bool loop = true);
    /// Stops and rewinds the music.
    static void Stop();
    static void Pause();
    static void Resume();
    static bool IsPlaying();
    /// The music's play position in seconds.
    static double Time();
    static float Volume();
    static void SetVolume(float volume);
    /// The source playing the music, made on first use; null before any music played.
    static AudioSource* Source();
};

}  // namespace engine
