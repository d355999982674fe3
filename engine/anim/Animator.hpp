#pragma once
// A small state machine over clips: states, bool parameters and triggers, and transitions between
// states when their conditions hold or the current clip reaches an exit time.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.hpp"
#include "engine/anim/Clip.hpp"

namespace engine {

/// One state: a clip played at a speed; looping follows the clip's wrap mode.
struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
    float speed = 1.0f;
};

/// A test on a parameter: a bool equal to `value`, or a trigger that is set (and is then used up).
struct AnimatorCondition {
    std::string parameter;
    bool value = true;
};

/// A move from `from` ("" means from any state) to `to` once every condition holds and, with an
/// exit time, once the current state's normalised time reaches it.
struct AnimatorTransition {
    std::string from;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;
};

/// Runs its states on game time (real time with `unscaledTime`). Transitions are instant; they are
/// checked each frame in the order added, any-state ones first, and at most one is taken a frame.
class Animator : public Component {
public:
    void AddState(AnimatorState state);
    void AddTransition(AnimatorTransition transition);
    /// Declares a bool parameter with its starting value.
    void AddBool(std::string_view name, bool value = false);
    /// Declares a trigger: a flag that one transition uses up.
    void AddTrigger(std::string_view name);
    /// The state entered when the animator first runs: the first one added unless set.
    void SetDefaultState(std::string_view name);

    /// The index of a parameter for the fast setters below; -1 when unknown.
    int ParameterId(std::string_view name) const;
    /// Sets a parameter; an unknown name is logged once and ignored.
    void SetBool(std::string_view name, bool value);
    void SetBool(int id, bool value);
    bool GetBool(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);

    /// Enters a state now at a normalised time (0 start, 1 end); false for an unknown state.
    bool Play(std::string_view state, float normalizedTime = 0.0f);
    const std::string& CurrentState() const;
    bool IsInState(std::string_view state) const { return CurrentState() == state; }
    /// Time in the current state over its clip's length (grows past 1 while a loop repeats).
    float NormalizedTime() const;

    float speed = 1.0f;
    bool unscaledTime = false;

    void Start() override;
    void Update() override;

private:
    struct Parameter {
        std::string name;
        bool value = false;
        bool trigger = false;
    };
    /// A transition with its names turned into indices (-1 any state or unknown).
    struct Resolved {
        int from = -1;
        int to = -1;
        std::vector<int> parameters;
    };
    Parameter* Find(std::string_view name);
    const Parameter* Find(std::string_view name) const;
    int StateIndex(std::string_view name) const;
    void Resolve();
    bool Holds(const AnimatorTransition& t, const Resolved& r) const;
    void Enter(int state, float normalizedTime);
    void ApplyCurrent();

    std::vector<AnimatorState> states_;
    std::vector<AnimatorTransition> transitions_;
    std::vector<Resolved> resolved_;
    bool dirty_ = true;
    std::vector<Parameter> parameters_;
    std::string defaultState_;
    int current_ = -1;
    float time_ = 0.0f;
    ClipBinding binding_;
    int boundState_ = -1;
};

}  // namespace engine
