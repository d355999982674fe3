/*
 * Plays a clip through a claimed mixer channel, or merely counts time when there is none. Play()
 * sets the state before trying for a channel, so a failed claim leaves the source playing
 * silently. Update() then either follows the channel or advances the position itself. A clip is
 * present whenever the state is not stopped, because Play() demands one and SetClip() stops first;
 * the timing code depends on that.
 */
#include "engine/audio/AudioSource.hpp"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Time.hpp"
#include "engine/audio/AudioDevice.hpp"

namespace engine {
namespace {

// Expects v already within 0 to 1, as SetVolume() ensures.
int MixerVolume(float v) {
    return static_cast<int>(v * MIX_MAX_VOLUME + 0.5f);
}

}  // namespace

AudioSource::AudioSource(const AudioSource& o)
    : Component(o),
      clip_(o.clip_),
      volume_(o.volume_),
      loop_(o.loop_),
      ignoreTimeScale_(o.ignoreTimeScale_) {}

AudioSource::~AudioSource() {
    ReleaseChannel();
}

void AudioSource::Update() {
    if (state_ != State::Playing || appPaused_) return;
    // If the device changed during playback the channel no longer counts, and the position carries
    // on by itself from where it stood.
    if (HasChannel()) {
        FollowChannel();
        return;
    }
    // This frame's delta covers time before Play() was called, so it is not counted.
    if (engine::Time::FrameCount() == startFrame_) return;
    Advance(ignoreTimeScale_ ? engine::Time::UnscaledDeltaTime() : engine::Time::DeltaTime());
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnApplicationPause(bool paused) {
    appPaused_ = paused;
    // A source paused by its own Pause() is left alone, so the app's return does not start it.
    if (!HasChannel() || state_ != State::Playing) return;
    if (paused) {
        Mix_Pause(channel_);
    } else {
        Mix_Resume(channel_);
    }
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    Stop();
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (HasChannel()) Mix_Volume(channel_, MixerVolume(volume_));
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    if (!HasChannel()) return;
    // A channel started looping plays on until told when to end; one started once is restarted
    // by FollowChannel when it ends.
    const double left = std::max(0.0, clip_->Length() - position_);
    // The mixer takes milliseconds, and -1 removes the limit. At 1.25 s into a 2 s clip, turning
    // looping off ends the channel after 750 ms; the minimum of 1 keeps a limit in place when
    // nothing is left.
    Mix_ExpireChannel(channel_, loop ? -1 : std::max(1, static_cast<int>(std::lround(left * 1000.0))));
}

void AudioSource::Play() {
    if (!clip_) {
        Debug::LogWarning("The audio source on '" + Owner().Name() + "' has no clip to play");
        return;
    }
    if (!Enabled() || !Owner().ActiveInHierarchy() || Owner().IsDestroying()) {
        Debug::LogWarning("Cannot play a disabled audio source on '" + Owner().Name() + "'");
        return;
    }
    if (state_ == State::Paused) {
        UnPause();
        return;
    }
    // A restart gives up the old channel first, or it would stay claimed with nobody to release
    // it.
    ReleaseChannel();
    state_ = State::Playing;
    position_ = 0.0;
    startFrame_ = engine::Time::FrameCount();
    StartChannel();
}

void AudioSource::Pause() {
    if (state_ != State::Playing) return;
    state_ = State::Paused;
    if (HasChannel()) Mix_Pause(channel_);
}

void AudioSource::UnPause() {
    if (state_ != State::Paused) return;
    state_ = State::Playing;
    // While the app is paused only the state changes; OnApplicationPause(false) then resumes the
    // channel.
    if (HasChannel() && !appPaused_) Mix_Resume(channel_);
}

void AudioSource::Stop() {
    ReleaseChannel();
    state_ = State::Stopped;
    position_ = 0.0;
}

void AudioSource::Advance(double seconds) {
    position_ += seconds;
    const double length = clip_->Length();
    if (position_ < length) return;
    if (loop_ && length > 0.0) {
        // Keeps the overshoot: 5.5 s in a 2 s clip becomes 1.5 s. A clip of zero length stops
        // instead, as fmod by zero is not a number.
        position_ = std::fmod(position_, length);
    } else {
        Stop();
    }
}

void AudioSource::FollowChannel() {
    if (!Mix_Playing(channel_)) {
        if (!loop_) {
            Stop();
            return;
        }
        // Reached when a channel started to play once has ended but looping was turned on
        // meanwhile; -1 now repeats it without end.
        Mix_PlayChannel(channel_, clip_->Chunk(), -1);
        position_ = 0.0;
        return;
    }
    if (engine::Time::FrameCount() == startFrame_) return;
    // The mixer plays in real time whatever the time scale; the position follows it.
    position_ += engine::Time::UnscaledDeltaTime();
    const double length = clip_->Length();
    if (position_ < length) return;
    // Without looping, the position waits just below the length until the mixer reports the end,
    // so the sound's tail is not cut off.
    position_ = loop_ && length > 0.0 ? std::fmod(position_, length) : std::nextafter(length, 0.0);
}

void AudioSource::StartChannel() {
    // A chunk loaded for an earlier device must not reach this mixer; the source then runs
    // silently.
    if (!clip_->Chunk() || clip_->Generation() != AudioDevice::Generation()) return;
    const int channel = AudioDevice::ClaimChannel();
    if (channel < 0) return;
    channel_ = channel;
    // Read after the claim, since claiming may open a device and raise the generation.
    channelGeneration_ = AudioDevice::Generation();
    Mix_Volume(channel_, MixerVolume(volume_));
    if (Mix_PlayChannel(channel_, clip_->Chunk(), loop_ ? -1 : 0) < 0) {
        Debug::LogWarning("Cannot play sound '" + clip_->Name() + "': " + Mix_GetError());
        ReleaseChannel();
        return;
    }
    // Play() called while the app is paused holds its channel until the app returns.
    if (appPaused_) Mix_Pause(channel_);
}

void AudioSource::ReleaseChannel() {
    if (channel_ < 0) return;
    AudioDevice::ReleaseChannel(channel_, channelGeneration_);
    channel_ = -1;
}

bool AudioSource::HasChannel() const {
    return channel_ >= 0 && channelGeneration_ == AudioDevice::Generation();
}

}  // namespace engine
