/*
 * Keeps one state per clip, with its own time, signed speed and binding, and drives the object
 * from whichever state is playing. Play picks a state, fixes its direction and shows its pose at
 * once; Update then moves the time each frame through Advance. Advance poses the object, sends the
 * clip events that were passed and, last, ends a playback that ran out. Bindings are made lazily
 * in Apply, so code that swaps a clip or restarts playback only has to clear the bound flag.
 */
#include "engine/anim/AnimationPlayer.hpp"

#include <cmath>

#include "engine/Log.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Time.hpp"

namespace engine {

void AnimationPlayer::AddClip(std::shared_ptr<const AnimationClip> clip) {
    if (!clip) return;
    if (defaultClip_.empty()) defaultClip_ = clip->Name();
    if (AnimationState* s = State(clip->Name())) {
        // Time, speed and the playing flag carry over to the replacement; only the binding, made
        // for the old clip, is dropped.
        s->clip = std::move(clip);
        s->bound = false;
        return;
    }
    AnimationState s;
    s.clip = std::move(clip);
    // Growing the vector can relocate the states, so a pointer got from State should not be held
    // across adding a new clip.
    states_.push_back(std::move(s));
}

AnimationState* AnimationPlayer::State(std::string_view name) {
    for (AnimationState& s : states_) {
        if (s.Name() == name) return &s;
    }
    return nullptr;
}

const AnimationState* AnimationPlayer::State(std::string_view name) const {
    for (const AnimationState& s : states_) {
        if (s.Name() == name) return &s;
    }
    return nullptr;
}

void AnimationPlayer::SetDefaultClip(std::string_view name) {
    defaultClip_ = std::string(name);
}

bool AnimationPlayer::Play(std::string_view name, PlayDirection direction) {
    AnimationState* s = State(name);
    if (!s) {
        Debug::LogWarning("No clip '" + std::string(name) + "' on '" + Owner().Name() + "'");
        return false;
    }
    for (AnimationState& other : states_) {
        if (&other != s) other.playing = false;
    }
    // Direction lives in the sign of speed and its size is kept: 1.5 played in reverse becomes
    // -1.5. Toggle reads the old sign, so it must be looked at before speed is overwritten.
    const float magnitude = std::fabs(s->speed);
    bool forward = direction == PlayDirection::Forward;
    if (direction == PlayDirection::Toggle) forward = s->speed < 0.0f;
    s->speed = forward ? magnitude : -magnitude;
    const float len = s->Length();
    // A run starting at the end it heads for would finish on its first advance, so the time jumps
    // to the opposite end.
    if (forward && s->clip->Wrap() == WrapMode::Once && s->time >= len) s->time = 0.0f;
    if (!forward && s->time <= 0.0f) s->time = len;
    s->playing = true;
    s->bound = false;  // objects may have appeared or gone since the last playback
    Apply(*s);
    return true;
}

bool AnimationPlayer::Sample(std::string_view name, float time) {
    AnimationState* s = State(name);
    if (!s) {
        Debug::LogWarning("No clip '" + std::string(name) + "' to sample on '" + Owner().Name() + "'");
        return false;
    }
    // The time stays in the state, so a later Play goes on from the sampled point.
    s->time = time;
    s->playing = false;
    s->bound = false;
    Apply(*s);
    return true;
}

// Raises no finished listeners; those run only from Finish, when a clip ends by itself.
void AnimationPlayer::Stop() {
    for (AnimationState& s : states_) {
        s.playing = false;
        s.time = 0.0f;
    }
}

void AnimationPlayer::Stop(std::string_view name) {
    if (AnimationState* s = State(name)) {
        s->playing = false;
        s->time = 0.0f;
    }
}

bool AnimationPlayer::IsPlaying() const {
    return Current() != nullptr;
}

bool AnimationPlayer::IsPlaying(std::string_view name) const {
    const AnimationState* s = State(name);
    return s && s->playing;
}

float AnimationPlayer::Length(std::string_view name) const {
    if (const AnimationState* s = State(name)) return s->Length();
    Debug::LogWarning("No clip '" + std::string(name) + "' on '" + Owner().Name() + "'");
    return 0.0f;
}

const AnimationState* AnimationPlayer::Current() const {
    for (const AnimationState& s : states_) {
        if (s.playing) return &s;
    }
    return nullptr;
}

void AnimationPlayer::Start() {
    if (playAutomatically && !defaultClip_.empty() && !IsPlaying()) Play();
}

void AnimationPlayer::Update() {
    const float dt = unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    for (std::size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].playing) Advance(states_[i], dt);
    }
}

void AnimationPlayer::Apply(AnimationState& s) {
    if (!s.bound) {
        s.clip->Bind(Owner(), s.binding);
        s.bound = true;
    }
    // The state's time is left unwrapped, since FireEvents compares raw times to tell the
    // direction of play.
    s.clip->Apply(s.binding, s.clip->WrapTime(s.time));
}

void AnimationPlayer::Advance(AnimationState& s, float dt) {
    const float from = s.time;
    s.time += dt * s.speed;
    const float len = s.Length();
    const bool once = s.clip->Wrap() == WrapMode::Once;
    // The end depends on the direction, and at speed 0 a clip never ends. With length 2, going
    // from 1.9 by 0.25 gives 2.15, which is pulled back to 2 so that the last pose is exact.
    const bool ended = once && ((s.speed > 0.0f && s.time >= len) || (s.speed < 0.0f && s.time <= 0.0f));
    if (ended) s.time = s.speed > 0.0f ? len : 0.0f;
    // Such a clip is held at its end but still counts as playing, until it is stopped or another
    // one is played.
    if (s.clip->Wrap() == WrapMode::ClampForever) s.time = std::clamp(s.time, 0.0f, len);
    Apply(s);
    // Comes before Finish, which resets the time and tells the listeners, so events on the final
    // stretch go out first.
    FireEvents(s, from, s.time);
    if (ended) Finish(s);
}

void AnimationPlayer::FireEvents(const AnimationState& s, float from, float to) {
    const std::vector<ClipEvent>& events = s.clip->Events();
    if (events.empty() || from == to) return;
    const float len = s.Length();
    const bool wraps = s.clip->Wrap() == WrapMode::Loop && len > 0.0f;
    // Events between two clip times, in the direction of play; a looping clip may wrap once.
    const auto fire = [&](float a, float b) {
        for (const ClipEvent& e : events) {
            // The start is left out and the end included, so an event exactly on a frame boundary
            // fires in one step and not again in the next.
            const bool hit = a < b ? (e.time > a && e.time <= b) : (e.time < a && e.time >= b);
            if (hit) Owner().SendMessage(e.message, e.arg);
        }
    };
    if (!wraps) {
        fire(from, to);
        return;
    }
    const float a = s.clip->WrapTime(from);
    const float b = s.clip->WrapTime(to);
    if (to > from) {
        if (b >= a) {
            fire(a, b);
        } else {
            fire(a, len);
            // Starting below zero lets an event at time 0 count. With length 2, a step wrapping
            // from 1.9 to 0.1 fires (1.9, 2] and then everything from 0 to 0.1.
            fire(-1.0f, b);
        }
    } else if (b <= a) {
        fire(a, b);
    } else {
        fire(a, -1.0f);
        // Starting past the length lets an event at the very end count when playing backward
        // through the wrap.
        fire(len + 1.0f, b);
    }
}

void AnimationPlayer::Finish(AnimationState& s) {
    s.playing = false;
    const std::string name = s.Name();
    s.time = 0.0f;  // a finished clip starts over when played forward again
    // The state is already reset here, so a listener that plays the same clip again does not have
    // its new playback overwritten.
    onFinishedOnce_.Invoke();
    onFinished.Invoke(name);
}

}  // namespace engine
