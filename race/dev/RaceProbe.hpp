#pragma once
// The developer scene "RaceProbe": a level built and streamed around a moving car exactly as a race
// does it, without the rules of a race. It builds a story level ("RaceProbe_P_L", "RaceProbe" is
// level 1-9) or an arena run of a pack assembled from a fixed seed ("RaceProbeArena_P"), puts the
// player's car "Car_Player_0" at the start, drives it to the end with the race camera following, and
// logs per activator what is live and what was made. It stands in for the race controller: it hands
// every streamed enemy the car as its target and counts what happens. By default its car takes no
// damage, so every run reaches the end; with `harm` it takes the race's damage and is revived where
// it died, and a `driver` can play it in place of the probe's own tilt and turbo.

#include <array>
#include <cstdint>
#include <functional>

#include "core/Progress.hpp"
#include "engine/Component.hpp"
#include "engine/Object.hpp"
#include "race/level/RaceLogicCalls.hpp"
#include "vehicles/RaceCalls.hpp"

namespace engine {
class SceneManager;
class Transform;
}  // namespace engine

class Car2DController;
class LevelBuilder;
class RaceManager;

class RaceProbe : public engine::Component, public RaceLogicCalls, public RaceCalls {
public:
    /// The enemies the probe handed out and has not seen leave.
    const RaceCalls::EnemyList& Enemies() const { return enemies_; }
    /// What to build.
    struct Options {
        int pack = 1;
        int level = 9;
        /// An arena run of the pack, assembled from `seed`.
        bool arena = false;
        std::uint64_t seed = kArenaSeed;
        /// Log the activators every kLogSeconds (off for benchmarks).
        bool log = true;
        /// The car bites the enemies it meets (off for benchmarks, so ten of them catch up with it).
        bool bite = true;
        /// The player's car "Car_Player_<car>": 0 the car, 1 the tank, 2 the harvester.
        int car = 0;
        /// The car takes the damage enemies and obstacles deal; a death revives it where it died
        /// after kReviveDelay, as the race's revive does.
        bool harm = false;
        /// Plays the car every frame in place of the probe's tilt and turbo; the probe then never
        /// sets the car back on its wheels.
        std::function<void(Car2DController&)> driver;
        /// The red car's garage levels of health, turbo, wheels, engine and bombs (the other cars
        /// have every level).
        std::array<int, 5> garage{};
    };

    /// The seed of the probe's arena runs: the same run every time.
    static constexpr std::uint64_t kArenaSeed = 20261229;
    /// The arena run ends here.
    static constexpr float kArenaEnd = 3000.0f;
    static constexpr float kLogSeconds = 2.0f;
    /// Seconds the car stands at the end before the probe reports, so parked enemies come back.
    static constexpr float kLinger = 8.0f;
    /// A car that gains less than this in kStuckSeconds is set back on its wheels further on (past
    /// the enemies that hold it up).
    static constexpr float kStuckGain = 2.0f;
    static constexpr float kStuckSeconds = 3.0f;
    /// Seconds of game time from a death to the revive, as long as the race's wait for its offer.
    static constexpr float kReviveDelay = 2.0f;

    explicit RaceProbe(Options options) : options_(options) {}
    RaceProbe(const RaceProbe&) = delete;

    /// Builds the level, the car, the tally, the pools, the background and the camera follow.
    void Start() override;
    /// Drives the car, logs the streaming and reports at the end.
    void Update() override;
    /// Uninstalls itself as the race.
    void OnDestroy() override;

    // The race controller's part in streaming.
    void InitAI(Car2DAIController& enemy, int kind) override;
    void AILeft(Car2DAIController& enemy) override;
    int MissionCount(Progress::MissionType) const override { return 0; }
    // What the cars, pickups and obstacles report.
    bool isStarted() const override;
    void HitMainCar(float damage) override;
    void EatMainCar(float damage) override;
    void Collect(enItem item, int amount) override;
    void onAIKilled(int kind, Car2DAIController& enemy) override;
    void onAIKilled(Car2DAIController* enemy) override;

    /// The player's car template the probe drives.
    static constexpr const char* kCarTemplate = "Car_Player_";

    /// The probe's car, once built.
    const Car2DController* Car() const;
    /// True once the report is logged.
    bool Done() const { return done_; }
    /// Enemies handed over, killed, and pickups taken.
    int Handed() const { return handed_; }
    int Kills() const { return kills_; }
    int Pickups() const { return pickups_; }
    /// Rubies picked up, deaths, and whether the car passed the end (not only stopped running).
    int Rubies() const { return rubies_; }
    int Deaths() const { return deaths_; }
    bool Finished() const { return finished_; }
    /// Seconds of game time at the end (negative while running).
    float EndedAt() const { return endedAt_; }
    /// True from a death to its revive.
    bool Dead() const { return diedAt_ >= 0.0f; }

private:
    void Build();
    void SpawnCar(engine::Transform& start);
    void Drive();
    void Unstick();
    void Revive();
    Progress::Shop::CarInfo Record() const;
    /// Stops every body of the car; `fixed` makes them kinematic, so nothing moves the car again.
    void Halt(bool fixed);
    void LogStreaming() const;
    void Report();
    float EndX() const;

    Options options_;
    engine::Ref<Car2DController> car_;
    engine::Ref<LevelBuilder> builder_;
    engine::Ref<RaceManager> race_;
    RaceCalls::EnemyList enemies_;
    float nextLog_ = 0.0f;
    float stuckSince_ = 0.0f;
    float stuckX_ = 0.0f;
    float endedAt_ = -1.0f;
    int handed_ = 0;
    int kills_ = 0;
    int pickups_ = 0;
    int unstuck_ = 0;
    int rubies_ = 0;
    int deaths_ = 0;
    float diedAt_ = -1.0f;
    bool finished_ = false;
    bool done_ = false;
};

/// Registers "RaceProbe", "RaceProbe_P_L" for every story level and "RaceProbeArena_P" for packs
/// 1 to 4.
void RegisterRaceScenes(engine::SceneManager& scenes);
