#pragma once
// The clip player: plays named clips on its object forward or backward, samples and holds them at
// a time, and reports the end of a playback.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.hpp"
#include "engine/anim/Clip.hpp"
#include "engine/ui/Listeners.hpp"

namespace engine {

/// Which way a playback runs; Toggle reverses the direction the clip last ran in.
enum class PlayDirection : std::int8_t { Reverse = -1, Toggle = 0, Forward = 1 };

/// The play state of one clip on one player.
struct AnimationState {
    std::shared_ptr<const AnimationClip> clip;
    /// Play time in seconds; looping clips count on past their length.
    float time = 0.0f;
    /// Seconds of clip per second; negative plays backward, 0 holds.
    float speed = 1.0f;
    bool playing = false;
    ClipBinding binding;
    bool bound = false;

    float Length() const { return clip ? clip->Length() : 0.0f; }
    const std::string& Name() const { return clip->Name(); }
};

/// Plays clips on its object. Clips run on game time unless `unscaledTime` is set. Only one clip
/// plays at a time: playing one stops the others where they are.
class AnimationPlayer : public Component {
public:
    /// Adds a clip under its name (replacing one of the same name). The first clip added is the
    /// default one.
    void AddClip(std::shared_ptr<const AnimationClip> clip);
    /// The state of a clip, or null.
    AnimationState* State(std::string_view name);
    const AnimationState* State(std::string_view name) const;
    const std::vector<AnimationState>& States() const { return states_; }
    void SetDefaultClip(std::string_view name);
    const std::string& DefaultClip() const { return defaultClip_; }

    /// Plays the default clip forward.
    bool Play() { return Play(defaultClip_, PlayDirection::Forward); }
    /// Plays a clip from where its state stands: forward from the start once it has finished,
    /// backward from the end. False (and logged) for an unknown name.
    bool Play(std::string_view name, PlayDirection direction = PlayDirection::Forward);
    bool PlayForward(std::string_view name) { return Play(name, PlayDirection::Forward); }
    bool PlayBackward(std::string_view name) { return Play(name, PlayDirection::Reverse); }
    /// Shows the clip at `time` now and holds it there (the clip stops playing).
    bool Sample(std::string_view name, float time);
    /// Stops every clip and rewinds it to the start; what is shown stays.
    void Stop();
    void Stop(std::string_view name);
    bool IsPlaying() const;
    bool IsPlaying(std::string_view name) const;
    /// Length of a clip in seconds; 0 (and logged) for an unknown name.
    float Length(std::string_view name) const;
    /// The clip playing now, or null.
    const AnimationState* Current() const;

    /// Runs once when the current playback ends (a clip that stops by itself), then is dropped.
    ListenerId AddFinishedOnce(std::function<void()> fn) { return onFinishedOnce_.AddOnce(std::move(fn)); }
    /// Raised with the clip name whenever a playback ends by itself.
    Listeners<const std::string&> onFinished;

    /// Play automatically when the player first runs.
    bool playAutomatically = false;
    /// Run on real time (go on at time scale 0).
    bool unscaledTime = false;

    void Start() override;
    void Update() override;

private:
    void Apply(AnimationState& s);
    void Advance(AnimationState& s, float dt);
    void FireEvents(const AnimationState& s, float from, float to);
    void Finish(AnimationState& s);

    std::vector<AnimationState> states_;
    std::string defaultClip_;
    Listeners<> onFinishedOnce_;
};

}  // namespace engine
