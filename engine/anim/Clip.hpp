#pragma once
// Keyframed clips: curves over time for the position, rotation, scale, colour, alpha and active flag
// of objects found by path under the animated object, plus sprite swaps and named events.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Message.hpp"
#include "engine/Object.hpp"
#include "engine/anim/Curve.hpp"

namespace engine {

class SceneObject;

/// What one curve of a clip drives.
enum class AnimProperty : std::uint8_t {
    PositionX,
    PositionY,
    PositionZ,
    Rotation,
    ScaleX,
    ScaleY,
    ScaleZ,
    ColorR,
    ColorG,
    ColorB,
    ColorA,
    /// A canvas group's alpha where there is one, else the graphic's colour alpha.
    Alpha,
    /// The object's active flag: on while the curve reads above 0.5.
    Active,
};

/// What a clip does past its end.
enum class WrapMode : std::uint8_t {
    /// Stops at the end (the player reports it finished).
    Once,
    Loop,
    PingPong,
    /// Holds the last frame and keeps playing.
    ClampForever,
};

/// A curve bound to a property of the object at `path` ("" is the animated object itself,
/// "a/b" a descendant, found also while inactive).
struct CurveTrack {
    std::string path;
    AnimProperty property = AnimProperty::PositionX;
    AnimationCurve curve;
};

/// A sprite shown from `time` until the next key.
struct SpriteKey {
    float time = 0.0f;
    std::string sprite;
};

/// Sprite swaps on the object at `path`, keys in time order.
struct SpriteTrack {
    std::string path;
    std::vector<SpriteKey> keys;
};

/// A message sent to the animated object when playback passes `time`.
struct ClipEvent {
    float time = 0.0f;
    MessageId message;
    MessageArg arg;
};

/// The objects a clip's tracks resolve to under one animated object, found once and kept.
struct ClipBinding {
    std::vector<Ref<SceneObject>> curves;
    std::vector<Ref<SceneObject>> sprites;
};

/// An immutable clip, shared by every player that plays it.
class AnimationClip {
public:
    explicit AnimationClip(std::string name, WrapMode wrap = WrapMode::Once)
        : name_(std::move(name)), wrap_(wrap) {}

    const std::string& Name() const { return name_; }
    WrapMode Wrap() const { return wrap_; }
    void SetWrap(WrapMode wrap) { wrap_ = wrap; }
    /// The time of the last key of any track or event, unless a length was set.
    float Length() const;
    void SetLength(float seconds) { length_ = seconds; }

    void AddCurve(std::string path, AnimProperty property, AnimationCurve curve);
    /// Keys are sorted by time.
    void AddSprites(std::string path, std::vector<SpriteKey> keys);
    void AddEvent(float time, std::string_view message, MessageArg arg = {});

    const std::vector<CurveTrack>& Curves() const { return curves_; }
    const std::vector<SpriteTrack>& Sprites() const { return sprites_; }
    const std::vector<ClipEvent>& Events() const { return events_; }

    /// Finds the tracks' objects under `root`; missing ones stay null and are skipped.
    ClipBinding Bind(SceneObject& root) const;
    /// The same into `into`, whose storage is reused: binding a clip again allocates nothing.
    void Bind(SceneObject& root, ClipBinding& into) const;
    /// Applies every track at clip time `t` (already wrapped) to the bound objects.
    void Apply(const ClipBinding& binding, float t) const;
    /// Binds and applies at once (tools and tests; players keep their binding).
    void Sample(SceneObject& root, float t) const { Apply(Bind(root), t); }
    /// Maps a play time onto the clip by its wrap mode.
    float WrapTime(float t) const;

private:
    std::string name_;
    WrapMode wrap_;
    float length_ = -1.0f;
    std::vector<CurveTrack> curves_;
    std::vector<SpriteTrack> sprites_;
    std::vector<ClipEvent> events_;
};

}  // namespace engine
