#pragma once
// Watches the touches every frame for a vertical swipe of several fingers: every finger on the
// screen must have travelled at least 0.3 of the screen height from where it touched down, all
// down (onShow) or all up (onHide). The events repeat on every frame the fingers stay that far.

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Event.hpp"
#include "engine/Math.hpp"

namespace Varnolt::DebugModule {

class SwipeHandler : public engine::Component {
public:
    using myDelegate = engine::Event<>;

    /// How far every finger must travel, as a fraction of the screen height.
    static constexpr double kTravel = 0.3;

    myDelegate onShow;
    myDelegate onHide;

    void SetTouchCount(std::int32_t count) { minTouchCount = count; }
    std::int32_t TouchCount() const { return minTouchCount; }
    /// The fingers down, each with the screen point (pixels, y down) where it touched down.
    const std::vector<std::pair<int, engine::Vec2>>& AllTouches() const { return allTouches; }

    void Update() override;

private:
    /// Whether every current touch travelled far enough in one direction (+1 down, -1 up).
    bool Travelled(int direction, double screenHeight) const;
    double StartY(int fingerId) const;

    std::int32_t minTouchCount = 3;
    std::vector<std::pair<int, engine::Vec2>> allTouches;
};

}  // namespace Varnolt::DebugModule
