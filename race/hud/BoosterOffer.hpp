#pragma once
// The race controller's side of the booster panel: what taking a booster before the race does (from
// stock, or bought for rubies), the booster gift of the first later levels, and the revive offer's
// use of a restore booster or a rewarded video. The panel shows; these actions pay and reward.

#include <functional>

class GuiContainer;

class BoosterOffer {
public:
    /// What the pre-race actions need of the player's car.
    struct Car {
        /// The turbo and health gauges' maxima.
        float turboMax = 0.0f;
        float healthMax = 0.0f;
        /// Fill a bonus pool of that percent of the gauge's maximum.
        std::function<void(float percent)> addExtraTurbo;
        std::function<void(float percent)> addExtraHealth;
    };
    /// What the revive offer does to the run.
    struct Run {
        /// Revives the car where it died and goes on.
        std::function<void()> gameContinue;
        /// Ends the run.
        std::function<void()> gameOver;
    };

    /// Opens the pre-race offer with the shop's stock (plus the gift when due). The taken boosters,
    /// the rubies spent and the stock go back to the shop record when the offer closes.
    static void ShowPreRaceBoosts(GuiContainer& gui, Car car);
    /// Opens the revive offer for the level (numbered over all packs for its price).
    static void ShowRestoreBoost(GuiContainer& gui, int level, int pack, Run run);

    /// Seconds the offers are opened with.
    static constexpr float kPreRaceTime = 3.0f;
    static constexpr float kReviveTime = 4.5f;
    /// The bonus pool a booster fills, in percent of the gauge.
    static constexpr float kBoosterPercent = 100.0f;
    static constexpr const char* kReviveVideo = "Revive";
    static constexpr const char* kNoVideoScene = "no_video";
};
