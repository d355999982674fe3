#pragma once
// A slider: a value between a minimum and a maximum, shown by a fill and a handle, set by pressing
// or dragging along it.

#include <cstdint>

#include "engine/ui/Selectable.hpp"

namespace engine {

class RectTransform;

enum class SliderDirection : std::uint8_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public BeginDragHandler, public DragHandler {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    /// Stretched from the start to the value (its anchors are set every frame).
    Ref<RectTransform> fillRect;
    /// Placed at the value.
    Ref<RectTransform> handleRect;

    float Value() const { return value_; }
    /// Clamps (and rounds with wholeNumbers) and tells the listeners when it changed.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    /// The value as 0..1 between minimum and maximum.
    float NormalizedValue() const;
    void SetNormalizedValue(float n);

    Listeners<float> onValueChanged;

    void OnPointerDown(const PointerEvent& e) override;
    void OnBeginDrag(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void LateUpdate() override;

private:
    float Clean(float v) const;
    void Apply(float v, bool notify);
    void SetFromPointer(Vec2 screen);
    void UpdateVisuals();
    int Axis() const;
    bool Reversed() const;

    float value_ = 0.0f;
};

}  // namespace engine
