#pragma once
// Fuel: the tank every race start takes from, refilled one unit per fixed number of real minutes
// (also while the game is closed) up to the capacity, mirrored into the saved fuel record, with one
// local notification kept scheduled for the moment the tank will be full.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/DateTime.hpp"
#include "core/GameRules.hpp"
#include "core/Texts.hpp"
#include "engine/Component.hpp"
#include "engine/Event.hpp"
#include "engine/SceneSingleton.hpp"

class GameEnergyLogic : public engine::Component,
                        public engine::SceneSingleton<GameEnergyLogic, engine::SingletonLife::Persistent> {
public:
    /// The persistent object the fuel logic lives on.
    static constexpr const char* kObjectName = "_enegry";
    /// The name the full-tank notification is listed under in the notifications record.
    static constexpr const char* notificationName = "BarrelNotification";
    /// The notification kind of a full tank.
    static constexpr int kNotificationKind = 5;
    /// Title of the full-tank notification.
    static constexpr const char* kNotificationTitle = "Brumblemaw";
    /// Text key of the full-tank notification's text (the player reads it in their language).
    static constexpr const char* kNotificationTextKey =
        TextKey("Your gas has refilled in Brumblemaw. Let's go race!");

    /// The tank: `volume` within [minVolume, maxVolume] plus `overVolume` held above the capacity.
    struct cBarrel {
        /// Gets the fill fraction (volume over maximum) after every change; may be empty.
        std::function<void(float)> callback;
        float minVolume = 0;
        float maxVolume = 0;
        float volume = 0;
        float overVolume = 0;

        /// Takes `v` (a negative `v` adds); returns the content before minus the new `volume`.
        float Use(float v);
        /// Adds `v`.
        void Restore(float v) { Use(-v); }
        /// The content, `volume` plus `overVolume`.
        float Volume() const { return volume + overVolume; }
        /// Sets `volume` (not `overVolume`).
        void Volume(float v);

    private:
        void Report() const;
    };

    /// The fuel settings, replaced from the economy settings at creation.
    struct GameEnergy {
        int maximum = 50;
        int eachStart = 5;
        /// Minutes per unit.
        int restoreTime = 3;
        /// Fuel units of each pack.
        std::vector<int> values;
        /// Rubies of each pack.
        std::vector<int> prices;
    };

    /// What the fuel logic needs from the services layer, filled at start-up. Empty members do
    /// nothing (scheduling then records -1).
    struct Services {
        /// Schedules a notification of a kind with title and text, due after the seconds; returns
        /// the platform's number.
        std::function<int(int kind, const std::string& title, const std::string& text, double seconds)>
            schedule;
        /// Cancels the notification with that platform number.
        std::function<void(int number)> cancel;
        /// Counts fuel spent for the achievements.
        std::function<void(int amount)> onSpendFuel;
    };

    /// Raised with the record's new fuel amount after fuel is added.
    static engine::Event<int>& OnFuelRestored();
    /// Replaces the services the fuel logic calls.
    static void SetServices(Services services);

    /// The fuel one start of a kind of run costs: `eachStart`, `eachArenaStart` or
    /// `eachMissionStart` of the economy settings. Whoever shows, checks or takes a start's fuel
    /// sets `energyConfig().eachStart` to this first (SetStartCost).
    static int StartCost(game_rules::RunKind kind);
    /// Makes the per-start cost in use that of a kind of run.
    static void SetStartCost(game_rules::RunKind kind);

    /// Makes sure the instance exists.
    static bool Init();
    /// Destroys the fuel object and creates it anew, reading settings and tank again.
    static void Reset();
    /// True when the whole content covers one start.
    static bool isEnoughForRace();
    /// Takes one start's fuel; false (and nothing changes) when there is not enough.
    static bool GetFuelForRace();
    /// Adds fuel (above the capacity too); returns the new whole content.
    static int AddFuel(int amount);
    /// The content cut to a whole number.
    static int GetEnergy();
    /// True when the content reaches the capacity.
    static bool isEnergyFull();
    /// Fuel units of the packs.
    static std::vector<int> Values();
    /// Rubies of the packs.
    static std::vector<int> Prices();
    /// "mm:ss" until the next unit, or empty text when never measured.
    static std::string NextFuelTimer();
    /// Seconds since the refill moment as measured in the last frame.
    static double GetTotalTime();
    /// Seconds per unit.
    static float GetRestoreTime();
    /// Cancels the full-tank notification and schedules it again for the moment the tank fills.
    static void AddNotificationOfFullBarrel();

    void Awake() override;
    void Update() override;

    /// The fuel settings in use.
    const GameEnergy& energyConfig() const { return energyConfig_; }
    /// The race sets the per-start cost of the run here (SetStartCost).
    GameEnergy& energyConfig() { return energyConfig_; }
    /// The tank.
    const cBarrel& barrel() const { return barrel_; }

private:
    bool Full() const { return barrel_.maxVolume <= barrel_.Volume(); }
    int WholeContent() const;
    bool TakeStart();
    int Add(int amount);
    void Reschedule();
    void StoreEnergy();
    DateTime lastAddedDate();
    void lastAddedDate(const DateTime& moment);
    void CancelFullNotification();

    std::string FuelTimer;
    float restoreTime = 10;
    cBarrel barrel_;
    GameEnergy energyConfig_;
    double timeSpanSeconds = 0;
    DateTime p_lastDate = DateTime::MinValue();
};
