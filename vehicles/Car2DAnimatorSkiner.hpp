#pragma once
// Switches the player car's skins. Each skin family is a clip in which time t shows the skin of
// level t, so a skin is shown by freezing its clip at a whole second; short effects (turbo flame, a
// flash while a part changes, a hit) are flags of the car's state animator. Changes wait in a queue
// and run one after another; the damage skin runs beside the queue.

#include <deque>

#include "engine/Component.hpp"
#include "engine/Object.hpp"
#include "engine/Routine.hpp"

namespace engine {
class Animator;
class AnimationPlayer;
}  // namespace engine

class Car2DAnimatorSkiner : public engine::Component {
public:
    // The clips and the animator flags, as the car templates name them.
    static constexpr const char* kHullClip = "HullUpgrades";
    static constexpr const char* kPreHullClip = "PreHullChange";
    static constexpr const char* kTurboClip = "TurboUpgrades";
    static constexpr const char* kEngineClip = "EngineUpgrades";
    static constexpr const char* kWheelsClip = "WheelsUpgrades";
    static constexpr const char* kDamageClip = "HullDamage";
    static constexpr const char* kChangeHull = "ChangeHull";
    static constexpr const char* kHullBack = "HullBack";
    static constexpr const char* kUseTurbo = "UseTurbo";
    static constexpr const char* kChangeEngine = "ChangeEngine";
    static constexpr const char* kChangeWheels = "ChangeWheels";
    static constexpr const char* kDamaged = "Damaged";
    static constexpr const char* kShoot = "Shoot";
    /// Real seconds a flag stays flipped in the slow form.
    static constexpr float kPulse = 0.2f;

    /// One waiting change: freeze clip `animname` at `progress` seconds, pulsing `boolname` (or
    /// none) meanwhile. The names are the constants above.
    struct Call {
        int progress = 0;
        const char* animname = nullptr;
        const char* boolname = nullptr;
    };

    engine::Ref<engine::Animator> CarAnimator;
    engine::Ref<engine::AnimationPlayer> SkinChanging;
    std::deque<Call> Calls;
    /// Hull level last shown through the slow hull change; -1 for none yet.
    int currHealthProgress = -1;
    /// A queued change is running.
    bool isWorking = false;

    /// Finds the animator among the car's children and, under it, the skin clip player.
    void Init();
    /// The animator's "UseTurbo" flag; nothing without an animator.
    void OnTurbo(bool Use);
    /// The animator's "Shoot" flag; nothing in the game calls it.
    void OnShoot(bool Use);
    void ChangeTurbo(int progress, bool fast);
    void ChangeEngine(int progress, bool fast);
    void ChangeWheels(int progress, bool fast);
    /// Fast: the hull clip at the level. Slow: "PreHullChange" then the hull clip, flashing
    /// "ChangeHull", or "HullBack" when going to a lower level than the last slow change.
    void ChangeHull(int progress, bool fast);
    /// Shows the damage skin for a health percent at once, outside the queue; only while shown.
    void DamageHull(float percent);
    /// 2 below 30 percent, 1 below 60, else 0.
    static int GetDegreeDamage(float percent);

    /// A damage change is running.
    bool DamageWorking() const { return damageWorking_ > 0; }

    void OnDisable() override;

private:
    void AddCall(int progress, const char* clip, const char* flag);
    void StartNext();
    engine::Routine ChangeDetail(Call call, bool damage);
    void Flip(const char* flag);

    int useTurboId_ = -1;
    int shootId_ = -1;
    // Damage changes count apart from the queue: a damage skin shown during a queued change then
    // never starts a second queue chain that would finish out of order.
    int damageWorking_ = 0;
};
