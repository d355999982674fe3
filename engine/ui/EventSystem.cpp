#include "engine/ui/EventSystem.hpp"

#include <algorithm>
#include <array>

#include "engine/SceneObject.hpp"
#include "engine/ui/UiSystem.hpp"

namespace engine {
namespace {

/// Calls `fn` on every enabled component of `obj` that implements H; false when none does.
template <class H, class Fn>
bool SendTo(SceneObject* obj, Fn fn) {
    if (!obj || !obj->ActiveInHierarchy()) return false;
    // Collect first: a handler may add or remove components. An object has a few handlers of a
    // kind: they are kept on the stack, so a notice allocates nothing (more would go to `extra`).
    constexpr std::size_t kOnStack = 8;
    std::array<Ref<Component>, kOnStack> targets;
    std::vector<Ref<Component>> extra;
    std::size_t count = 0;
    for (const auto& c : obj->Components()) {
        if (!c->IsActiveAndEnabled() || !dynamic_cast<H*>(c.get())) continue;
        if (count < kOnStack) {
            targets[count] = c.get();
        } else {
            extra.emplace_back(c.get());
        }
        ++count;
    }
    const auto call = [&fn](const Ref<Component>& t) {
        if (Component* c = t.Get(); c && c->IsActiveAndEnabled()) fn(*dynamic_cast<H*>(c));
    };
    for (std::size_t i = 0; i < count && i < kOnStack; ++i) call(targets[i]);
    for (const Ref<Component>& t : extra) call(t);
    return count > 0;
}

bool Handles(const SceneObject& obj, auto* tag) {
    using H = std::remove_pointer_t<decltype(tag)>;
    for (const auto& c : obj.Components()) {
        if (c->IsActiveAndEnabled() && dynamic_cast<H*>(c.get())) return true;
    }
    return false;
}

/// The first object from `start` up its parents with an enabled handler of kind H.
template <class H>
SceneObject* FindHandler(SceneObject* start) {
    for (Transform* t = start ? &start->GetTransform() : nullptr; t; t = t->Parent()) {
        if (Handles(t->Object(), static_cast<H*>(nullptr))) return &t->Object();
    }
    return nullptr;
}

template <class H, class Fn>
SceneObject* SendUp(SceneObject* start, Fn fn) {
    SceneObject* target = FindHandler<H>(start);
    SendTo<H>(target, fn);
    return target;
}

bool IsWithin(const SceneObject* obj, const SceneObject* root) {
    return obj && root && obj->GetTransform().IsChildOf(root->GetTransform());
}

}  // namespace

EventSystem::Pointer* EventSystem::Find(int fingerId) {
    for (Pointer& p : pointers_) {
        if (p.e.fingerId == fingerId) return &p;
    }
    return nullptr;
}

const EventSystem::Pointer* EventSystem::Find(int fingerId) const {
    for (const Pointer& p : pointers_) {
        if (p.e.fingerId == fingerId) return &p;
    }
    return nullptr;
}

SceneObject* EventSystem::Hovered(int fingerId) const {
    const Pointer* p = Find(fingerId);
    return p ? p->e.hovered.Get() : nullptr;
}

SceneObject* EventSystem::Pressed(int fingerId) const {
    const Pointer* p = Find(fingerId);
    return p ? p->e.pressed.Get() : nullptr;
}

void EventSystem::Process(const std::vector<Touch>& touches) {
    for (Pointer& p : pointers_) p.seen = false;
    for (const Touch& t : touches) {
        Pointer* p = Find(t.fingerId);
        if (t.phase == TouchPhase::Began) {
            if (p) Release(*p, true);  // a lost release: the old press ends without a click
            p = Find(t.fingerId);
            if (!p) {
                pointers_.push_back({});
                p = &pointers_.back();
            }
            *p = {};
            p->e.fingerId = t.fingerId;
            p->e.position = t.position;
            p->e.pressPosition = t.position;
            p->seen = true;
            Press(*p);
            continue;
        }
        if (!p) continue;  // pressed before the widgets were there
        p->seen = true;
        p->e.delta = t.position - p->e.position;
        p->e.position = t.position;
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            Move(*p, UiSystem::Get().Raycast(t.position));
            Release(*p, t.phase == TouchPhase::Canceled);
        } else {
            Move(*p, UiSystem::Get().Raycast(t.position));
        }
    }
    // Fingers that vanished without a release (input was reset) end without a click.
    for (std::size_t i = 0; i < pointers_.size();) {
        if (!pointers_[i].seen) {
            Release(pointers_[i], true);
            continue;
        }
        ++i;
    }
}

void EventSystem::Hover(Pointer& p, SceneObject* over) {
    SceneObject* old = p.e.hovered.Get();
    if (old == over) return;
    // Exit from the old object up to the first ancestor the two share, then enter down the new side.
    const auto shared = [&](const SceneObject* a) {
        for (const Transform* t = over ? &over->GetTransform() : nullptr; t; t = t->Parent()) {
            if (&t->Object() == a) return true;
        }
        return false;
    };
    // The lists are kept between notices (a finger moving over widgets allocates nothing); no
    // handler routes touches, so they are not in use twice at once.
    exits_.clear();
    for (Transform* t = old ? &old->GetTransform() : nullptr; t && !shared(&t->Object()); t = t->Parent()) {
        exits_.emplace_back(&t->Object());
    }
    enters_.clear();
    for (Transform* t = over ? &over->GetTransform() : nullptr; t; t = t->Parent()) {
        const bool inOld = old && old->GetTransform().IsChildOf(*t);
        if (inOld) break;
        enters_.emplace_back(&t->Object());
    }
    p.e.hovered = over;
    for (const Ref<SceneObject>& o : exits_) {
        SendTo<PointerExitHandler>(o.Get(), [&](PointerExitHandler& h) { h.OnPointerExit(p.e); });
    }
    for (const Ref<SceneObject>& o : enters_) {
        SendTo<PointerEnterHandler>(o.Get(), [&](PointerEnterHandler& h) { h.OnPointerEnter(p.e); });
    }
}

void EventSystem::Press(Pointer& p) {
    SceneObject* over = UiSystem::Get().Raycast(p.e.position);
    Hover(p, over);
    p.e.eligibleForClick = true;
    p.e.dragging = false;
    SceneObject* pressed =
        SendUp<PointerDownHandler>(over, [&](PointerDownHandler& h) { h.OnPointerDown(p.e); });
    p.click = FindHandler<PointerClickHandler>(over);
    p.e.pressed = pressed ? pressed : p.click.Get();
    p.e.dragged = FindHandler<DragHandler>(over);
}

void EventSystem::Move(Pointer& p, SceneObject* over) {
    SceneObject* old = p.e.hovered.Get();
    if (over != old) {
        SendUp<DragOutHandler>(old, [&](DragOutHandler& h) { h.OnDragOut(p.e); });
        Hover(p, over);
        SendUp<DragOverHandler>(over, [&](DragOverHandler& h) { h.OnDragOver(p.e); });
        // Leaving the pressed object cancels the click for good.
        if (SceneObject* click = p.click.Get(); click && !IsWithin(over, click)) p.e.eligibleForClick = false;
    }
    SceneObject* dragged = p.e.dragged.Get();
    if (!dragged) return;
    const Vec2 travel = p.e.position - p.e.pressPosition;
    if (!p.e.dragging && travel.Length() >= kDragThreshold) {
        p.e.dragging = true;
        SendTo<BeginDragHandler>(dragged, [&](BeginDragHandler& h) { h.OnBeginDrag(p.e); });
        // A drag taken by another object (a scroll view around a button) ends the press.
        if (SceneObject* pressed = p.e.pressed.Get(); pressed != dragged) {
            SendTo<PointerUpHandler>(pressed, [&](PointerUpHandler& h) { h.OnPointerUp(p.e); });
            p.e.pressed = nullptr;
            p.e.eligibleForClick = false;
        }
    }
    if (p.e.dragging && (p.e.delta.x != 0.0f || p.e.delta.y != 0.0f)) {
        SendTo<DragHandler>(dragged, [&](DragHandler& h) { h.OnDrag(p.e); });
    }
}

void EventSystem::Release(Pointer& p, bool canceled) {
    const PointerEvent e = p.e;
    const Ref<SceneObject> click = p.click;
    // Take the finger out first: handlers may press again or reset the system.
    const int finger = p.e.fingerId;
    std::erase_if(pointers_, [finger](const Pointer& q) { return q.e.fingerId == finger; });

    SendTo<PointerUpHandler>(e.pressed.Get(), [&](PointerUpHandler& h) { h.OnPointerUp(e); });
    SceneObject* clickUnder = FindHandler<PointerClickHandler>(e.hovered.Get());
    if (!canceled && e.eligibleForClick && click && clickUnder == click.Get()) {
        SendTo<PointerClickHandler>(click.Get(), [&](PointerClickHandler& h) { h.OnPointerClick(e); });
    }
    if (e.dragging) SendTo<EndDragHandler>(e.dragged.Get(), [&](EndDragHandler& h) { h.OnEndDrag(e); });
    // A lifted finger hovers nothing any more.
    for (Transform* t = e.hovered ? &e.hovered->GetTransform() : nullptr; t; t = t->Parent()) {
        SendTo<PointerExitHandler>(&t->Object(), [&](PointerExitHandler& h) { h.OnPointerExit(e); });
    }
}

}  // namespace engine
