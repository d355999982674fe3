#pragma once
// The HUD's tutorial layer: the hint widgets over the race. The first-race tutorial (TutorialRace)
// shows its captions and raises the control buttons over the tint; the booster panel uses the
// booster and revive hints; and the layer itself runs the one-time ticket hint at the first ticket
// pickup, which freezes the game until the player taps to continue.

#include <vector>

#include "engine/Component.hpp"
#include "engine/Object.hpp"
#include "engine/Routine.hpp"
#include "engine/ui/WidgetDepth.hpp"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine
class GUIBoosters;

class TutorialGUI : public engine::Component {
public:
    /// The one-time ticket hint's preference key (1 once it opened).
    static constexpr const char* kTutorialTicket = "tutorial_ticket";
    /// Depth the ticket counter rises by over the tint.
    static constexpr int kTicketRaise = 25;
    /// Seconds of real time before the tap-to-continue button appears.
    static constexpr float kTapDelay = 2.0f;
    /// The pulse's step per frame and its height over the starting scale.
    static constexpr float kPulseStep = 0.005f;
    static constexpr float kPulseHeight = 0.1f;

    /// The dark overlay behind every hint.
    engine::Ref<engine::SceneObject> tint;
    /// Captions of the tilt, turbo and fire steps.
    engine::Ref<engine::Text> labelTilt;
    engine::Ref<engine::Text> labelNitro;
    engine::Ref<engine::Text> labelBomb;
    /// The HUD's two tilt buttons, bomb button and turbo button; each carries a tap target.
    engine::Ref<engine::SceneObject> tiltButton1;
    engine::Ref<engine::SceneObject> tiltButton2;
    engine::Ref<engine::SceneObject> bombButton;
    engine::Ref<engine::SceneObject> nitroButton;
    /// The booster panel the booster and revive hints pulse.
    engine::Ref<GUIBoosters> boosters;
    /// The booster hint's caption.
    engine::Ref<engine::SceneObject> labelBoosters;
    /// The revive hint's caption.
    engine::Ref<engine::Text> labelRevive;
    /// Hidden while the revive hint shows.
    std::vector<engine::Ref<engine::SceneObject>> hideOnTutorial;
    /// Shown during the ticket hint, hidden after it.
    std::vector<engine::Ref<engine::SceneObject>> hideForTicket;
    /// The HUD's ticket counter.
    engine::Ref<engine::SceneObject> ticketsInterface;
    /// Full-screen button that ends the ticket hint (bound to HideTapToContinue).
    engine::Ref<engine::SceneObject> tapToContinueButton;
    engine::Ref<engine::Text> labelTickets;
    engine::Ref<engine::Text> labelTapToContinue;
    /// The ticket counter's pulse.
    engine::RoutineHandle scaling;

    /// The first ticket pickup of the installation: freezes the game and points at the ticket
    /// counter. Waits while another hint is open, so two hints never freeze the game at once.
    void ShowTicketsTutorial();
    /// Ends the ticket hint.
    void HideTapToContinue();

    /// Pulses an object's scale between its x scale and 0.1 above, until stopped.
    engine::Routine ScaleTutorial(engine::Ref<engine::SceneObject> target);

private:
    engine::Routine TicketHint();

    engine::RoutineHandle ticketHint_;
    engine::RoutineHandle tapPulse_;
    engine::DepthRaise ticketDepths_;
    bool ticketShown_ = false;
};
