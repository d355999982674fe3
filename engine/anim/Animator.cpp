/*
 * Runs one current state at a time and poses the object from its clip. Setup code adds states,
 * transitions and parameters by name in any order, and new entries set dirty_. Before using the
 * transitions, Update turns those names into indices when dirty_ is set, then advances the time
 * and takes the first transition that holds. Whether a state is entered by Play, Start or a
 * transition, it goes through Enter, which sets the time and shows the pose at once.
 */
#include "engine/anim/Animator.hpp"

#include "engine/Log.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Time.hpp"

namespace engine {
namespace {
// CurrentState returns a reference, so the answer for "no state" has to be an object that outlives
// the call.
const std::string kNoState;
}

void Animator::AddState(AnimatorState state) {
    if (defaultState_.empty()) defaultState_ = state.name;
    states_.push_back(std::move(state));
    // A transition may name a state that is added after it, so a new state also calls for
    // resolving again.
    dirty_ = true;
}

void Animator::AddTransition(AnimatorTransition transition) {
    transitions_.push_back(std::move(transition));
    dirty_ = true;
}

void Animator::AddBool(std::string_view name, bool value) {
    if (Parameter* p = Find(name)) {
        // Redeclaring a name keeps its slot, so ids already handed out and resolved transitions
        // stay valid and dirty_ is not needed.
        p->value = value;
        p->trigger = false;
        return;
    }
    parameters_.push_back({std::string(name), value, false});
    dirty_ = true;
}

void Animator::AddTrigger(std::string_view name) {
    if (Parameter* p = Find(name)) {
        p->trigger = true;
        return;
    }
    parameters_.push_back({std::string(name), false, true});
    dirty_ = true;
}

void Animator::SetDefaultState(std::string_view name) {
    defaultState_ = std::string(name);
}

Animator::Parameter* Animator::Find(std::string_view name) {
    for (Parameter& p : parameters_) {
        if (p.name == name) return &p;
    }
    return nullptr;
}

const Animator::Parameter* Animator::Find(std::string_view name) const {
    for (const Parameter& p : parameters_) {
        if (p.name == name) return &p;
    }
    return nullptr;
}

// Parameters are only ever appended, so an id stays good for the animator's lifetime. A -1 can be
// passed on to SetBool, which ignores it.
int Animator::ParameterId(std::string_view name) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i) {
        if (parameters_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

void Animator::SetBool(int id, bool value) {
    if (id >= 0 && id < static_cast<int>(parameters_.size()))
        parameters_[static_cast<std::size_t>(id)].value = value;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (Parameter* p = Find(name)) {
        p->value = value;
        return;
    }
    Debug::LogWarning("Animator on '" + Owner().Name() + "' has no parameter '" + std::string(name) + "'");
    parameters_.push_back({std::string(name), value, false});  // logged once: it exists from now on
    // Conditions that named this parameter had resolved to -1; resolving again connects them to
    // the new entry.
    dirty_ = true;
}

bool Animator::GetBool(std::string_view name) const {
    const Parameter* p = Find(name);
    return p && p->value;
}

// The flag waits across frames until a transition uses it up or ResetTrigger clears it.
void Animator::SetTrigger(std::string_view name) {
    if (Parameter* p = Find(name)) {
        p->value = true;
        return;
    }
    Debug::LogWarning("Animator on '" + Owner().Name() + "' has no trigger '" + std::string(name) + "'");
    parameters_.push_back({std::string(name), true, true});
    dirty_ = true;
}

void Animator::ResetTrigger(std::string_view name) {
    if (Parameter* p = Find(name)) p->value = false;
}

int Animator::StateIndex(std::string_view name) const {
    for (std::size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// Skips transitions and their conditions and leaves triggers set. Playing the current state
// restarts it at the given time.
bool Animator::Play(std::string_view state, float normalizedTime) {
    const int index = StateIndex(state);
    if (index < 0) {
        Debug::LogWarning("Animator on '" + Owner().Name() + "' has no state '" + std::string(state) + "'");
        return false;
    }
    Enter(index, normalizedTime);
    return true;
}

const std::string& Animator::CurrentState() const {
    return current_ >= 0 ? states_[static_cast<std::size_t>(current_)].name : kNoState;
}

float Animator::NormalizedTime() const {
    if (current_ < 0) return 0.0f;
    const AnimatorState& s = states_[static_cast<std::size_t>(current_)];
    const float len = s.clip ? s.clip->Length() : 0.0f;
    // 3 seconds into a 2 second clip gives 1.5. A state with no clip or an empty one counts as
    // complete, so an exit time of 1 is met immediately.
    return len > 0.0f ? time_ / len : 1.0f;
}

void Animator::Start() {
    // A state entered through Play before the first run is kept.
    if (current_ < 0 && !defaultState_.empty()) Play(defaultState_);
}

// Builds resolved_ in step with transitions_, so one index serves both lists.
void Animator::Resolve() {
    resolved_.clear();
    for (const AnimatorTransition& t : transitions_) {
        Resolved r;
        // Here -1 stands for both "any state" and an unknown name; Update tells them apart by
        // checking whether the transition's own from is empty.
        r.from = t.from.empty() ? -1 : StateIndex(t.from);
        r.to = StateIndex(t.to);
        for (const AnimatorCondition& c : t.conditions) r.parameters.push_back(ParameterId(c.parameter));
        resolved_.push_back(std::move(r));
    }
    dirty_ = false;
}

// Needs r to be the resolved form of t. A transition with no conditions and no exit time holds
// straight away.
bool Animator::Holds(const AnimatorTransition& t, const Resolved& r) const {
    if (t.hasExitTime && NormalizedTime() < t.exitTime) return false;
    for (std::size_t i = 0; i < t.conditions.size(); ++i) {
        // An unknown parameter blocks the whole transition, which also means Update never indexes
        // with -1 when it clears triggers.
        if (r.parameters[i] < 0) return false;
        const Parameter& p = parameters_[static_cast<std::size_t>(r.parameters[i])];
        // A trigger only has to be set, whatever value the condition carries; a bool has to equal
        // that value.
        if (p.trigger ? !p.value : p.value != t.conditions[i].value) return false;
    }
    return true;
}

void Animator::Update() {
    if (current_ < 0) return;
    if (dirty_) Resolve();
    const float dt = (unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime()) * speed;
    // Moves before the checks, so exit times see this frame's progress. A frame of 0.1 seconds at
    // animator speed 2 and state speed 0.5 adds 0.1.
    time_ += dt * states_[static_cast<std::size_t>(current_)].speed;
    // Any-state transitions first, then those leaving the current state.
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < transitions_.size(); ++i) {
            const Resolved& r = resolved_[i];
            const bool any = transitions_[i].from.empty();
            // The first pass lets through only any-state transitions, the second only those whose
            // source is the current state. An unknown source is -1 and never matches, as current_
            // is at least 0 here.
            if (any != (pass == 0) || (!any && r.from != current_)) continue;
            if (r.to < 0 || (any && r.to == current_))
                continue;  // any-state moves do not restart their target
            if (!Holds(transitions_[i], r)) continue;
            for (const int p : r.parameters) {
                Parameter& param = parameters_[static_cast<std::size_t>(p)];
                // Triggers are cleared only once the whole transition holds, so one that fails on
                // another condition leaves them set. Bools keep their value.
                if (param.trigger) param.value = false;
            }
            Enter(r.to, 0.0f);
            // Enter has already posed the new state, and its own transitions wait for the next
            // frame.
            return;
        }
    }
    ApplyCurrent();
}

void Animator::Enter(int state, float normalizedTime) {
    current_ = state;
    const AnimatorState& s = states_[static_cast<std::size_t>(state)];
    // A normalised 0.5 in a 4 second clip starts at 2 seconds; without a clip the time is 0.
    time_ = normalizedTime * (s.clip ? s.clip->Length() : 0.0f);
    ApplyCurrent();
}

void Animator::ApplyCurrent() {
    const AnimatorState& s = states_[static_cast<std::size_t>(current_)];
    // The object keeps its last pose in a state without a clip.
    if (!s.clip) return;
    // One binding is kept, for the state last posed, so restarting that state reuses it while
    // switching to another state with a clip binds anew.
    if (boundState_ != current_) {
        binding_ = s.clip->Bind(Owner());
        boundState_ = current_;
    }
    s.clip->Apply(binding_, s.clip->WrapTime(time_));
}

}  // namespace engine
