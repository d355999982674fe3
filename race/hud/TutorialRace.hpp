#pragma once
// The first-race tutorial of the first level of the first pack: tilt once the car has driven to
// x 130, turbo at the first refill of the emptied turbo gauge, fire at the first change of the bomb
// gauge. Each step freezes the game, darkens the screen, raises and pulses the buttons to use (not
// pressable during their first two pulses) and waits for a press. A step whose moment comes while
// another hint is open waits until that one closed. Closing the fire step stores the tutorial as
// done ("Tutorial_race").
//
// What the race controller calls, once both exist:
//   wiring the HUD: `tutorial = TutorialRace::CreateTutorial(car, *gui.interface_tutorial)`; when it
//     is not null, each control handler first does the normal control, then calls the tutorial's
//     `OnRotationPress` (tilt left and right), `OnTurboPress` or `OnBombPress`;
//   loading a level inside the race scene (next level, any restart): `TutorialRace::ReInit()`;
//   a ticket pickup: `gui.interface_tutorial->ShowTicketsTutorial()`.

#include <cstdint>

#include "engine/Component.hpp"
#include "engine/Event.hpp"
#include "engine/Object.hpp"
#include "engine/Routine.hpp"
#include "engine/ui/WidgetDepth.hpp"

class Car2DController;
class TutorialGUI;

class TutorialRace : public engine::Component {
public:
    enum class tType : std::int32_t { tilt = 0, turbo = 1, fire = 2 };

    /// The first-race tutorial's preference key (1 once the fire step closed).
    static constexpr const char* kTutorialRace = "Tutorial_race";
    /// The car's x at which the tilt step shows.
    static constexpr float kTiltX = 130.0f;
    /// Depth the step's buttons rise by over the tint.
    static constexpr int kRaise = 20;
    /// Pulse turns after which the buttons take presses again.
    static constexpr int kBlockedTurns = 4;
    /// Percent of the turbo maximum added when the turbo step triggers.
    static constexpr float kTurboGift = 0.5f;

    /// The current tutorial, or null.
    static inline engine::Ref<TutorialRace> instance;

    engine::Ref<Car2DController> car;
    engine::Ref<TutorialGUI> guiTutorial;
    bool isShowedTurbo = false;
    bool isShowedBomb = false;
    bool isShowedTilt = false;
    bool isPressedTurbo = false;
    bool isPressedBomb = false;
    bool isPressedTilt = false;

    /// Replaces any tutorial; makes one when the active level is the first of the first pack and
    /// the tutorial is not done yet, else returns null.
    static TutorialRace* CreateTutorial(Car2DController& car, TutorialGUI& guiTutorial);
    /// A level loaded inside the race scene: sets the tutorial up again one frame later (while it
    /// is still needed); the steps already shown stay closed.
    static void ReInit();
    /// True when the active level is the first of the first pack and the tutorial is not done.
    static bool Needed();

    void OnRotationPress();
    void OnTurboPress();
    void OnBombPress();

    void Update() override;
    void OnDisable() override;

private:
    void Init(Car2DController& forCar, TutorialGUI& gui);
    engine::Routine InitNextFrame();
    void Subscribe(Car2DController& forCar);
    void Unsubscribe();
    void TurboChanged(float fill);
    void WeaponChanged(float bombs);
    engine::Routine WaitAndShow(tType step);
    void ShowTutorial(tType step, bool show);
    engine::Routine AnimateButtons(tType step);
    /// Puts the buttons' scale, depths and tap targets back after a pulse.
    void RestoreButtons();
    void SetCollidersEnabled(bool enabled) const;

    /// The step on screen now, or -1: a press closes only the step it belongs to.
    int onScreen_ = -1;
    engine::RoutineHandle animation_;
    engine::DepthRaise raised_;
    engine::HandlerId turboHandler_ = 0;
    engine::HandlerId weaponHandler_ = 0;
};
