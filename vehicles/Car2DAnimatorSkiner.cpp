#include "vehicles/Car2DAnimatorSkiner.hpp"

#include "engine/SceneObject.hpp"
#include "engine/anim/AnimationPlayer.hpp"
#include "engine/anim/Animator.hpp"

void Car2DAnimatorSkiner::Init() {
    CarAnimator = Owner().GetComponentInChildren<engine::Animator>(true);
    if (engine::Animator* animator = CarAnimator.Get()) {
        SkinChanging = animator->Owner().GetComponentInChildren<engine::AnimationPlayer>(true);
        useTurboId_ = animator->ParameterId(kUseTurbo);
        shootId_ = animator->ParameterId(kShoot);
    }
}

void Car2DAnimatorSkiner::OnTurbo(bool Use) {
    if (engine::Animator* animator = CarAnimator.Get()) {
        // Every frame: by the parameter's number, not its name.
        if (useTurboId_ >= 0) {
            animator->SetBool(useTurboId_, Use);
        } else {
            animator->SetBool(kUseTurbo, Use);
        }
    }
}

void Car2DAnimatorSkiner::OnShoot(bool Use) {
    if (engine::Animator* animator = CarAnimator.Get()) {
        if (shootId_ >= 0) {
            animator->SetBool(shootId_, Use);
        } else {
            animator->SetBool(kShoot, Use);
        }
    }
}

void Car2DAnimatorSkiner::ChangeTurbo(int progress, bool fast) {
    AddCall(progress, kTurboClip, fast ? nullptr : kUseTurbo);
}

void Car2DAnimatorSkiner::ChangeEngine(int progress, bool fast) {
    AddCall(progress, kEngineClip, fast ? nullptr : kChangeEngine);
}

void Car2DAnimatorSkiner::ChangeWheels(int progress, bool fast) {
    AddCall(progress, kWheelsClip, fast ? nullptr : kChangeWheels);
}

void Car2DAnimatorSkiner::ChangeHull(int progress, bool fast) {
    if (fast) {
        AddCall(progress, kHullClip, nullptr);
        return;
    }
    const bool back = currHealthProgress != -1 && progress < currHealthProgress;
    AddCall(back ? progress + 1 : progress, kPreHullClip, nullptr);
    AddCall(progress, kHullClip, back ? kHullBack : kChangeHull);
    currHealthProgress = progress;
}

int Car2DAnimatorSkiner::GetDegreeDamage(float percent) {
    if (percent < 30.0f) return 2;
    if (percent < 60.0f) return 1;
    return 0;
}

void Car2DAnimatorSkiner::DamageHull(float percent) {
    if (!Owner().ActiveInHierarchy()) return;
    ++damageWorking_;
    StartCoroutine(ChangeDetail({GetDegreeDamage(percent), kDamageClip, kDamaged}, true));
}

void Car2DAnimatorSkiner::AddCall(int progress, const char* clip, const char* flag) {
    // In arrival order, also for changes left waiting when the car was hidden mid-change.
    Calls.push_back({progress, clip, flag});
    if (!isWorking) StartNext();
}

void Car2DAnimatorSkiner::StartNext() {
    if (Calls.empty() || !Owner().ActiveInHierarchy()) return;
    const Call next = Calls.front();
    Calls.pop_front();
    isWorking = true;
    StartCoroutine(ChangeDetail(next, false));
}

void Car2DAnimatorSkiner::Flip(const char* flag) {
    if (engine::Animator* animator = CarAnimator.Get()) animator->SetBool(flag, !animator->GetBool(flag));
}

engine::Routine Car2DAnimatorSkiner::ChangeDetail(Call call, bool damage) {
    if (call.boolname) {
        Flip(call.boolname);
        // Real time, so a garage preview over a paused race still flashes.
        co_await engine::WaitRealSeconds{kPulse};
    } else {
        co_await engine::NextFrame();
    }
    if (engine::AnimationPlayer* skins = SkinChanging.Get()) {
        // Shown at that time and held there.
        skins->Sample(call.animname, static_cast<float>(call.progress));
    }
    if (call.boolname) Flip(call.boolname);
    if (damage) {
        --damageWorking_;
        if (!isWorking) StartNext();
        co_return;
    }
    isWorking = false;
    StartNext();
}

void Car2DAnimatorSkiner::OnDisable() {
    // The car was hidden: its routines are stopped. What waits in the queue runs with the next call,
    // and a flag left flipped by a cut-short pulse is put back, so the next pulse flips it on again.
    isWorking = false;
    damageWorking_ = 0;
    if (engine::Animator* animator = CarAnimator.Get()) {
        for (const char* flag : {kChangeHull, kHullBack, kUseTurbo, kChangeEngine, kChangeWheels, kDamaged})
            animator->SetBool(flag, false);
    }
}
