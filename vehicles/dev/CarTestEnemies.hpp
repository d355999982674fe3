#pragma once
// The enemies of the car test road: past the road's first stretch, one enemy car of each pack waits
// behind a jump and comes at the car. The car flies over it, so it turns around and chases; a sturdy
// wall beyond the landing holds the car until the enemy catches up and bites, and the car's bomb
// blows it into its debris. Each wave's story is logged as it happens.

#include <array>

#include "engine/Component.hpp"
#include "engine/Object.hpp"

namespace engine {
class SceneObject;
}

class Car2DAIController;

namespace cartest {

/// One wave: the enemy's pack and kind, and the x of its jump's lip.
struct Wave {
    int pack;
    int kind;
    float lip;
};
/// Each pack once, and each kind once: a biter, a chomper, a bomber (it blows up as it bites) and the
/// last pack's boss.
inline constexpr std::array<Wave, 4> kWaves = {
    {{1, 1, 560.0f}, {2, 2, 780.0f}, {3, 3, 1000.0f}, {4, 4, 1220.0f}}};
/// Every jump rises over 30 units; the boss's is higher, to clear its horns.
inline constexpr float kJumpRun = 30.0f;
inline constexpr float kJumpHeight = 5.0f;
inline constexpr float kBossJumpHeight = 7.5f;
/// The wall that holds the car, past each lip.
inline constexpr float kWaveWallAfterLip = 60.0f;

/// The height the wave jumps add to the road at x.
float WaveJumps(float x);

class CarTestEnemies : public engine::Component {
public:
    /// What a wave's enemy did.
    struct Tally {
        bool came = false;
        bool turned = false;
        int bites = 0;
        bool wrecked = false;
    };

    /// The stand-in bomb hurts every enemy and obstacle within this of the car.
    static constexpr float kBlastRadius = 9.0f;

    engine::Ref<engine::SceneObject> car;
    std::array<Tally, kWaves.size()> tally{};

    /// Brings each wave in as the car nears its jump, follows its enemy, and drops a bomb on a tap
    /// at the top middle of the screen or on the Down key.
    void Update() override;
    /// The race stand-in's reports.
    void OnBite(float damage);
    void OnKilled(const Car2DAIController& enemy, int rubies);

    /// Until the bombs are on the car: a blast at the car that hurts what is near.
    void Blast();

private:
    void Spawn(std::size_t wave);
    void Follow();

    std::size_t next_ = 0;
    int current_ = -1;
    engine::Ref<Car2DAIController> enemy_;
};

}  // namespace cartest
