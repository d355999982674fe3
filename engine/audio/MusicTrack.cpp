/*
 * Runs the music through one audio source on an object that outlives scene loads. Playing or
 * setting the volume creates that source if needed, while the other calls only look it up and do
 * nothing or return defaults when it is absent.
 */
#include "engine/audio/MusicTrack.hpp"

#include "engine/SceneObject.hpp"
#include "engine/audio/AudioSource.hpp"

namespace engine {
namespace {

constexpr const char* kObjectName = "_music track";

Ref<AudioSource>& Track() {
    static Ref<AudioSource> track;
    return track;
}

AudioSource& MakeSource() {
    // Makes a new source whenever the reference is empty.
    if (AudioSource* s = Track().Get()) return *s;
    SceneObject& obj = CreateObject(kObjectName);
    DontDestroyOnLoad(obj);
    AudioSource& s = obj.AddComponent<AudioSource>();
    s.SetIgnoreTimeScale(true);
    Track() = s;
    return s;
}

}  // namespace

void MusicTrack::Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
    AudioSource& s = MakeSource();
    // SetClip() also stops the source, so Play() below starts from the beginning even if the music
    // was paused.
    s.SetClip(std::move(clip));
    s.SetVolume(volume);
    s.SetLoop(loop);
    s.Play();
}

bool MusicTrack::Play(std::string_view name, float volume, bool loop) {
    auto clip = AudioClip::Load(name);
    // Checked before the source is touched, which is what keeps the current music going.
    if (!clip) return false;
    Play(std::move(clip), volume, loop);
    return true;
}

void MusicTrack::Stop() {
    if (AudioSource* s = Source()) s->Stop();
}

void MusicTrack::Pause() {
    if (AudioSource* s = Source()) s->Pause();
}

void MusicTrack::Resume() {
    if (AudioSource* s = Source()) s->UnPause();
}

bool MusicTrack::IsPlaying() {
    const AudioSource* s = Source();
    return s && s->IsPlaying();
}

double MusicTrack::Time() {
    const AudioSource* s = Source();
    return s ? s->Time() : 0.0;
}

float MusicTrack::Volume() {
    const AudioSource* s = Source();
    return s ? s->Volume() : 1.0f;
}

void MusicTrack::SetVolume(float volume) {
    // Lasts until the next Play(), which sets its own volume.
    MakeSource().SetVolume(volume);
}

AudioSource* MusicTrack::Source() {
    return Track().Get();
}

}  // namespace engine
