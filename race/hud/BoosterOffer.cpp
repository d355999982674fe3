/*
 * Opens the two booster offers and hands the panel the actions that pay for them. The pre-race
 * offer works on a shared copy of the shop's rubies and stock: Take pays through Pay, then updates
 * the panel, the car and its bars, and the close action writes the copy back. The revive offer has
 * no such copy; it changes the shop directly and leads to either gameContinue or gameOver. The
 * callbacks own their state through shared pointers, because they can run after the opening
 * function has returned.
 */
#include "race/hud/BoosterOffer.hpp"

#include <memory>

#include "core/Counters.hpp"
#include "core/Progress.hpp"
#include "core/Utilities.hpp"
#include "core/audio/Audio.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/platform/Prefs.hpp"
#include "race/hud/GUIBoosters.hpp"
#include "race/hud/GUICarInfoFields.hpp"
#include "race/hud/GuiContainer.hpp"
#include "race/hud/RaceShopHooks.hpp"
#include "services/ads/AdvertWrapper.hpp"
#include "services/analytics/AnalyticsManager.hpp"
#include "services/games/GameCenter.hpp"

namespace {

/// The offer's working copy of the shop: what it shows and spends until it closes.
struct Offer {
    int rubies = 0;
    int healthBost = 0;
    int turboBoost = 0;
    int restoreBoost = 0;
    bool turboPurchased = false;
    bool healthPurchased = false;
    // Refs, since the panel and the bars can be destroyed while callbacks still hold the offer;
    // each use checks Get() first.
    engine::Ref<GUIBoosters> panel;
    engine::Ref<GUICarInfoFields> bars;
    BoosterOffer::Car car;
};

/// The booster gift: one of each kind on the first offers of a level from 2 on, until the booster
/// hint has been shown.
void Gift(Offer& offer, Progress::Shop& shop) {
    if (engine::PlayerPrefs::GetInt(GUIBoosters::kTutorialBoosters) == 2) return;
    if (Progress::levels().active_level < 2) return;
    engine::PlayerPrefs::SetInt(GUIBoosters::kTutorialBoosters, 1);
    engine::PlayerPrefs::SetInt(GUIBoosters::kTutorialRevive, 1);
    // Added to the shop and to the copy alike: closing the offer writes the copy over the shop, so
    // a gift given to the shop alone would be lost. With stocks of 0, 2 and 1 both sides then hold
    // 1, 3 and 2.
    for (int* count : {&shop.turboBoost, &shop.healthBost, &shop.restoreBoost, &offer.turboBoost,
                       &offer.healthBost, &offer.restoreBoost})
        AddSaturated(*count, 1);
}

/// One booster taken: from stock, or for rubies; with too few rubies the coins window is asked for
/// and nothing is taken. True when the booster was paid for.
bool Pay(const std::shared_ptr<Offer>& shared, bool turbo) {
    Offer& offer = *shared;
    Progress::Shop& shop = Progress::shop();
    int& stock = turbo ? offer.turboBoost : offer.healthBost;
    GUIBoosters* panel = offer.panel.Get();
    if (stock > 0) {
        // The copy and the shop go down together, so the shop's count is right even before the
        // offer closes.
        --stock;
        if (turbo) {
            --shop.turboBoost;
            shop.turboBoostTutorial = false;
        } else {
            --shop.healthBost;
            shop.healthBoostTutorial = false;
        }
        return true;
    }
    const int price = panel ? panel->boosterPrice : 0;
    if (offer.rubies < price) {
        RaceShopHooks::ShowBuyCanvasWindow(true, [shared] {
            shared->rubies = Progress::shop().currency;
            if (GUIBoosters* p = shared->panel.Get()) p->RefreshRubi(shared->rubies);
        });
        return false;
    }
    // Bought with rubies: no video was watched, so no video event is logged.
    offer.rubies -= price;
    // Only the copy has paid so far; the shop's currency follows when the offer closes. From 500
    // rubies at a price of 200 the panel now shows 300.
    if (panel) panel->RefreshRubi(offer.rubies);
    return true;
}

void Take(const std::shared_ptr<Offer>& offer, bool turbo) {
    if (!Pay(offer, turbo)) return;
    Audio::Play(GUIBoosters::kActivationSound);
    (turbo ? offer->turboPurchased : offer->healthPurchased) = true;
    if (GUIBoosters* p = offer->panel.Get()) {
        p->RefreshPreRaceBoosts(offer->rubies, offer->turboBoost, true, offer->healthBost, true,
                                offer->turboPurchased, offer->healthPurchased);
    }
    // The car callbacks are optional. The pool is filled before the bars are told to change, so
    // that they have the new amount to show.
    const auto& fill = turbo ? offer->car.addExtraTurbo : offer->car.addExtraHealth;
    if (fill) fill(BoosterOffer::kBoosterPercent);
    if (GUICarInfoFields* bars = offer->bars.Get()) {
        if (turbo) {
            bars->ChangeTurbo();
        } else {
            bars->ChangeHealth();
        }
    }
    GameCenter::OnUseBooster();
}

}  // namespace

void BoosterOffer::ShowPreRaceBoosts(GuiContainer& gui, Car car) {
    GUIBoosters* panel = gui.interface_Boosters.Get();
    if (!panel) return;
    Progress::Shop& shop = Progress::shop();
    auto offer = std::make_shared<Offer>();
    offer->rubies = shop.currency;
    offer->healthBost = shop.healthBost;
    offer->turboBoost = shop.turboBoost;
    offer->restoreBoost = shop.restoreBoost;
    offer->panel = engine::Ref<GUIBoosters>(*panel);
    offer->bars = gui.interface_CarInfoBars;
    offer->car = std::move(car);
    Gift(*offer, shop);
    // Read from offer->car, as car itself has been moved from. The conversions drop fractions: a
    // healthMax of 120.75 gives 241, not 241.5.
    const int turboMax = static_cast<int>(offer->car.turboMax);
    const int healthPrice = static_cast<int>(2.0f * offer->car.healthMax);
    panel->ShowPreRaceBoosts(
        offer->rubies, offer->turboBoost, turboMax, true, [offer] { Take(offer, true); }, offer->healthBost,
        healthPrice, kPreRaceTime, true, [offer] { Take(offer, false); },
        [offer] {
            // Writes totals, not differences, so code that changes one of these four fields while
            // the offer is open must change the copy too.
            Progress::Shop& s = Progress::shop();
            s.currency = offer->rubies;
            s.healthBost = offer->healthBost;
            s.turboBoost = offer->turboBoost;
            s.restoreBoost = offer->restoreBoost;
        });
}

void BoosterOffer::ShowRestoreBoost(GuiContainer& gui, int level, int pack, Run run) {
    GUIBoosters* panel = gui.interface_Boosters.Get();
    if (!panel) return;
    struct Revive {
        bool taken = false;
        engine::Ref<GUIBoosters> panel;
        Run run;
    };
    auto revive = std::make_shared<Revive>();
    revive->panel = engine::Ref<GUIBoosters>(*panel);
    revive->run = std::move(run);
    const auto continueRun = [revive] {
        Progress::Shop& shop = Progress::shop();
        if (GUIBoosters* p = revive->panel.Get())
            p->RefreshRestoreBoost(shop.currency, shop.restoreBoost, true, true);
        if (revive->run.gameContinue) revive->run.gameContinue();
    };
    const auto gameOver = [revive] {
        if (revive->run.gameOver) revive->run.gameOver();
    };
    const auto use = [revive, continueRun, gameOver] {
        if (revive->taken) return;
        // Set before paying or showing the video: a second call then does nothing, and the panel
        // closing meanwhile does not end the run.
        revive->taken = true;
        Progress::Shop& shop = Progress::shop();
        if (shop.restoreBoost > 0) {
            --shop.restoreBoost;
            Audio::Play("boosters_purchase");
            Progress::shop(shop);  // stored at once: the booster is spent whatever happens next
            continueRun();
            return;
        }
        // Raised before the video is asked for and lowered in both callbacks, so the flag does not
        // outlive the attempt.
        AdvertWrapper::AdvertRevive = true;
        AdvertWrapper::instance().ShowTolbrinVideo(
            true, kReviveVideo,
            [continueRun, gameOver](bool watched) {
                // The video has answered: the app's return to the foreground pauses races again.
                AdvertWrapper::AdvertRevive = false;
                if (!watched) {
                    gameOver();
                    return;
                }
                AnalyticsManager::LogEvent(EventCategoty::video, EventAction::ads_watcher, "revive", 0);
                continueRun();
            },
            [gameOver] {
                AdvertWrapper::AdvertRevive = false;
                engine::Engine::Get().Scenes().Load(kNoVideoScene, engine::LoadMode::Additive);
                gameOver();
            });
    };
    // The level with global number 12 gives 1200.
    const int price = Utilities::LevelNumberGlobal(level, pack) * 100;
    const Progress::Shop& shop = Progress::shop();
    // Closing ends the run only if nothing was taken; otherwise use has already chosen, or its
    // video still will.
    panel->ShowRestoreBoost(shop.currency, shop.restoreBoost, price, kReviveTime, use, [revive, gameOver] {
        if (!revive->taken) gameOver();
    });
}
