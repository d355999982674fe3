#pragma once
// A simple fortune wheel built at run time from one sector template and one lamp template, with a
// controller of its own: a developer piece the game's screens do not use (the scene "Fortune"
// shows it beside the real wheel's test buttons).

#include <vector>

#include "engine/Component.hpp"
#include "engine/Math.hpp"
#include "engine/Object.hpp"
#include "engine/Routine.hpp"
#include "engine/anim/Curve.hpp"

namespace engine {
class Image;
class SceneObject;
}  // namespace engine

class FortuneLamp;
class FortuneSector;

/// Builds "Wheel" with "rotatePart" and "staticPart" beside the sector template, one sector and
/// one lamp a frame, and hands it a FortuneWheel.
class FortuneConstructor : public engine::Component {
public:
    /// The generated wheel's spin curve and weights.
    engine::AnimationCurve curve;
    std::vector<float> weigth;
    /// The sector template (a copy per sector turns round the wheel's centre) and how many.
    engine::Ref<FortuneSector> sector;
    int sectorCount = 11;
    std::vector<engine::Color> sectorColors;
    std::vector<int> sectorPrices;
    /// Not used.
    std::vector<engine::Ref<engine::Image>> prizeSprites;
    /// The lamp template (a copy per lamp turns round the wheel's centre) and how many.
    engine::Ref<FortuneLamp> lamp;
    int lampCount = 20;
    /// Handed to the wheel once it is built: it takes no input before the scene allows it.
    bool wheelCanSpin = false;

    void Start() override;

private:
    engine::Routine Build();
};

/// The generated wheel's controller: a drag turns it, a release spins it for a few seconds of
/// physics steps onto the sector its weights draw, its lamps chase and then flash the winner.
class FortuneWheel : public engine::Component {
public:
    engine::AnimationCurve anim;
    std::vector<float> weigth;
    /// The rotating part.
    engine::Ref<engine::SceneObject> wheel;
    std::vector<engine::Ref<FortuneSector>> sectors;
    std::vector<engine::Ref<FortuneLamp>> lamps;
    bool canSpin = false;
    bool spinning = false;
    /// A drag runs.
    bool isMoving = false;
    float startRotation = 0.0f;
    float tempAngle = 0.0f;
    /// The direction of the last drag step that moved.
    float sign = 1.0f;
    float speed = 0.0f;
    int activeLamp = 0;

    void Update() override;
    /// A share of the weights' total drawn uniformly (see the .cpp).
    int getRandomSector();
    /// The spin `angle` degrees from where the wheel stands over `time` seconds of physics steps.
    engine::Routine Spin(float time, float angle, int sector);
    void SpinEnd(int sector);
    /// The release: the spin's seconds and angle for a last move of `moved` degrees and a wheel at
    /// `z` degrees; `scatter` is the landing's random part (2 to a third of a sector).
    static void Launch(float moved, float lastSign, float z, int n, int sector, float scatter, float& time,
                       float& angle);

    /// The chase waits this over the speed, game seconds, and never longer than kChaseLongest.
    static constexpr float kChaseSeconds = 0.1f;
    static constexpr float kChaseLongest = 0.5f;
    static constexpr int kWinFlashes = 3;
    static constexpr float kWinFlashSeconds = 0.5f;

private:
    float PointerAngle(engine::Vec2 screen) const;
    float Z() const;
    engine::Routine LampChase();
    engine::Routine WinFlash(int sector);
};
