#pragma once
// Small props of the track: cages whose bars vanish when the player's car touches them, start and
// finish signs that settle onto the ground under them, and the holder of a streamed object's four
// collision shapes.

#include <optional>
#include <string>

#include "engine/Component.hpp"
#include "engine/Math.hpp"
#include "engine/Object.hpp"

namespace engine {
class BoxCollider2D;
class CircleCollider2D;
class Collider2D;
class EdgeCollider2D;
class PolygonCollider2D;
}  // namespace engine

/// The bars of a cage: gone at the first touch of the player's car. Under a parent named "...Cage..."
/// the prisoner cries (one of two looping sounds) while the bars stand.
class DestroyIfCar : public engine::Component {
public:
    /// The looping cage sound it started, or none.
    std::optional<std::string> cageSoundID;

    void OnEnable() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnDisable() override;
};

/// Settles a sign onto the ground: the first time it is seen by a camera after being enabled, it
/// casts 200 units down from 50 units above itself against "Ground" and, on a hit, stands
/// `offset.y` above the hit point and switches itself off.
class StartFinishSigns : public engine::Component {
public:
    /// y: the sign's height above the ground; x is not used.
    engine::Vec2 offset;

    static constexpr float kCastFrom = 50.0f;
    static constexpr float kCastLength = 200.0f;

    void LateUpdate() override;
};

/// The four collision shapes of a streamed object; the level streamer shapes and switches on the
/// one its record names.
class Colliders : public engine::Component {
public:
    engine::Ref<engine::PolygonCollider2D> polygon;
    engine::Ref<engine::CircleCollider2D> circle;
    engine::Ref<engine::EdgeCollider2D> edge;
    engine::Ref<engine::BoxCollider2D> box;
};
