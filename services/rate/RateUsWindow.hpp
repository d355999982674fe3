#pragma once
// The rating window of the scene "RateUs": five stars the player touches, a Rate button that opens
// the game's store page, and a second panel that offers to mail a suggestion instead or to decline
// for good. It opens when its scene comes in (or through Show) and closes after its hide animation.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Object.hpp"
#include "engine/Routine.hpp"

namespace engine {
class AnimationPlayer;
class Button;
class RectTransform;
class SceneObject;
class Toggle;
}  // namespace engine

class RateUsWindow : public engine::Component {
public:
    /// The scene this window lives in, and the name of its top object.
    static constexpr const char* kSceneName = "RateUs";
    /// The window's entry on the game's Back stack.
    static constexpr const char* kBackStackId = "RateUs";
    static constexpr const char* kShowAnimation = "rateUs_show";
    static constexpr const char* kHideAnimation = "rateUs_hide";
    static constexpr const char* kOpenSound = "gui_screen_on";
    static constexpr const char* kMailSubject = "Brumblemaw 2/Suggestion";
    static constexpr std::int32_t kStarCount = 5;

    /// The window and its rating panel.
    engine::Ref<engine::SceneObject> _root, _rootRate;
    /// The close button and the Rate button (hidden until the player touches the stars).
    engine::Ref<engine::Button> _buttonClose, _buttonRate;
    /// The five stars, left to right.
    std::vector<engine::Ref<engine::Toggle>> stars;
    /// Run on Rate and on Close; set by Show, cleared when the window closes.
    static inline std::function<void()> onYesAction, onNoAction;
    /// The feedback panel and the rating panel's content, swapped by Open.
    engine::Ref<engine::SceneObject> noObject, yesObject;
    /// The edges of the star area; their centres are read in screen pixels.
    engine::Ref<engine::RectTransform> leftMarker, rightMarker, topMarker, bottomMarker;
    /// Seconds of game time before the touched star is lit again.
    float ForPercent = 0.1f;
    /// Plays kShowAnimation and kHideAnimation.
    engine::Ref<engine::AnimationPlayer> _animationPanel;
    /// True from Show until the closing animation has finished.
    static inline bool IsOpened = false;
    /// The Rate button has been shown.
    bool _isRateActive = false;
    /// The chosen star index, 0 to 4 (stars minus one).
    std::int32_t countOfStars = 0;

    void OnEnable() override;
    void Update() override;

    /// Marks the window open, runs Init on the window of the loaded scenes (loading "RateUs" over
    /// the current scene when there is none yet) and keeps the two callbacks.
    static void Show(std::function<void()> onYes = {}, std::function<void()> onNo = {});
    /// Opens the window unless the player declined for good.
    void Init();

    /// Runs onYesAction, opens the store page, reports the star count and closes.
    void OnButtonRateClick();
    /// Runs onNoAction, then shows the feedback panel.
    void OnButtonCloseClick();
    /// Sends the suggestion mail.
    void OnButtonFeedbackClick();
    /// Declines for good (the window never opens again) and closes.
    void closeNo();
    /// Swaps the rating content for the feedback panel.
    void Open();
    /// Plays the hide animation, then hides the window (at once when there is no animation).
    void Close();
    /// Opens the game's store page.
    static void OpenStore();
    /// Opens the suggestion mail.
    static void SendEmail();

    /// The star under pointer x in an area from `left` to `right`: the whole part of the share of
    /// the width over 0.2, in 32-bit float, kept to 0..4.
    static std::int32_t StarIndex(float x, float left, float right);
    /// Lights stars 0 to `index`, then lights star `index` again after ForPercent seconds (a tap
    /// on a star flips it, and this puts it back).
    engine::Routine SetStars(std::int32_t index);

private:
    /// Open, and not on its way out.
    bool Shown() const;
    void TrackStars();
    void FinishClose();
    void LeaveBackStack();

    bool closing_ = false;
    bool onBackStack_ = false;
    /// Counts closes, so only the latest hide animation's end hides the window.
    int closeTicket_ = 0;
    engine::RoutineHandle starsRoutine_;
};
