#pragma once
// What every car module shares: the enabled and initialised flags with their three hooks, and the
// interfaces that fix the shape of each module. Callers hold the concrete module classes.

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Object.hpp"
#include "engine/Routine.hpp"
#include "engine/Time.hpp"

namespace engine {
class Rigidbody2D;
class SceneObject;
}  // namespace engine

/// The wheel or part bodies a module acts on, in the order given to its Init.
using BodyList = std::vector<engine::Ref<engine::Rigidbody2D>>;
/// Transforms held beyond a call, by their objects.
using TransformList = std::vector<engine::Ref<engine::SceneObject>>;

class Car2DModuleBase : public engine::Component {
public:
    bool moduleEnabled() const { return _enabled; }
    /// Stores the flag, then: true over false runs onModuleEnable; any false runs onModuleDisable.
    void moduleEnabled(bool enabled);
    bool moduleInited() const { return _inited; }
    /// Stores the flag; the first true runs onModuleInited.
    void moduleInited(bool inited);

protected:
    virtual void onModuleEnable() = 0;
    virtual void onModuleDisable() = 0;
    virtual void onModuleInited() = 0;

    /// Starts a module routine in place of the one `slot` holds. Stopping the old one first means a
    /// module switched off and on within one frame never runs its routine twice side by side.
    void Restart(engine::RoutineHandle& slot, engine::Routine routine);

    /// Ramps a bonus pool of `module` (this one: the routine runs on it) from 0 to `amount` over a
    /// third of a second of game time, through the pool's setter `set`.
    template <class M>
    static engine::Routine RampPool(M& module, void (M::*set)(float), float amount) {
        for (float t = 0.0f; t < 1.0f;) {
            t += engine::Time::DeltaTime() * 3.0f;
            (module.*set)(std::clamp(t, 0.0f, 1.0f) * amount);
            co_await engine::NextFrame();
        }
    }

private:
    bool _enabled = false;
    bool _inited = false;
};

/// Difficulty levels: 1 adds 10 percent and 2 adds 20 percent to a module's scaled values.
float DifficultyFactor(int level);

class ICarControlls {
public:
    virtual ~ICarControlls() = default;
    virtual void Accelerate(float direction) = 0;
    virtual void Rotate(float direction) = 0;
    virtual void Turbo(bool use) = 0;
    virtual void Jump(bool use) = 0;
    virtual void Fire() = 0;
};

class IEngineModule {
public:
    virtual ~IEngineModule() = default;
    virtual void Init(const BodyList& wheels) = 0;
    virtual void UpdateModuleValue(float value) = 0;
    virtual void ChangeDifficult(int level) = 0;
    virtual void Break(bool on) = 0;
    virtual void Move(float direction) = 0;
};

class IHealthModule {
public:
    virtual ~IHealthModule() = default;
    virtual void Init(std::function<void(float)> detailDamage, std::function<void()> changed) = 0;
    virtual void UpdateModuleValue(float value) = 0;
    virtual void IncreaseHealth(float percent) = 0;
    virtual void ChangeHealth(float amount) = 0;
};

class IPowerModule {
public:
    virtual ~IPowerModule() = default;
    virtual void Init(const BodyList& bodies, std::function<void()> changed) = 0;
    virtual void UpdateModuleValue(float value) = 0;
    virtual void ChangeDifficult(int level) = 0;
    virtual void UsePower(bool use) = 0;
};

class ISuspensionModule {
public:
    virtual ~ISuspensionModule() = default;
    virtual void Init(engine::Rigidbody2D& body, const BodyList& wheels) = 0;
    virtual void UpdateSettings() = 0;
    virtual void SetFrictionCoeficient(float friction, float bounciness) = 0;
    virtual void ChangeDifficult(int level) = 0;
    virtual void Rotate(float direction) = 0;
};

class IGhostModule {
public:
    virtual ~IGhostModule() = default;
    virtual void Init(const TransformList& wheels, engine::SceneObject& body, std::string recordName,
                      int engineKind, int turbo, int bodyKind, int wheelsKind, int absorberKind,
                      const std::vector<int>& tuningKinds, int paintKind, int color) = 0;
    virtual void SaveRecord() = 0;
};
