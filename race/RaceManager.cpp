/*
 * Decides how a race ends by sorting the tracked objects by x and watching the car's index in that
 * list. Init fills the list and StartRace opens the gate; from then on Update advances the clock
 * and checks positions each frame until OnLose or OnFinish closes it.
 */
#include "race/RaceManager.hpp"

#include <algorithm>

#include "engine/Engine.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Time.hpp"

bool RaceManagerBase::PositionComparer::operator()(const engine::Ref<engine::SceneObject>& a,
                                                   const engine::Ref<engine::SceneObject>& b) const {
    return a->GetTransform().Position().x > b->GetTransform().Position().x;
}

void RaceManagerBase::Init(engine::SceneObject& carObject, engine::SceneObject& startObject,
                           engine::SceneObject& finishObject, std::span<engine::SceneObject* const> cars) {
    car = carObject;
    finish = finishObject;
    start = startObject;
    for (engine::SceneObject* other : cars) {
        // Null entries are neither tracked nor counted.
        if (!other) continue;
        carTransforms.emplace_back(other);
        ++totalCars;
    }
    carTransforms.emplace_back(finishObject);
    carTransforms.emplace_back(carObject);
    ++totalCars;
}

void RaceManagerBase::StartRace() {
    isStarted = true;
}

void RaceManagerBase::Update() {
    if (!isStarted) return;
    timeElapsed += engine::Time::DeltaTime();
    CheckPositions();
}

void RaceManagerBase::CheckPositions() {
    // Must come before the sort, because the comparer dereferences both references.
    const std::size_t removed = std::erase_if(carTransforms, [](const auto& t) { return !t; });
    if (removed > 0 && !car) position = 0;
    std::sort(carTransforms.begin(), carTransforms.end(), comparer);
    const auto indexOf = [this](const engine::Ref<engine::SceneObject>& target) {
        if (!target) return -1;
        const auto it = std::find(carTransforms.begin(), carTransforms.end(), target);
        return it == carTransforms.end() ? -1 : static_cast<int>(it - carTransforms.begin());
    };
    const int p = indexOf(car);
    if (p == position) return;
    if (p == -1) {
        OnLose();
    } else if (p < indexOf(finish)) {
        OnFinish();
    } else {
        position = p;
        OnPositionChanged();
    }
}

void RaceManagerBase::OnLose() {
    isStarted = false;
}

void RaceManagerBase::OnFinish() {
    // Cleared before the raise, so handlers already see a stopped race.
    isStarted = false;
    if (!onFinish.Empty()) onFinish.Raise();
}
