/*
 * Follows one finger at a time. The stored press is both the starting point that drags are
 * measured from and the permission to raise OnNeedToScroll, so clearing it ends the gesture.
 */
#include "meta/LevelGalleryPackScroll.hpp"

#include <cmath>

#include "engine/platform/Display.hpp"
#include "meta/GalleryRules.hpp"

void LevelGalleryPackScroll::OnPointerDown(const engine::PointerEvent& e) {
    pointer = Press{e.fingerId, e.position.x};
}

void LevelGalleryPackScroll::OnBeginDrag(const engine::PointerEvent& e) {
    // Starts from the press position, since the finger has already moved by now; a press that is
    // already remembered stays.
    if (!pointer) pointer = Press{e.fingerId, e.pressPosition.x};
}

void LevelGalleryPackScroll::OnDrag(const engine::PointerEvent& e) {
    if (!pointer || pointer->finger != e.fingerId) return;
    const engine::Display* display = engine::Display::Current();
    const float width = display ? static_cast<float>(display->Width()) : 0.0f;
    const float moved = e.position.x - pointer->x;
    if (std::abs(moved) <= width * gallery_rules::kSwipeShare) return;
    // Cleared before raising, so further drag events of this press return at the top.
    pointer.reset();
    OnNeedToScroll.Raise(moved > 0.0f);
}

void LevelGalleryPackScroll::OnEndDrag(const engine::PointerEvent& e) {
    OnPointerUp(e);
}

void LevelGalleryPackScroll::OnPointerUp(const engine::PointerEvent& e) {
    if (pointer && pointer->finger == e.fingerId) pointer.reset();
}
