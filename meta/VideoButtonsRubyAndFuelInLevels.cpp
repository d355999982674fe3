/*
 * Connects the two reward buttons to the ad wrapper and to the cooldown rules. A click asks for a
 * video, and its success callback records the claim in the shop progress; nothing is passed back
 * to the component. Update instead reads that progress every frame and, through Refresh, brings
 * each button and caption into line with it.
 */
#include "meta/VideoButtonsRubyAndFuelInLevels.hpp"

#include "core/Progress.hpp"
#include "core/Texts.hpp"
#include "engine/Engine.hpp"
#include "engine/SceneObject.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/Text.hpp"
#include "meta/MetaRules.hpp"
#include "services/ads/AdvertWrapper.hpp"
#include "services/analytics/AnalyticsManager.hpp"

namespace {

using VideoRewards::Kind;

void Hide(engine::Button* button) {
    if (button) button->Owner().SetActive(false);
}

// Loaded additively, so the gallery stays underneath; the panel switches the global state itself
// when it is enabled.
void LoadNoVideo() {
    engine::Engine::Get().Scenes().Load(VideoButtonsRubyAndFuelInLevels::kNoVideoScene,
                                        engine::LoadMode::Additive);
}

int Count(Kind kind) {
    const Progress::Shop& shop = Progress::shop();
    return kind == Kind::Ruby ? shop.ClicTimerForRuby : shop.ClicTimerForFuel;
}

}  // namespace

void VideoButtonsRubyAndFuelInLevels::OnEnable() {
    // The listeners hold a Ref rather than `this`, so a click that arrives after the component is
    // gone does nothing.
    const engine::Ref<VideoButtonsRubyAndFuelInLevels> self(*this);
    if (engine::Button* b = _btnFuel.Get()) {
        b->onClick.Add([self] {
            if (auto* s = self.Get()) s->Fuelclic();
        });
    }
    if (engine::Button* b = _btnRuby.Get()) {
        b->onClick.Add([self] {
            if (auto* s = self.Get()) s->CoinClic();
        });
    }
    Hide(_btnFuel.Get());
    Hide(_btnRuby.Get());
}

void VideoButtonsRubyAndFuelInLevels::OnDisable() {
    if (engine::Button* b = _btnFuel.Get()) b->onClick.RemoveAll();
    if (engine::Button* b = _btnRuby.Get()) b->onClick.RemoveAll();
}

void VideoButtonsRubyAndFuelInLevels::Update() {
    // One reading of the clock serves both kinds, so the two countdowns are worked out for the
    // same moment.
    const DateTime now = DateTime::Now();
    Refresh(Kind::Ruby, _btnRuby.Get(), RubyTimer.Get(), ruby_, now);
    Refresh(Kind::Fuel, _btnFuel.Get(), FuelTimer.Get(), fuel_, now);
}

void VideoButtonsRubyAndFuelInLevels::Refresh(Kind kind, engine::Button* button, engine::Text* caption,
                                              Shown& shown, const DateTime& now) {
    // Below the third claim there is nothing to update, and the caption keeps its text. When Check
    // finds the cooldown over it sets the count to 0, so the "FREE" branch runs once and later
    // frames stop here.
    if (Count(kind) != meta_rules::kClaimsBeforeCooldown) return;
    const VideoRewards::Status status = VideoRewards::Check(kind, now, shown.timer);
    if (!status.coolingDown) {
        if (caption) caption->SetText(Texts::Get("FREE"));
        if (button) button->SetInteractable(true);
        // No countdown yields -1, so the first second of the next cooldown is certain to differ
        // and be written.
        shown.seconds = -1;
        return;
    }
    Hide(button);
    // The text is rebuilt only when the whole second changes, not on every frame.
    if (caption && status.secondsLeft != shown.seconds)
        caption->SetText(VideoRewards::Countdown(status.secondsLeft));
    shown.seconds = status.secondsLeft;
}

void VideoButtonsRubyAndFuelInLevels::CoinClic() {
    AdvertWrapper::instance().ShowTolbrinVideo(
        true, "Free Currency",
        [](bool success) {
            // A video that did not succeed gives no reward and does not count towards the
            // cooldown. The callback captures nothing, so it does not need this component to be
            // alive, and the claim's time is read when the callback runs, not at the click.
            if (!success) return;
            VideoRewards::Claim(Kind::Ruby, DateTime::Now());
            AnalyticsManager::LogEvent(EventCategoty::video, EventAction::ads_watcher, "free rubies", 0);
        },
        LoadNoVideo);
}

void VideoButtonsRubyAndFuelInLevels::Fuelclic() {
    AdvertWrapper::instance().ShowTolbrinVideo(
        true, "Free Fuel",
        [](bool success) {
            if (!success) return;
            VideoRewards::Claim(Kind::Fuel, DateTime::Now());
            AnalyticsManager::LogEvent(EventCategoty::video, EventAction::ads_watcher, "free fuel", 0);
        },
        LoadNoVideo);
}
