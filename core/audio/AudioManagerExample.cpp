/*
 * Drives the audio module by hand from one window. Start copies the clip names once; OnGUI then
 * draws the window each frame, picks a random name and hands it to whichever play button was
 * pressed. No playing or paused state is kept here: the pause and resume buttons follow the flags
 * read from the module.
 */
#include "core/audio/AudioManagerExample.hpp"

#include <imgui.h>

#include "core/audio/AudioManager.hpp"
#include "engine/Random.hpp"
#include "engine/SceneObject.hpp"

namespace VRNT {
namespace {

// ImGui tells buttons apart by their label, so two buttons in the window must not share one.
bool Button(const char* label) {
    return ImGui::Button(label, {AudioManagerExample::kButtonWidth, AudioManagerExample::kButtonHeight});
}

}  // namespace

void AudioManagerExample::Start() {
    AudioManager* m = AudioManager::Running();
    if (!m) return;
    m->soundVolume(1.0f);
    m->musicVolume(1.0f);
    // A copy taken once, so names the index gains later do not show here.
    names_ = m->IndexNames();
}

void AudioManagerExample::OnGUI() {
    AudioManager* m = AudioManager::Running();
    if (!m) return;
    ImGui::SetNextWindowPos({kLeft, kTop});
    ImGui::Begin("Audio", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize);
    if (names_.empty()) {
        ImGui::TextUnformatted(
            "No audio files found. Please add some \"*.wav\" or \"*.mp3\" files to the project.");
        // Begin needs its End on this early way out too; the return also keeps the random pick
        // below from indexing an empty list.
        ImGui::End();
        return;
    }
    // One name a frame serves every button that plays one.
    const std::string& name =
        names_[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(names_.size())))];
    if (Button("Play random sound")) m->Play(name, m->soundVolume(), false, false);
    if (Button("PlayAsync random sound")) m->Play(name, m->soundVolume(), false, true);
    if (Button("PlayBackgroundMusic")) m->PlayBackgroundMusic(name, m->musicVolume(), true);
    if (Button("StopBackgroundMusic")) m->StopBackgroundMusic();
    if (m->pausedBackground()) {
        if (Button("ResumeBackground")) m->ResumeBackgroundMusic();
    } else if (Button("PauseBackgoundMusic")) {
        m->PauseBackgroundMusic();
    }
    if (Button("Stop all sounds")) m->StopAll();
    if (m->paused()) {
        if (Button("Resume all sounds")) m->Resume();
    } else if (Button("Pause all sounds")) {
        m->Pause();
    }
    ImGui::End();
}

void AudioManagerExample::BuildScene() {
    engine::CreateObject("AudioManagerExample").AddComponent<AudioManagerExample>();
}

}  // namespace VRNT
