#pragma once
// The spinning part of a fortune wheel: it takes a drag on its ring, draws the prize from the
// weights before it moves, works out the angle that lands the drawn sector under the pointer, and
// turns there in real time: at constant speed until Stop, then slowing along its curve for two
// seconds. The window (FortuneModel) starts and stops it and grants the prize on OnSpinEnded.
//
// The wheel is a widget: its angle is the local rotation of `wheelTransform` (degrees,
// counter-clockwise), and its RectTransform maps screen points to the wheel, so the radii of the
// ring are canvas units.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Event.hpp"
#include "engine/Math.hpp"
#include "engine/Object.hpp"
#include "engine/Routine.hpp"
#include "engine/anim/Curve.hpp"

namespace engine {
class SceneObject;
}

class FortuneBase : public engine::Component {
public:
    using SpinEnded = engine::Event<int>;
    using SpinStarted = engine::Event<>;

    /// Raised once with the sector when a spin has come to rest.
    SpinEnded OnSpinEnded;
    /// Raised once when a spin starts.
    SpinStarted OnSpinStarted;

    /// The ring a press grabs the wheel in, in canvas units from its centre; both bounds inclusive.
    float minTouchRadius = 0.1f;
    float maxTouchRadius = 1.0f;
    /// The deceleration profile over normalised time 0 to 1; expected to run from 0 to 1.
    engine::AnimationCurve SpinCurve;
    /// The rotating part.
    engine::Ref<engine::SceneObject> wheelTransform;
    /// The wheel angle at which sector 0 stands under the pointer.
    float ZeroSectorAngle = 0.0f;
    /// The least pointer move, in degrees since the last drag sample, for a release to spin.
    float ignoreMoveLessThan = 1.0f;
    /// The landing scatter, as a fraction of half a sector.
    float omission = 0.0f;
    /// The weights the draw uses, one per sector; and those of packs 1 to 4.
    std::vector<int> weight;
    std::vector<int> weight1;
    std::vector<int> weight2;
    std::vector<int> weight3;
    std::vector<int> weight4;
    /// The base prize of each sector.
    std::vector<int> Prizes;
    float MultiplerLoc1 = 1.0f;
    float MultiplerLoc2 = 1.5f;
    float MultiplerLoc3 = 2.0f;
    float MultiplerLoc4 = 2.5f;
    /// Turning at constant speed; cleared by Stop.
    bool spinning = false;
    /// A spin is in progress, from its start until the deceleration has ended.
    bool forME = false;
    /// A press or release may launch a spin.
    bool canSpin = true;
    bool draging = false;
    /// The last angle step of a spin, previous offset minus new offset, degrees per frame.
    float pSpeed = 1.0f;
    /// The pointer angle at the last drag sample.
    float tempAngle = 0.0f;
    /// From the start of a spin until shortly after its end.
    bool TintStartOn = false;

    bool isSpinning() const { return spinning; }
    bool isDraging() const { return draging; }
    float Speed() const { return pSpeed; }
    float CurrentAngle() const;
    void CurrentAngle(float degrees);

    /// The per-frame step: the pointer while no spin runs.
    void Update() override;
    /// A wheel switched off mid-spin has stopped: nothing stays marked as running.
    void OnDisable() override;

    /// The draw: a whole number from 0 to 100 walked over the weights (SectorOf).
    virtual int getRandomSector();
    /// The sector the draw value `r` falls in: the first i with s <= r < s + w[i] for the running
    /// sum s, else the last; sector 0 (logged) when the weights hold nothing.
    static int SectorOf(const std::vector<int>& weights, int r);
    /// Launches a spin as a release does, without touching `draging`. The direction and the
    /// least-move test take the pointer's angle at `press` (screen pixels): the press that asked
    /// for the spin.
    void DoSpin(engine::Vec2 press);
    /// The timed spin: turns to `maxAngle` from where the wheel stands over `time` real seconds,
    /// then runs `callback` with the sector.
    engine::Routine DoSpin(float time, float maxAngle, std::function<void(int)> callback, int sector);

    /// The pointer's angle round the wheel's centre, degrees from -180 to 180 (0 to the right, up
    /// positive); nothing when the wheel is on no canvas.
    std::optional<float> getAngle(engine::Vec2 screen) const;
    /// True when the screen point lies on the ring.
    bool touchOnWheel(engine::Vec2 screen) const;
    void TouchBegin(engine::Vec2 screen);
    void TouchMove(engine::Vec2 screen);
    void TouchEnd(engine::Vec2 screen);
    void CheckScreenTouch();
    /// Raises OnSpinEnded with the sector.
    void SpinEnd(int sector);

    /// The target of a spin of `sector` from `current` for a pointer move of `moved` degrees: two
    /// turns of the move's sign, then the sector's place under the pointer, scattered by `scatter`
    /// (-omission to omission) half-sectors. n is the number of sectors.
    static float TargetAngle(float moved, float zeroSectorAngle, float current, int n, int sector,
                             float scatter);

    /// Seconds a launched spin lasts; its constant phase turns at 1.5 x the target per spin time.
    static constexpr float kSpinSeconds = 5.0f;
    /// Two full turns, in the launch's direction, before the landing.
    static constexpr float kTurns = 1800.0f;
    static constexpr float kConstantSpeedFactor = 1.5f;
    /// Stop jumps the spin clock here: the deceleration uses the curve from 0.6 to 1 over 2 s.
    static constexpr float kDecelerationFrom = 3.0f;
    /// The start tint stays this long after a spin, minus kTintStep every frame.
    static constexpr float kTintFrames = 1.7f;
    static constexpr float kTintStep = 0.018f;

private:
    /// `release` is a finger lifted: it also spins when the finger was still moving the frame
    /// before (a release comes a frame after the last move, at the same place).
    void Launch(engine::Vec2 press, bool release);
    engine::Routine Tint();
    /// True when the wheel's own face is what a press at `screen` hits (nothing covers it).
    bool OnTop(engine::Vec2 screen) const;

    /// The pointer's turn at the last drag sample, and the frame of that sample.
    float lastMove_ = 0.0f;
    std::int64_t lastMoveFrame_ = -1;
};
