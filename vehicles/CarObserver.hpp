#pragma once
// Counts the player car's somersaults: every 300 degrees of turn in one direction is a flip, paid
// in turbo through the race (front flips more than back flips) and counted for the flip missions.

#include "engine/Component.hpp"
#include "engine/Object.hpp"
#include "engine/Routine.hpp"

namespace engine {
class SceneObject;
}

class CarObserver : public engine::Component {
public:
    /// Turbo paid for a flip, in percent of the turbo maximum.
    int NitroForBackFlip = 30;
    int NitroForFrontFlip = 60;
    /// The flip watch goes on while true; set when the component is enabled.
    bool CheckFlip = false;
    /// Degrees turned since the last flip, clockwise positive.
    float rotAccum = 0.0f;
    /// Nothing reads these.
    float CollCountDownTimer = 0.0f;
    engine::Ref<engine::SceneObject> Gun1;
    engine::Ref<engine::SceneObject> Gun2;

    /// Flips in a row in one direction: positive for front flips, negative for back flips.
    int FlipCountWithDir() const { return _flipCountWithDir; }
    void FlipCountWithDir(int count) { _flipCountWithDir = count; }

    void OnEnable() override;

    /// The turn of one physics step, from the angle before it to the angle after it (degrees):
    /// summed, and a flip paid once the sum reaches 300 either way.
    void Observe(float before, float after);

private:
    engine::Routine FlipCheck();
    void Flip();

    // An int, not a signed byte: a byte wraps after 127 front flips and then pays the back rate.
    int _flipCountWithDir = 0;
};
