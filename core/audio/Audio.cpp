/*
 * Forwards each call to the running audio manager, looked up anew every time, and stays usable
 * when there is none. Without a manager, plays return nothing, commands do nothing and queries
 * give neutral answers: volume 1, both switches on, nothing playing or paused. The short overloads
 * fill in the manager's current volume and the loop and overlap flags, and the random ones draw a
 * name first and then take the same path.
 */
#include "core/audio/Audio.hpp"

#include "core/audio/AudioManager.hpp"
#include "engine/Log.hpp"
#include "engine/Random.hpp"

namespace {

using VRNT::AudioManager;

/// One of `names` drawn uniformly; nothing (logged) for an empty list.
const std::string* Pick(const std::vector<std::string>& names, std::string_view operation) {
    // An empty list must leave here, since there would be no valid index to draw.
    if (names.empty()) {
        engine::Debug::LogWarning("Audio." + std::string(operation) + " was given no names");
        return nullptr;
    }
    // The index relies on Range leaving out its upper bound: three names need 0, 1 or 2. The
    // result points into the caller's list and is valid only as long as that list is unchanged.
    return &names[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(names.size())))];
}

}  // namespace

Audio::PlayResult Audio::Play(std::string_view name) {
    AudioManager* m = AudioManager::Running();
    // The volume is read at the moment of the call, so a new sound volume applies to the next play
    // without further steps.
    return m ? m->Play(name, m->soundVolume(), false, false) : std::nullopt;
}

Audio::PlayResult Audio::Play(std::string_view name, float volume) {
    return Play(name, volume, false, false);
}

// The given volume replaces the manager's sound volume; the two are not multiplied.
Audio::PlayResult Audio::Play(std::string_view name, float volume, bool loop, bool async) {
    AudioManager* m = AudioManager::Running();
    return m ? m->Play(name, volume, loop, async) : std::nullopt;
}

Audio::PlayResult Audio::PlayAsync(std::string_view name) {
    AudioManager* m = AudioManager::Running();
    return m ? m->Play(name, m->soundVolume(), false, true) : std::nullopt;
}

Audio::PlayResult Audio::PlayAsync(std::string_view name, float volume) {
    return Play(name, volume, false, true);
}

Audio::PlayResult Audio::PlayAsync(std::string_view name, float volume, bool loop) {
    return Play(name, volume, loop, true);
}

Audio::PlayResult Audio::PlayRandom(const std::vector<std::string>& names) {
    // The draw comes before the play and is not repeated: if the drawn name is still sounding and
    // may not overlap, nothing starts even when other names are free.
    const std::string* name = Pick(names, "PlayRandom");
    return name ? Play(*name) : std::nullopt;
}

Audio::PlayResult Audio::PlayAsyncRandom(const std::vector<std::string>& names) {
    // Copies may overlap here, so drawing the same name twice in a row starts it twice.
    const std::string* name = Pick(names, "PlayAsyncRandom");
    return name ? PlayAsync(*name) : std::nullopt;
}

void Audio::PlayBackgroundMusic(std::string_view name) {
    // The last argument makes the track loop; callers that want it to play once need the full
    // form.
    if (AudioManager* m = AudioManager::Running()) m->PlayBackgroundMusic(name, m->musicVolume(), true);
}

void Audio::PlayBackgroundMusic(std::string_view name, float volume, bool loop) {
    if (AudioManager* m = AudioManager::Running()) m->PlayBackgroundMusic(name, volume, loop);
}

void Audio::PlayBackgroundMusicRandom(const std::vector<std::string>& names) {
    if (const std::string* name = Pick(names, "PlayBackgroundMusicRandom")) PlayBackgroundMusic(*name);
}

void Audio::PauseBackgroundMusic() {
    if (AudioManager* m = AudioManager::Running()) m->PauseBackgroundMusic();
}

void Audio::ResumeBackgroundMusic() {
    if (AudioManager* m = AudioManager::Running()) m->ResumeBackgroundMusic();
}

void Audio::StopBackgroundMusic() {
    if (AudioManager* m = AudioManager::Running()) m->StopBackgroundMusic();
}

void Audio::Stop(const std::optional<std::string>& id) {
    AudioManager* m = AudioManager::Running();
    if (!m) return;
    // A missing id and an empty one differ: the first ends every effect, while the second reaches
    // Stop, which returns at once. An unknown name gives an empty text, so passing that result on
    // stops nothing.
    if (id) {
        m->Stop(*id);
    } else {
        m->StopAll();
    }
}

void Audio::Pause() {
    if (AudioManager* m = AudioManager::Running()) m->Pause();
}

void Audio::Resume() {
    if (AudioManager* m = AudioManager::Running()) m->Resume();
}

bool Audio::IsSoundPlaying(std::string_view id) {
    const AudioManager* m = AudioManager::Running();
    return m && m->IsSoundPlaying(id);
}

float Audio::soundVolume() {
    const AudioManager* m = AudioManager::Running();
    // The fallback equals full volume, so a caller that scales by it needs no case of its own.
    return m ? m->soundVolume() : 1.0f;
}

bool Audio::soundEnabled() {
    const AudioManager* m = AudioManager::Running();
    return m ? m->soundEnabled() : true;
}

void Audio::soundEnabled(bool on) {
    // Without a manager the new setting is not remembered anywhere.
    if (AudioManager* m = AudioManager::Running()) m->soundEnabled(on);
}

bool Audio::musicEnabled() {
    const AudioManager* m = AudioManager::Running();
    return m ? m->musicEnabled() : true;
}

void Audio::musicEnabled(bool on) {
    if (AudioManager* m = AudioManager::Running()) m->musicEnabled(on);
}

bool Audio::isBackgroundMusicPlaying() {
    const AudioManager* m = AudioManager::Running();
    return m && m->isBackgroundMusicPlaying();
}

bool Audio::paused() {
    const AudioManager* m = AudioManager::Running();
    return m && m->paused();
}

bool Audio::pausedBackground() {
    const AudioManager* m = AudioManager::Running();
    return m && m->pausedBackground();
}
