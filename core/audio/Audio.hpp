#pragma once
// The static sound entry of the whole game: effects by short name, the one music track, pausing
// while a race stands or an advert shows, and the player's sound and music switches. Every call
// goes to the persistent audio module (VRNT::AudioManager, made on first use); the facade keeps no
// state of its own.
//
//   Audio::PlayAsync("gui_button_02_sn");              // one-shot, may overlap itself
//   auto loop = Audio::Play("gfx_turbo_01_sn", 1, true, false);
//   Audio::Stop(loop);                                 // ends that loop
//   Audio::PlayBackgroundMusic("music_interface");
//
// An effect play returns the clip's name when a sound started, an empty text when the short name
// is not in the sound index, and nothing when nothing started for another reason (sound switched
// off, or a non-overlapping play of a name still sounding).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Audio {
public:
    /// Result of an effect play: the clip's name, an empty text (unknown name) or nothing.
    using PlayResult = std::optional<std::string>;

    /// Plays `name` once at the current sound volume; no second copy while the first sounds.
    static PlayResult Play(std::string_view name);
    /// The same at `volume` (0 to 1).
    static PlayResult Play(std::string_view name, float volume);
    /// Full form: `async` true lets copies of the same name overlap.
    static PlayResult Play(std::string_view name, float volume, bool loop, bool async);
    /// Plays `name` at the current sound volume, overlapping any copy already sounding.
    static PlayResult PlayAsync(std::string_view name);
    /// The same at `volume`.
    static PlayResult PlayAsync(std::string_view name, float volume);
    /// The same at `volume`, looping when asked.
    static PlayResult PlayAsync(std::string_view name, float volume, bool loop);
    /// Play() with a name drawn uniformly from `names`; nothing (logged) for an empty list.
    static PlayResult PlayRandom(const std::vector<std::string>& names);
    /// PlayAsync() with a name drawn uniformly from `names`; nothing (logged) for an empty list.
    static PlayResult PlayAsyncRandom(const std::vector<std::string>& names);

    /// Switches the music to `name` from its start, at the current music volume, looping.
    static void PlayBackgroundMusic(std::string_view name);
    /// The same with the given volume and loop flag.
    static void PlayBackgroundMusic(std::string_view name, float volume, bool loop);
    /// PlayBackgroundMusic() with a name drawn uniformly; nothing (logged) for an empty list.
    static void PlayBackgroundMusicRandom(const std::vector<std::string>& names);
    /// Pauses the music (effects go on).
    static void PauseBackgroundMusic();
    /// Goes on with the music while the music switch is on.
    static void ResumeBackgroundMusic();
    /// Stops and drops the music.
    static void StopBackgroundMusic();

    /// Nothing stops every effect; an empty text stops none; a name stops every copy of that clip.
    /// Takes the result of a play as it is.
    static void Stop(const std::optional<std::string>& id = std::nullopt);
    /// Pauses every effect (not the music); nothing while the sound switch is off.
    static void Pause();
    /// Goes on with every effect; nothing while the sound switch is off.
    static void Resume();
    /// True while an effect of that clip name is listed (playing, paused or just ended).
    static bool IsSoundPlaying(std::string_view id);

    /// The effect volume (1 unless a test scene changed it).
    static float soundVolume();
    /// The sound switch; switching off stops every effect.
    static bool soundEnabled();
    static void soundEnabled(bool on);
    /// The music switch; switching off pauses the music, switching on resumes it.
    static bool musicEnabled();
    static void musicEnabled(bool on);
    /// A music source exists and plays.
    static bool isBackgroundMusicPlaying();
    /// Effects paused by Pause().
    static bool paused();
    /// Music paused.
    static bool pausedBackground();
};
