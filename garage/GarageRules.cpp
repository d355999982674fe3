/*
 * Turns upgrade, car and gadget numbers into places inside the shop record; the level reader and
 * writer share one switch, so they cannot disagree on which field a kind means.
 */
#include "garage/GarageRules.hpp"

#include <algorithm>

namespace garage {
namespace {

/// The level field of `kind` in a car record, const or not.
template <class Car>
auto* LevelField(Car& car, int kind) {
    using Field = decltype(&car.healthActLev);
    switch (kind) {
        case 0:
            return &car.healthActLev;
        case 1:
            return &car.turboActLev;
        case 2:
            return &car.wheelsActLev;
        case 3:
            return &car.engineActLev;
        case 4:
            return &car.weaponActLev;
        default:
            // A bare nullptr would break the deduced return type, which must match the other
            // cases: int* or, for a const car, const int*.
            return Field{nullptr};
    }
}

}  // namespace

int Level(const Progress::Shop::CarInfo& car, int kind) {
    const int* field = LevelField(car, kind);
    return field ? *field : 0;
}

void SetLevel(Progress::Shop::CarInfo& car, int kind, int level) {
    if (int* field = LevelField(car, kind)) *field = level;
}

Progress::Shop::CarInfo& RecordCar(Progress::Shop& shop, int car) {
    // Must come before the indexing: the clamp below limits by kCars, not by the array's real
    // size.
    if (shop.Cars.size() < static_cast<std::size_t>(kCars)) shop.UpdateProgress();
    return shop.Cars[static_cast<std::size_t>(std::clamp(car, 0, kCars - 1))];
}

DateTime* CraftStart(Progress::Shop& shop, int slot) {
    // These point into `shop` itself, so writing through the result changes the record, and the
    // pointer must not outlive it.
    DateTime* starts[kGadgets] = {&shop.Gadget1Time, &shop.Gadget2Time, &shop.Gadget3Time, &shop.Gadget4Time,
                                  &shop.Gadget5Time};
    return slot >= 0 && slot < kGadgets ? starts[slot] : nullptr;
}

}  // namespace garage
