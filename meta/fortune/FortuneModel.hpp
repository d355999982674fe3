#pragma once
// The fortune wheel's window: the ticket and ruby counters, buying a ticket for rubies, start and
// stop, the prize grant, which buttons are usable, opening and closing with the global state; and
// everything in it that moves: the roll-in and roll-out with the road strips and gears, the win
// animation with the flying amount and the counting ruby counter, the pulsing start and stop
// buttons and the hand hint of the first opening. The game may stand paused under it (a result
// window), so every wait counts real time or frames.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/DateTime.hpp"
#include "core/Game.hpp"
#include "engine/Component.hpp"
#include "engine/Event.hpp"
#include "engine/Math.hpp"
#include "engine/Object.hpp"
#include "engine/Routine.hpp"

namespace engine {
class Button;
class Canvas;
class Image;
class SceneObject;
class Text;
class UiCollider;
}  // namespace engine

class Fortune;
class FortuneSector;

class FortuneModel : public engine::Component {
public:
    using Action = std::function<void()>;

    /// A further gear of the roll: turns by the roll's angle times gearRadius over its radius,
    /// with the roll when `right`, against it otherwise.
    struct SimpleGear {
        engine::Ref<engine::SceneObject> go;
        float radius = 1.0f;
        bool right = true;
    };

    /// The window's content container.
    engine::Ref<engine::SceneObject> ObjCont;
    /// The window's hit testing.
    engine::Ref<engine::Canvas> qwe;
    engine::Ref<engine::Text> ticketsSprite;
    engine::Ref<engine::Text> rubinsSprite;
    /// The button that buys one ticket; the cover over it while its countdown runs, the countdown
    /// on it, its price and its normal caption.
    engine::Ref<engine::Button> FreeSpinClic;
    engine::Ref<engine::SceneObject> tint;
    engine::Ref<engine::Text> InButton;
    engine::Ref<engine::Text> InButtonPrice;
    engine::Ref<engine::Text> InButton2;
    /// A shade while a bought ticket is being confirmed.
    engine::Ref<engine::SceneObject> transperentTopLevel;
    engine::Ref<Fortune> fortune;
    /// Shown while no ticket is left.
    engine::Ref<engine::SceneObject> blocker;
    /// The buy button's hit area and its cover; the continue button's hit area and its cover; the
    /// spin button's hit area.
    engine::Ref<engine::UiCollider> buyButton;
    engine::Ref<engine::SceneObject> buyBlocker;
    engine::Ref<engine::UiCollider> continueButton;
    engine::Ref<engine::SceneObject> contimueBlocker;
    engine::Ref<engine::UiCollider> pushButton;
    engine::Ref<engine::SceneObject> Start;
    engine::Ref<engine::SceneObject> Stop;
    engine::Ref<engine::SceneObject> Exit;
    engine::Ref<engine::SceneObject> tintForStart;
    int pTickets = 0;
    int pRubins = 0;
    /// Rubies for one extra ticket.
    int TicketPrice = 0;
    /// The win particles.
    engine::Ref<engine::SceneObject> particleWin;
    /// The show or hide animation runs; the win animation runs.
    bool isMoving = false;
    bool animating = false;
    /// Runs when the window closes; given by the opener.
    Action callback;

    // The animations' parts.
    /// A shade from the start of the roll-in until the end of the roll-out.
    engine::Ref<engine::SceneObject> transperent;
    engine::Ref<engine::Image> upRoad;
    engine::Ref<engine::Image> downRoad;
    /// Pieces that move with the upper and the lower strip.
    std::vector<engine::Ref<engine::SceneObject>> interfaceTop;
    std::vector<engine::Ref<engine::SceneObject>> interfaceBottom;
    /// The window's root; its x scale scales the roll distance.
    engine::Ref<engine::SceneObject> rootTransform;
    /// The wheel assembly that rolls in and out.
    engine::Ref<engine::SceneObject> allWheel;
    engine::Ref<engine::SceneObject> TopGear;
    engine::Ref<engine::SceneObject> BotGear;
    float gearRadius = 1.0f;
    float step = 30.0f;
    std::vector<SimpleGear> gears;
    engine::Ref<engine::SceneObject> tutor_hand;
    /// The running ruby count-up, or none.
    engine::RoutineHandle animatingTicket;
    /// Where the win animation puts its copies of the prize picture and amount (drawn above the
    /// window), and the two copies, made once and reused.
    engine::Ref<engine::SceneObject> effects;
    engine::Ref<engine::Image> winSprite;
    engine::Ref<engine::Text> winLabel;

    // Bound in the scene.
    /// Opens the window with `tickets`; `callback` runs when it closes.
    void ShowWheel(int tickets, Action callback);
    /// Closes the window; refused while it moves, spins or animates.
    void HideWheel();
    /// Starts a spin without a drag: the spin button. Its place round the wheel is the press the
    /// wheel's launch reads, however it was pressed (a tap, or Return).
    void DoSpin();
    /// Ends the constant phase of a spin.
    void STOPSPIN();
    /// Buys one ticket for rubies.
    void OnClic();
    /// Completes (yes) or declines a bought ticket.
    void Confirm(bool yes);
    /// Runs Ani with false.
    void qwrteqwr();

    int ticketsCount() const { return pTickets; }
    /// Writes `v` into the ticket counter and `pTickets`; the wheel may spin while v > 0.
    void ticketsCount(int v);
    int rubinsCount() const { return pRubins; }
    void rubinsCount(int v);

    /// The wheel's spin start and end.
    void SpinStart();
    void SpinEnd(int sector);

    // The animations (FortuneModelAnimation.cpp).
    /// The roll-in (true) or the roll-out (false), which deactivates the window at its end.
    engine::Routine Animation(bool on);
    /// A roll-in, then a second roll-in (true) or a roll-out (false).
    engine::Routine Ani(bool on);
    engine::Routine AnimateWinSprite(int sector);
    engine::Routine CountWinRubies(int sector, int start);
    engine::Routine CountRubies(int start, int added);
    engine::Routine ScaleTutorial(engine::Ref<engine::SceneObject> obj);
    static void ResetScale(engine::SceneObject* obj);
    engine::Routine HandTutorial();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    /// The Back-stack entry of the open window.
    static constexpr const char* kBackId = "fortune";
    /// The preference that marks the hand hint as shown.
    static constexpr const char* kHandTutorial = "tutorialFortuneHand";
    static constexpr const char* kOpenSound = "gui_screen_on";
    static constexpr const char* kCloseSound = "gui_window_01_sn";
    static constexpr const char* kWinSound = "fortuneWin";
    static constexpr const char* kBuySound = "gui_shop_purchase_01_sn";
    static constexpr const char* kDeclineSound = "gui_button_02_sn";
    static constexpr const char* kScoringSound = "gui_scoring";
    /// The road strips: steps, units per step, real seconds per step.
    static constexpr int kStripSteps = 10;
    static constexpr float kStripStep = 30.0f;
    static constexpr float kStepSeconds = 0.01f;
    /// The pulse of the tutorial buttons: per frame, and above the base scale.
    static constexpr float kPulseStep = 0.01f;
    static constexpr float kPulseRange = 0.1f;
    /// The win copy and the flying amount: depth above the window, growth of the amount's font.
    static constexpr int kEffectsDepth = 50;
    static constexpr int kFlightFontScale = 4;
    /// The flying amount ends this far right of the ruby counter (canvas units).
    static constexpr float kFlightEndX = 20.0f;
    /// The count-up's steps and the frames each shows.
    static constexpr int kCountSteps = 10;
    static constexpr int kCountFrames = 4;

private:
    void RefreshButtons(bool tickets, bool spinning);
    void PulseTutorial();
    void ReadTimer();
    void Countdown();
    void ApplyTicketButtons();
    void Shown(const engine::Ref<engine::SceneObject>& o, bool shown) const;
    static void Hittable(const engine::Ref<engine::UiCollider>& c, bool on);
    /// The Back key's try at closing: refused while the window moves or spins, and then it stays.
    void OnBack();
    void PushBack();

    // The animations' steps.
    /// Keeps the built layout: where the strips, their pieces and the wheel stand rolled in.
    void TakeHomes();
    engine::Routine Strips(bool show);
    engine::Routine Roll(bool in);
    void HandCheck();
    engine::Vec2 EffectsPoint(const engine::SceneObject& obj) const;

    engine::HandlerId spinStarted_ = 0;
    engine::HandlerId spinEnded_ = 0;
    /// The global state the window was opened over; it returns there when it closes.
    std::optional<Game::gameState> openedOver_;
    engine::RoutineHandle startPulse_;
    engine::RoutineHandle stopPulse_;
    // The layout the animations move from and to, taken when the window first ran.
    bool homesTaken_ = false;
    engine::Vec2 upHome_;
    engine::Vec2 downHome_;
    std::vector<engine::Vec2> topHomes_;
    std::vector<engine::Vec2> bottomHomes_;
    engine::Vec2 wheelHome_;
    // What the labels show, so that unchanged counters are not written every frame.
    int shownTickets_ = -1;
    /// The moment of the stored spin timer, when it holds one.
    std::optional<DateTime> timerStart_;
    bool timerRuns_ = false;
};
