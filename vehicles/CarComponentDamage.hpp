#pragma once
// Damage of one car part by impact speed: each collision that begins on the part's object reports
// the part's index and -0.01 x the relative speed. Complete, but nothing in the game adds one yet.

#include <cstdint>

#include "engine/Component.hpp"
#include "engine/Event.hpp"

namespace engine {
struct Collision2D;
}

class CarComponentDamage : public engine::Component {
public:
    /// Part index and the (negative) damage of one impact.
    engine::Event<std::uint8_t, float> ElementDamageEvent;
    /// The collision and whether the part is a wheel (always false here).
    engine::Event<const engine::Collision2D&, bool> CollisEvent;

    /// Stores the part's index and marks the part set up.
    void Init(std::uint8_t index) {
        _index = index;
        _isInit = true;
    }

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

private:
    bool _isInit = false;
    std::uint8_t _index = 0;
};
