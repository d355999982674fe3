/*
 * Keeps one fractional scroll position, counted in entries and never wrapped, and lays a few boxes
 * out around it. Dragging moves the position, releasing picks the nearest whole entry as target,
 * and the late update eases towards it. Placement then reuses the boxes in rotation, and wrapping
 * to a valid id happens only when an id or its text is needed.
 */
#include "engine/ui/CircularList.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/SceneObject.hpp"
#include "engine/Time.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

namespace engine {
namespace {

// Wraps below zero too, where % alone would stay negative: Mod(-1, 5) is 4. An empty range gives
// 0.
int Mod(int a, int n) {
    return n > 0 ? ((a % n) + n) % n : 0;
}

/// No entry shown yet (entries run below zero too, so -1 will not do).
constexpr int kNone = std::numeric_limits<int>::min();

}  // namespace

void CircularList::SetContent(int length, std::function<std::string(int)> text) {
    length_ = std::max(0, length);
    text_ = std::move(text);
    // No id equals -1, so the centred entry is reported again even if its id is unchanged.
    reported_ = -1;
    shown_.clear();
    Place();
}

int CircularList::CenteredId() const {
    return Mod(static_cast<int>(std::lround(position_)), length_);
}

void CircularList::ScrollTo(int id) {
    position_ = static_cast<float>(id);
    settling_ = false;
    Place();
}

void CircularList::Start() {
    Place();
}

void CircularList::OnBeginDrag(const PointerEvent&) {
    dragging_ = true;
    settling_ = false;
    dragOrigin_ = position_;
}

void CircularList::OnDrag(const PointerEvent& e) {
    if (!dragging_ || spacing <= 0.0f) return;
    const RectTransform* rt = GetComponent<RectTransform>();
    const std::optional<UiNode> node = rt ? rt->Node() : std::nullopt;
    const float scale = node ? node->canvasScale : 1.0f;
    // Boxes follow the finger from where it was pressed: down (or right) brings earlier entries in.
    const Vec2 travel = e.position - e.pressPosition;
    // Measured from the drag's origin, not added up per event. With spacing 60 and scale 2, 120
    // pixels down moves back one entry.
    position_ = dragOrigin_ - (vertical ? travel.y : travel.x) / scale / spacing;
    Place();
}

void CircularList::OnEndDrag(const PointerEvent&) {
    dragging_ = false;
    target_ = std::round(position_);
    settling_ = true;
}

void CircularList::LateUpdate() {
    if (settling_) {
        const float dt = Time::UnscaledDeltaTime();
        // Frame-rate independent easing: about 86% of the way after snapTime. The floor prevents
        // division by zero.
        const float k = 1.0f - std::exp(-dt / std::max(0.01f, snapTime * 0.5f));
        position_ += (target_ - position_) * k;
        if (std::fabs(target_ - position_) < 0.01f) {
            position_ = target_;
            settling_ = false;
        }
    }
    Place();
    const int centred = CenteredId();
    if (length_ > 0 && centred != reported_ && !Moving()) {
        // Stored before the call, so a handler that sets new content keeps its reset.
        reported_ = centred;
        onCentred.Invoke(centred);
    }
}

void CircularList::Place() {
    static std::vector<Transform*> boxes;  // scratch: refilled on every call, nothing kept
    boxes.clear();
    for (Transform* child : GetTransform().Children()) {
        if (child->Object().GetComponent<RectTransform>()) boxes.push_back(child);
    }
    const int n = static_cast<int>(boxes.size());
    if (n == 0) return;
    // With 5 boxes at position 7.2, first is 5 and entries 5 to 9 are shown.
    const int first = static_cast<int>(std::floor(position_ + 0.5f)) - n / 2;
    for (int j = 0; j < n; ++j) {
        const int entry = first + j;
        // Consecutive entries fill each box once, and an entry keeps its box while it stays in
        // range.
        Transform& box = *boxes[static_cast<std::size_t>(Mod(entry, n))];
        RectTransform& rt = *box.Object().GetComponent<RectTransform>();
        const float offset = static_cast<float>(entry) - position_;
        rt.anchorMin = {0.5f, 0.5f};
        rt.anchorMax = {0.5f, 0.5f};
        rt.anchoredPosition = vertical ? Vec2{0.0f, -offset * spacing} : Vec2{offset * spacing, 0.0f};
        const float s = std::max(0.3f, 1.0f - std::fabs(offset) * scaleFalloff);
        box.SetLocalScale({s, s, 1.0f});
        const std::size_t slot = static_cast<std::size_t>(Mod(entry, n));
        if (shown_.size() != boxes.size()) shown_.assign(boxes.size(), kNone);
        if (length_ > 0 && text_ && shown_[slot] != entry) {
            shown_[slot] = entry;
            if (Text* t = box.Object().GetComponentInChildren<Text>(true))
                t->SetText(text_(Mod(entry, length_)));
        }
    }
}

}  // namespace engine
