/*
 * Runs the rating window from opening to hiding. Show or OnEnable leads to Init, which resets the
 * panels, listeners and Back entry; Update then turns touches into a star index, and the buttons
 * report, swap panels or close. Close starts the hide animation and FinishClose does the final
 * cleanup, directly or from the animation's end. The callbacks and IsOpened are static, shared by
 * all instances, while closing_ and closeTicket_ keep a late animation end from hiding a reopened
 * window.
 */
#include "services/rate/RateUsWindow.hpp"

#include <algorithm>
#include <optional>
#include <string>

#include "core/Game.hpp"
#include "core/Progress.hpp"
#include "core/audio/Audio.hpp"
#include "engine/Engine.hpp"
#include "engine/SceneObject.hpp"
#include "engine/anim/AnimationPlayer.hpp"
#include "engine/platform/Browser.hpp"
#include "engine/platform/Input.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "services/analytics/AnalyticsManager.hpp"
#include "services/rate/RateUsSettings.hpp"
#include "services/rate/SendMail.hpp"

namespace {

void SetShown(const engine::Ref<engine::SceneObject>& obj, bool shown) {
    if (engine::SceneObject* o = obj.Get()) o->SetActive(shown);
}

// Takes references to components and switches the object that owns them; for SceneObject
// references the plain overload above is the better match. A null reference is ignored in both.
template <class T>
void SetShown(const engine::Ref<T>& widget, bool shown) {
    if (T* w = widget.Get()) w->Owner().SetActive(shown);
}

/// A marker's centre on screen; nothing while it is missing or hidden (the feedback panel is up).
std::optional<engine::Vec2> CentreOf(const engine::Ref<engine::RectTransform>& marker) {
    const engine::RectTransform* rt = marker.Get();
    if (rt == nullptr || !rt->Owner().ActiveInHierarchy()) return std::nullopt;
    return rt->ScreenCenter();
}

void SaveShop() {
    Progress::Save(Progress::SaveType::Shop);
}

}  // namespace

void RateUsWindow::OnEnable() {
    Show();
    Audio::Play(kOpenSound);
}

void RateUsWindow::Show(std::function<void()> onYes, std::function<void()> onNo) {
    IsOpened = true;
    if (RateUsWindow* window = engine::FindObjectOfType<RateUsWindow>()) {
        window->Init();
    } else {
        engine::Engine::Get().Scenes().Load(kSceneName, engine::LoadMode::Additive);
    }
    // Stored last because OnEnable calls Show with empty callbacks: if the window is enabled while
    // Load runs, callbacks stored earlier would be overwritten.
    onYesAction = std::move(onYes);
    onNoAction = std::move(onNo);
}

void RateUsWindow::Init() {
    // closeNo sets this flag. Testing it here covers each way of opening, since Show and OnEnable
    // both come through Init.
    if (Progress::shop().ForRateUs) return;
    engine::Engine& eng = engine::Engine::Get();
    if (eng.Find(kSceneName, true) == nullptr) eng.Scenes().Load(kSceneName, engine::LoadMode::Additive);
    _isRateActive = false;
    // Opening again during the hide animation calls off the hiding it would end with.
    closing_ = false;
    // Clearing closing_ is not enough once the window closes again. From 0, Init gives 1, Close 2,
    // Init 3 and Close 4; the first animation's callback still holds 2, so it cannot end the
    // second close early.
    ++closeTicket_;
    // Listeners are set afresh, so a second Init without a Close between does not run them twice.
    if (engine::Button* b = _buttonClose.Get()) {
        b->onClick.RemoveAll();
        b->onClick.Add([this] { OnButtonCloseClick(); });
    }
    if (engine::Button* b = _buttonRate.Get()) {
        b->onClick.RemoveAll();
        b->onClick.Add([this] { OnButtonRateClick(); });
    }
    if (_root && _rootRate && _buttonRate) {
        SetShown(_root, true);
        SetShown(_rootRate, true);
        // Goes with _isRateActive = false above: the first touch inside the star area shows the
        // button again. Resetting only one of the two would leave them out of step.
        SetShown(_buttonRate, false);
        // Back to the rating content, in case the feedback panel was left showing last time.
        SetShown(yesObject, true);
        SetShown(_buttonClose, true);
        SetShown(noObject, false);
        for (const auto& star : stars) {
            if (engine::Toggle* t = star.Get()) t->SetIsOn(false);
        }
    }
    if (engine::AnimationPlayer* a = _animationPanel.Get()) a->Play(kShowAnimation);
    if (!onBackStack_) {
        // Back goes to the top window of the game's stack first, so whoever reads the press closes us.
        const engine::Ref<RateUsWindow> self(*this);
        Game::PushInnerState(kBackStackId, [self] {
            if (RateUsWindow* w = self.Get()) {
                // Cleared before Close so that LeaveBackStack returns early and does not call
                // PopInnerState from inside the entry's own callback.
                w->onBackStack_ = false;
                w->Close();
            }
        });
        onBackStack_ = true;
    }
}

bool RateUsWindow::Shown() const {
    const engine::SceneObject* root = _root.Get();
    return !closing_ && root != nullptr && root->ActiveInHierarchy();
}

void RateUsWindow::Update() {
    if (!Shown()) return;
    if (engine::Input::ConsumeBack()) {
        Close();
        return;
    }
    TrackStars();
}

// Runs each frame while the window is shown. A finger held inside the area restarts SetStars every
// frame, so the delayed relighting comes ForPercent seconds after the last such frame.
void RateUsWindow::TrackStars() {
    if (engine::Input::TouchCount() == 0) return;
    const engine::Vec2 pointer = engine::Input::GetTouch(0).position;
    const auto left = CentreOf(leftMarker);
    const auto right = CentreOf(rightMarker);
    const auto top = CentreOf(topMarker);
    const auto bottom = CentreOf(bottomMarker);
    if (!left || !right || !top || !bottom) return;
    // Screen pixels run downwards: the top marker has the smaller y.
    const bool inside =
        pointer.x > left->x && pointer.x < right->x && pointer.y > top->y && pointer.y < bottom->y;
    if (!inside) return;
    if (!_isRateActive) {
        SetShown(_buttonRate, true);
        _isRateActive = true;
    }
    countOfStars = StarIndex(pointer.x, left->x, right->x);
    // One routine at a time: the newest touch decides which star is lit again.
    StopCoroutine(starsRoutine_);
    starsRoutine_ = StartCoroutine(SetStars(countOfStars), "SetStars");
}

std::int32_t RateUsWindow::StarIndex(float x, float left, float right) {
    // With left 100, right 600 and x 350 the share is 0.5 / 0.2 = 2.5, cut to index 2, the third
    // star. The width must not be zero; TrackStars ensures this by calling only when x lies
    // strictly between the edges.
    const float share = (x - left) / (right - left) / 0.2f;
    // Float rounding close to the right edge can bring the share to 5, which would be past the
    // last star.
    return std::clamp(static_cast<std::int32_t>(share), std::int32_t{0}, kStarCount - 1);
}

// For index 2, stars 0 to 2 go on and 3 and 4 go off; after the wait only star 2 is set again.
engine::Routine RateUsWindow::SetStars(std::int32_t index) {
    for (std::size_t i = 0; i < stars.size(); ++i) {
        if (engine::Toggle* t = stars[i].Get()) t->SetIsOn(static_cast<std::int32_t>(i) <= index);
    }
    co_await engine::WaitSeconds{ForPercent};
    // The index is bounded by kStarCount, not by the list, which may hold fewer stars.
    if (index >= 0 && static_cast<std::size_t>(index) < stars.size()) {
        if (engine::Toggle* t = stars[static_cast<std::size_t>(index)].Get()) t->SetIsOn(true);
    }
}

void RateUsWindow::OnButtonRateClick() {
    if (closing_) return;
    // Must come before Close, which may reach FinishClose at once and empty the callbacks.
    if (onYesAction) onYesAction();
    OpenStore();
    // The value sent is the zero-based index: touching the third star reports 2.
    AnalyticsManager::LogEvent(EventCategoty::rate, EventAction::rate, std::to_string(countOfStars),
                               countOfStars);
    Close();
}

void RateUsWindow::OnButtonCloseClick() {
    if (closing_) return;
    if (onNoAction) onNoAction();
    // The window stays open here; only its content changes, and the close button is hidden with
    // the rating content.
    Open();
}

void RateUsWindow::OnButtonFeedbackClick() {
    SendEmail();
}

void RateUsWindow::closeNo() {
    if (closing_) return;
    // Saved before Close, so the refusal is kept even if the hide animation never reaches its end.
    Progress::shop().ForRateUs = true;
    SaveShop();
    Close();
}

void RateUsWindow::Open() {
    SetShown(_buttonClose, false);
    SetShown(yesObject, false);
    SetShown(noObject, true);
}

void RateUsWindow::Close() {
    if (closing_) return;
    // Set before the animation starts: Shown turns false at once, so Update stops reading touches
    // and Back, and further button clicks are ignored.
    closing_ = true;
    LeaveBackStack();
    engine::AnimationPlayer* panel = _animationPanel.Get();
    // Without a player, with a hidden panel or when the clip does not start, there is no animation
    // end to wait for, so the window is hidden right away.
    if (panel == nullptr || !panel->Owner().ActiveInHierarchy() || !panel->Play(kHideAnimation)) {
        FinishClose();
        return;
    }
    const engine::Ref<RateUsWindow> self(*this);
    const int ticket = ++closeTicket_;
    panel->AddFinishedOnce([self, ticket] {
        RateUsWindow* w = self.Get();
        if (w != nullptr && w->closing_ && w->closeTicket_ == ticket) w->FinishClose();
    });
}

void RateUsWindow::FinishClose() {
    IsOpened = false;
    SetShown(_root, false);
    SetShown(_rootRate, false);
    // Being static, the callbacks would otherwise outlive this window along with whatever they
    // captured.
    onYesAction = {};
    onNoAction = {};
    if (engine::Button* b = _buttonClose.Get()) b->onClick.RemoveAll();
    if (engine::Button* b = _buttonRate.Get()) b->onClick.RemoveAll();
    // Stops a pending relight from switching a star on after the window is hidden.
    StopCoroutine(starsRoutine_);
    Progress::shop().needRateUs2 = false;
    SaveShop();
    closing_ = false;
}

void RateUsWindow::LeaveBackStack() {
    if (!onBackStack_) return;
    onBackStack_ = false;
    Game::PopInnerState(kBackStackId, false);
}

void RateUsWindow::OpenStore() {
    engine::platform::OpenUrl(RateUsLinks::Instance().url_android);
}

void RateUsWindow::SendEmail() {
    SendMail::EmailUs(kMailSubject, "");
}
