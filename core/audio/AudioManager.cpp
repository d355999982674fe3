/*
 * Plays effects and one music track through audio sources on two child objects, after looking each
 * short name up in an index that is read once. An effect gets a source of its own and an entry in
 * a list; Stop only silences it, and Update later removes the entry and destroys the source. A
 * second list holds the names that may not overlap and blocks their repeats. Music is a single
 * source replaced on each change. The sound and music switches are kept apart from the pause
 * flags, and the pause and resume methods check or update both.
 */
#include "core/audio/AudioManager.hpp"

#include <algorithm>
#include <utility>

#include "core/Configs.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/SceneObject.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioListener.hpp"
#include "engine/audio/AudioSource.hpp"

namespace VRNT {
namespace {

constexpr const char* kIndexAsset = "audio";

/// The file name of a path without its folders and extension.
std::string ShortName(std::string_view name) {
    // Folders go first, so a dot in a folder name is not taken for an extension: ui.v2/click
    // becomes click. Only the last extension is cut, so a.b.wav becomes a.b.
    if (const auto slash = name.find_last_of("/\\"); slash != std::string_view::npos)
        name.remove_prefix(slash + 1);
    if (const auto dot = name.rfind('.'); dot != std::string_view::npos) name = name.substr(0, dot);
    return std::string(name);
}

void LogNotFound(std::string_view name) {
    engine::Debug::LogWarning(std::string(name) +
                              " was not found. Check the file and do  \"Tools/Audio/Generate Audio\" to "
                              "generate this file.");
}

void LogIndexError(std::string_view why) {
    engine::Debug::LogError("Error loading " + std::string(kIndexAsset) + ": " + std::string(why));
}

}  // namespace

// Entries are taken unchecked here; LoadAudioFiles checks them when the index is read.
void AudioSerialization::AddAudio(std::string fileName, std::string fullPath) {
    files.push_back({std::move(fileName), std::move(fullPath)});
}

AudioManager& AudioManager::MakeSingleton() {
    AudioManager& m = MakeObject();
    m.Create();
    return m;
}

// The engine is checked before instance() is reached, and the pointer lets callers treat a missing
// engine as silence.
AudioManager* AudioManager::Running() {
    if (!engine::Engine::Exists()) {
        engine::Debug::LogError("The audio module needs a running engine");
        return nullptr;
    }
    return &instance();
}

// Can run again without harm: the listener is added only when missing, existing children are
// reused and the index is not read twice.
void AudioManager::Create() {
    engine::DontDestroyOnLoad(Owner());
    if (!GetComponent<engine::AudioListener>()) Owner().AddComponent<engine::AudioListener>();
    Child(p_go_music, "_music");
    Child(p_go_sound, "_sounds");
    if (!indexRead_) LoadAudioFiles();
}

void AudioManager::LoadAudioFiles() {
    fileNames.clear();
    indexNames_.clear();
    // Set before the load, so a missing or rejected index is not tried again by Create. The tables
    // then stay empty, and each name played is reported as not found.
    indexRead_ = true;
    const auto index = Configs::Load<AudioSerialization>(kIndexAsset);
    if (!index) return;
    // A broken entry rejects the whole index: better no sound at all than the wrong clips.
    std::map<std::string, std::string, std::less<>> names;
    std::vector<std::string> order;
    for (const AudioFile& f : index->files) {
        // Play looks names up after ShortName has reduced them, so an entry with a folder or
        // extension, such as click.wav, could never be found.
        if (f.fileName.empty() || ShortName(f.fileName) != f.fileName) {
            LogIndexError("the entry '" + f.fileName + "' is not a short name");
            return;
        }
        // LoadClip cuts this prefix off by its length and appends the clip name directly, so both
        // the prefix and the final slash must be there.
        if (!f.fullPath.starts_with(kSoundsFolder) || !f.fullPath.ends_with('/')) {
            LogIndexError("the folder '" + f.fullPath + "' of '" + f.fileName + "' is not below " +
                          std::string(kSoundsFolder));
            return;
        }
        if (!names.emplace(f.fileName, f.fullPath).second) {
            LogIndexError("the sound index lists '" + f.fileName + "' twice");
            return;
        }
        order.push_back(f.fileName);
    }
    // The tables are filled only after every entry has passed. The map is sorted by name, so the
    // second list keeps the order of the index.
    fileNames = std::move(names);
    indexNames_ = std::move(order);
}

// Gives the folder of the clip, ending in a slash, and not the file itself.
std::optional<std::string> AudioManager::getFullFileName(std::string_view name) const {
    const auto it = fileNames.find(name);
    if (it == fileNames.end()) return std::nullopt;
    return it->second;
}

void AudioManager::addToPlaylist(std::string name) {
    playList.push_back(std::move(name));
}

void AudioManager::removeFromPlaylist(std::string_view name) {
    if (const auto it = std::find(playList.begin(), playList.end(), name); it != playList.end())
        playList.erase(it);
}

AudioManager::PlayResult AudioManager::Play(std::string_view name, float volume, bool loop, bool async) {
    if (!_enabledSound) return std::nullopt;
    const std::string shortName = ShortName(name);
    if (!getFullFileName(shortName)) {
        LogNotFound(shortName);
        return std::string();
    }
    // Only plays that may not overlap are listed here. After PlayAsync of a name, a plain Play of
    // it still starts; a second plain Play right after that returns nothing.
    if (!async && std::find(playList.begin(), playList.end(), shortName) != playList.end())
        return std::nullopt;
    // A clip that cannot load is logged by the loader; nothing is listed, and the empty text keeps a
    // caller that stops by the result from silencing every other effect.
    auto clip = LoadClip(shortName);
    if (!clip) return std::string();
    // Each play gets its own source, so copies of one clip can overlap and be paused or stopped
    // one by one.
    engine::AudioSource& source = Child(p_go_sound, "_sounds").AddComponent<engine::AudioSource>();
    source.SetClip(std::move(clip));
    source.SetVolume(volume);
    source.SetLoop(loop);
    // Listed only after the clip has loaded; a failed load would otherwise block the name with no
    // entry for Update to remove.
    if (!async) addToPlaylist(shortName);
    allClips.push_back({source, shortName});
    source.Play();
    return shortName;
}

void AudioManager::Stop(std::string_view id) {
    if (id.empty()) return;
    for (const Listed& l : allClips) {
        // The entry stays until Update removes it, so the name still counts as playing, and still
        // blocks a plain repeat, for the rest of the frame.
        if (engine::AudioSource* s = l.source.Get(); s && l.name == id) s->Stop();
    }
}

void AudioManager::StopAll() {
    for (const Listed& l : allClips) {
        if (engine::AudioSource* s = l.source.Get()) s->Stop();
    }
    // Resume does nothing while the sound switch is off, so switching off has to clear the flag
    // here or it would stay set.
    p_paused = false;
}

void AudioManager::Pause() {
    if (!_enabledSound) return;
    p_paused = true;
    for (const Listed& l : allClips) {
        if (engine::AudioSource* s = l.source.Get()) s->Pause();
    }
}

void AudioManager::Resume() {
    if (!_enabledSound) return;
    // Only paused effects go on: one that ended or was stopped while paused stays silent.
    for (const Listed& l : allClips) {
        if (engine::AudioSource* s = l.source.Get()) s->UnPause();
    }
    p_paused = false;
}

bool AudioManager::IsSoundPlaying(std::string_view id) const {
    if (id.empty()) return false;
    return std::any_of(allClips.begin(), allClips.end(), [id](const Listed& l) { return l.name == id; });
}

void AudioManager::PlayBackgroundMusic(std::string_view name, float volume, bool loop) {
    p_pausedBackground = false;
    const std::string shortName = ShortName(name);
    if (!getFullFileName(shortName)) {
        LogNotFound(shortName);
        return;
    }
    // Loaded before the current music stops, so a clip that cannot load leaves the music playing.
    auto clip = LoadClip(shortName);
    if (!clip) return;
    StopBackgroundMusic();
    engine::AudioSource& source = Child(p_go_music, "_music").AddComponent<engine::AudioSource>();
    // Menus and paused races run at time scale 0; the music goes on in real time.
    source.SetIgnoreTimeScale(true);
    source.SetClip(std::move(clip));
    source.SetVolume(volume);
    source.SetLoop(loop);
    backgroundMusic = source;
    // With the music switch off the source is still prepared but not started, so that switching
    // music on later starts the track chosen last.
    if (_enabledMusic) source.Play();
}

void AudioManager::PauseBackgroundMusic() {
    engine::AudioSource* s = backgroundMusic.Get();
    if (!s) return;
    if (s->IsPlaying()) s->Pause();
    // Set even when the source was not playing, as with a track chosen while music was switched
    // off.
    p_pausedBackground = true;
}

void AudioManager::ResumeBackgroundMusic() {
    engine::AudioSource* s = backgroundMusic.Get();
    if (!_enabledMusic || !s) return;
    // Play is used instead of UnPause because the track may never have been started, in which case
    // there is no pause to lift.
    if (!s->IsPlaying()) s->Play();
    p_pausedBackground = false;
}

void AudioManager::StopBackgroundMusic() {
    if (engine::AudioSource* s = backgroundMusic.Get()) {
        s->Stop();
        engine::Destroy(*s);
    }
    // The reference is dropped at once, so a resume or volume change that follows finds no music.
    backgroundMusic.Reset();
    p_pausedBackground = false;
}

void AudioManager::paused(bool value) {
    if (value) {
        // Going through Pause and Resume keeps their rule: with the sound switch off, the flag
        // does not change.
        Pause();
    } else {
        Resume();
    }
}

void AudioManager::pausedBackground(bool value) {
    if (value) {
        PauseBackgroundMusic();
    } else {
        ResumeBackgroundMusic();
    }
}

void AudioManager::soundVolume(float value) {
    p_soundVolume = value;
    // Overrides the volume given to each play: an effect started at 0.3 goes to 0.8 when the sound
    // volume is set to 0.8.
    for (const Listed& l : allClips) {
        if (engine::AudioSource* s = l.source.Get()) s->SetVolume(value);
    }
}

void AudioManager::musicVolume(float value) {
    p_musicVolume = value;
    if (engine::AudioSource* s = backgroundMusic.Get()) s->SetVolume(value);
}

void AudioManager::soundEnabled(bool value) {
    _enabledSound = value;
    // Switching on again restarts nothing; stopped effects have to be played anew.
    if (!value) StopAll();
}

void AudioManager::musicEnabled(bool value) {
    // The switch is set first because ResumeBackgroundMusic returns early while it is off.
    _enabledMusic = value;
    if (value) {
        ResumeBackgroundMusic();
    } else {
        PauseBackgroundMusic();
    }
}

bool AudioManager::isBackgroundMusicPlaying() const {
    const engine::AudioSource* s = backgroundMusic.Get();
    return s && s->IsPlaying();
}

void AudioManager::Update() {
    // An effect that is neither playing nor held by a pause, at position 0, has ended or was
    // stopped: its name stops blocking a repeat and its source goes. Sources destroyed from
    // outside leave the list too.
    // Compacted in place: a frame with sounds playing allocates nothing.
    std::size_t kept = 0;
    // Kept entries slide down over dropped ones. With four entries of which the second has ended,
    // the third moves to slot 1 and the fourth to slot 2, kept ends at 3 and the erase below cuts
    // the last slot.
    for (std::size_t i = 0; i < allClips.size(); ++i) {
        Listed& l = allClips[i];
        engine::AudioSource* s = l.source.Get();
        if (s && (s->IsPlaying() || s->IsPaused() || s->Time() != 0.0)) {
            // The test avoids moving an entry onto itself, which could empty its name.
            if (kept != i) allClips[kept] = std::move(l);
            ++kept;
            continue;
        }
        removeFromPlaylist(l.name);
        if (s) engine::Destroy(*s);
    }
    allClips.erase(allClips.begin() + static_cast<std::ptrdiff_t>(kept), allClips.end());
}

std::shared_ptr<const engine::AudioClip> AudioManager::LoadClip(std::string_view name) const {
    const auto folder = getFullFileName(name);
    if (!folder) return nullptr;
    // The index folders sit below the synthesised sounds folder, which the clip loader reads.
    return engine::AudioClip::Load(folder->substr(kSoundsFolder.size()) + std::string(name));
}

engine::SceneObject& AudioManager::Child(engine::Ref<engine::SceneObject>& child, const char* name) {
    // An object that is gone is made again under this one, so callers always get a usable child.
    if (engine::SceneObject* c = child.Get()) return *c;
    engine::SceneObject& made = engine::CreateObject(name, &GetTransform());
    child = made;
    return made;
}

}  // namespace VRNT
