#pragma once
// The audio module: plays every effect and the one music track by short name (a clip's file name
// without folder or extension). A persistent object "_audio controller" carries it, with a child
// "_music" for the music source and a child "_sounds" holding one source per effect that plays,
// is paused, or has just ended and waits for the per-frame clean-up. Clips are found through the
// sound index, the XML text asset "audio". Game code goes through the facade Audio.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Xml.hpp"
#include "engine/Component.hpp"
#include "engine/Object.hpp"
#include "engine/SceneSingleton.hpp"

namespace engine {
class AudioClip;
class AudioSource;
class SceneObject;
}  // namespace engine

namespace VRNT {

/// One clip of the sound index.
struct AudioFile {
    static constexpr const char* kXmlName = "AudioFile";
    /// The short name.
    std::string fileName;
    /// The clip's folder in the asset store, ending in "/": fullPath + fileName is its asset path.
    std::string fullPath;

    static void Fields(auto& r, auto& v) {
        v("fileName", r.fileName);
        v("fullPath", r.fullPath);
    }
};

/// The sound index: every clip the game can play, once each.
struct AudioSerialization {
    static constexpr const char* kXmlName = "AudioSerialization";
    std::vector<AudioFile> files;

    /// Appends one entry (the index generator's step; nothing at run time calls it).
    void AddAudio(std::string fileName, std::string fullPath);

    static void Fields(auto& r, auto& v) { v("files", r.files); }
};

class AudioManager : public engine::Component,
                     public engine::SceneSingleton<AudioManager, engine::SingletonLife::Persistent> {
public:
    /// What a play returns: the clip's name, an empty text (no such clip) or nothing.
    using PlayResult = std::optional<std::string>;

    /// Where the synthesised clips live in the asset store; index folders start with it.
    static constexpr std::string_view kSoundsFolder = "sounds/";

    /// The one module (instance()), made with its object "_audio controller" on first use and set up
    /// with Create.
    static constexpr const char* kObjectName = "_audio controller";
    static AudioManager& MakeSingleton();
    /// The module, or null (logged) when no engine runs.
    static AudioManager* Running();

    /// Survives scene loads, adds the listener and the children, reads the index once.
    void Create();
    /// Reads the sound index into fileNames; a missing, broken or repeating index leaves it empty.
    void LoadAudioFiles();
    /// The folder of a short name, or nothing.
    std::optional<std::string> getFullFileName(std::string_view name) const;
    /// Appends a name to the no-overlap list.
    void addToPlaylist(std::string name);
    /// Removes the first occurrence of the name.
    void removeFromPlaylist(std::string_view name);

    /// Starts an effect; without `async` not while an earlier non-async copy is listed.
    PlayResult Play(std::string_view name, float volume, bool loop, bool async);
    /// Stops every listed effect of that clip name (they stay listed until the clean-up); nothing
    /// for an empty id.
    void Stop(std::string_view id);
    /// Stops every listed effect and clears `paused`.
    void StopAll();
    /// Pauses every listed effect; nothing while the sound switch is off.
    void Pause();
    /// Goes on with the paused effects; nothing while the sound switch is off.
    void Resume();
    /// True while an effect of that clip name is listed, playing, paused or ended.
    bool IsSoundPlaying(std::string_view id) const;

    /// Replaces the music with `name` from its start; silent until switched on while music is off.
    void PlayBackgroundMusic(std::string_view name, float volume, bool loop);
    /// Pauses the music if it plays, and marks it paused.
    void PauseBackgroundMusic();
    /// Plays the music if it does not, while the music switch is on.
    void ResumeBackgroundMusic();
    /// Stops and drops the music.
    void StopBackgroundMusic();

    /// Effects paused by Pause(); writing true pauses them, false resumes them.
    bool paused() const { return p_paused; }
    void paused(bool value);
    /// Music paused; writing true pauses it, false resumes it.
    bool pausedBackground() const { return p_pausedBackground; }
    void pausedBackground(bool value);
    /// The effect volume, 0 to 1; writing it also sets every listed effect, those started with a
    /// volume of their own included.
    float soundVolume() const { return p_soundVolume; }
    void soundVolume(float value);
    /// The music volume, 0 to 1; writing it also sets the music source.
    float musicVolume() const { return p_musicVolume; }
    void musicVolume(float value);
    /// The sound switch; switching off stops every effect.
    bool soundEnabled() const { return _enabledSound; }
    void soundEnabled(bool value);
    /// The music switch; switching on resumes the music, off pauses it.
    bool musicEnabled() const { return _enabledMusic; }
    void musicEnabled(bool value);
    /// A music source exists and plays.
    bool isBackgroundMusicPlaying() const;
    /// The short names of the index, in index order.
    const std::vector<std::string>& IndexNames() const { return indexNames_; }

    /// The per-frame clean-up of ended effects.
    void Update() override;

    /// The record as XML text (with Deserialize, the pair the index is read with).
    template <xmlClassTemplate::Record T>
    static std::string Serialize(const T& record) {
        return xmlClassTemplate::XML::Serialize(record);
    }
    /// The record a text holds; nothing (logged) when it is not a T's document.
    template <xmlClassTemplate::Record T>
    static std::optional<T> Deserialize(std::string_view text) {
        return xmlClassTemplate::XML::Deserialize<T>(text);
    }

private:
    /// An effect source and the short name it plays.
    struct Listed {
        engine::Ref<engine::AudioSource> source;
        std::string name;
    };

    /// The clip for a short name, loaded from its index folder; null (logged) when it cannot be.
    std::shared_ptr<const engine::AudioClip> LoadClip(std::string_view name) const;
    engine::SceneObject& Child(engine::Ref<engine::SceneObject>& child, const char* name);

    engine::Ref<engine::SceneObject> p_go_music;
    engine::Ref<engine::SceneObject> p_go_sound;
    std::map<std::string, std::string, std::less<>> fileNames;
    std::vector<std::string> indexNames_;
    bool indexRead_ = false;
    std::vector<std::string> playList;
    std::vector<Listed> allClips;
    engine::Ref<engine::AudioSource> backgroundMusic;
    bool p_paused = false;
    bool p_pausedBackground = false;
    float p_soundVolume = 1.0f;
    float p_musicVolume = 1.0f;
    bool _enabledSound = true;
    bool _enabledMusic = true;
};

}  // namespace VRNT
