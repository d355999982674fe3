#pragma once
// A sound source: plays one clip from a scene object, once or looping.
//
//   auto& src = obj.AddComponent<engine::AudioSource>();
//   src.SetClip(engine::AudioClip::Load("gui_button_02_sn"));
//   src.Play();
//
// On a real device the mixer plays the clip and the source follows it in real time. On the null
// device nothing sounds, but the source keeps its time all the same: its play position moves with
// game time (real time when it ignores the time scale) and stands still while the app is paused,
// and it stops by itself when the clip's length has passed, unless it loops.

#include <cstdint>
#include <memory>

#include "engine/Component.hpp"
#include "engine/audio/AudioClip.hpp"

namespace engine {

class AudioSource : public Component {
public:
    AudioSource() = default;
    /// A copy (a cloned object) takes the clip and settings, not the playback.
    AudioSource(const AudioSource& o);
    /// Gives its mixer channel back if it still holds one (destroyed before it ever went live).
    ~AudioSource() override;

    void Update() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;

    /// Sets the clip to play; a source that was playing stops.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    const std::shared_ptr<const AudioClip>& Clip() const { return clip_; }
    /// 0 to 1, applied at once.
    float Volume() const { return volume_; }
    void SetVolume(float volume);
    /// Whether the clip starts over at its end; may change while playing.
    bool Loop() const { return loop_; }
    void SetLoop(bool loop);
    /// On the null device, whether the position moves with real time rather than game time.
    bool IgnoreTimeScale() const { return ignoreTimeScale_; }
    void SetIgnoreTimeScale(bool ignore) { ignoreTimeScale_ = ignore; }

    /// Starts the clip from its beginning; a paused source goes on from where it was paused. Logged
    /// and ignored without a clip or on a source that is disabled or on an inactive object.
    void Play();
    /// Holds the play position until UnPause() or Play().
    void Pause();
    /// Goes on after Pause(); nothing otherwise.
    void UnPause();
    /// Stops and rewinds to the start.
    void Stop();
    /// Playing and not paused.
    bool IsPlaying() const { return state_ == State::Playing; }
    bool IsPaused() const { return state_ == State::Paused; }
    /// The play position in seconds: 0 when stopped, held while paused.
    double Time() const { return position_; }

private:
    enum class State { Stopped, Playing, Paused };

    void Advance(double seconds);
    void FollowChannel();
    void StartChannel();
    void ReleaseChannel();
    /// A mixer channel of the device open now plays (or holds) this source.
    bool HasChannel() const;

    std::shared_ptr<const AudioClip> clip_;
    float volume_ = 1.0f;
    bool loop_ = false;
    bool ignoreTimeScale_ = false;

    State state_ = State::Stopped;
    double position_ = 0.0;
    std::int64_t startFrame_ = -1;  // the frame Play() was called in: the position starts after it
    bool appPaused_ = false;
    int channel_ = -1;  // the mixer channel while it sounds on a device
    std::uint64_t channelGeneration_ = 0;
};

}  // namespace engine
