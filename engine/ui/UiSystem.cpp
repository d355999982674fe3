/*
 * Turns the enabled canvases into widgets that can be drawn and hit. Collect walks a canvas's
 * objects into a flat list of items with placement, alpha, clip and hit flag, sorted back to
 * front; Draw paints that list forwards, while Raycast and RaycastAll read theirs backwards to
 * find what lies on top. The render pipeline calls Draw through each canvas's screen pass, and the
 * engine's frame start calls FrameBegin for touches and Return. Draw and Raycast both refill the
 * shared items_, so its contents last only until the next such call.
 */
#include "engine/ui/UiSystem.hpp"

#include <SDL.h>

#include <algorithm>

#include "engine/Engine.hpp"
#include "engine/Time.hpp"
#include "engine/platform/Input.hpp"
#include "engine/platform/Script.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/RenderPipeline.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/CanvasPicture.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/UiCollider.hpp"

namespace engine {
namespace {

/// The system of the engine alive now. The engine's onFrameBegin holds a handler that owns
/// `alive`; once that engine is gone the weak pointer expires and the next Get() starts afresh.
struct Slot {
    std::unique_ptr<UiSystem> system;
    std::weak_ptr<int> alive;
};

Slot& TheSlot() {
    static Slot slot;
    return slot;
}

SDL_Rect ToPixels(const Rect& r) {
    // Rounds outwards so that a partly covered pixel stays inside: x = 10.4 with w = 5.2 ends at
    // 15.6 and gives x0 = 10, x1 = 16, a width of 6.
    const int x0 = static_cast<int>(std::floor(r.x));
    const int y0 = static_cast<int>(std::floor(r.y));
    const int x1 = static_cast<int>(std::ceil(r.x + r.w));
    const int y1 = static_cast<int>(std::ceil(r.y + r.h));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// A null `a` means no clip so far. Rectangles that do not meet give an empty one rather than null,
// so widgets under such masks stay clipped to nothing instead of becoming unclipped.
SDL_Rect Intersect(const SDL_Rect* a, const SDL_Rect& b) {
    if (!a) return b;
    SDL_Rect out{};
    if (!SDL_IntersectRect(a, &b, &out)) return {b.x, b.y, 0, 0};
    return out;
}

// The right and bottom edges lie outside: x = 10 with w = 6 holds 10 up to but not including 16,
// and an empty rectangle holds no point.
bool Inside(const SDL_Rect& r, Vec2 p) {
    return p.x >= static_cast<float>(r.x) && p.x < static_cast<float>(r.x + r.w) &&
           p.y >= static_cast<float>(r.y) && p.y < static_cast<float>(r.y + r.h);
}

/// Places a named object on screen for the input-script driver: a widget's centre, else the
/// object seen through the main camera.
std::optional<Vec2> Locate(const SceneObject& obj) {
    if (const RectTransform* rt = obj.GetComponent<RectTransform>()) {
        if (std::optional<Vec2> c = rt->ScreenCenter()) return c;
    }
    const Vec3 p = obj.GetTransform().Position();
    if (const Camera* cam = Camera::Main()) return cam->WorldToScreenPoint(p).xy();
    return p.xy();
}

}  // namespace

UiSystem& UiSystem::Get() {
    Slot& slot = TheSlot();
    if (!slot.system || slot.alive.expired()) {
        slot.system = std::make_unique<UiSystem>();
        // Only the handler keeps the token alive after this block; slot.alive merely watches it.
        // The handler looks the slot up again rather than holding the system, which a later Get()
        // may replace.
        auto token = std::make_shared<int>(0);
        slot.alive = token;
        Engine::Get().onFrameBegin.Add([token] {
            if (Slot& s = TheSlot(); s.system) s.system->FrameBegin();
        });
        Script::SetLocator(Locate);
    }
    return *slot.system;
}

UiSystem::UiSystem() : fonts_(std::make_unique<FontCache>()) {
    items_.reserve(512);
    canvases_.reserve(16);
}

UiSystem::~UiSystem() = default;

std::uint64_t UiSystem::AddCanvas(Canvas& canvas) {
    Ref<Canvas> ref(canvas);
    // The pass holds a Ref and resolves it at each draw, so Draw can skip a canvas destroyed
    // before its pass was removed.
    const std::uint64_t pass = RenderPipeline::Get().AddScreenPass(
        canvas.SortOrder(), [ref](SDL_Renderer& r) { UiSystem::Get().Draw(ref, r); });
    canvases_.push_back({ref, pass, sequence_++});
    return pass;
}

void UiSystem::RemoveCanvas(std::uint64_t pass) {
    if (pass == 0) return;
    RenderPipeline::Get().RemoveScreenPass(pass);
    std::erase_if(canvases_, [pass](const Entry& e) { return e.pass == pass; });
}

void UiSystem::FrameBegin() {
    // Touches go first, so whatever a tap changes is in place before Return looks for its button.
    events_.Process(Input::Touches());
    if (Input::GetKeyDown(Key::Return) && !Input::KeyTaken(Key::Return)) PressDefaultButton();
}

void UiSystem::PressDefaultButton() {
    buttons_.clear();
    Engine::Get().FindObjectsOfType<Button>(buttons_);
    for (Button* b : buttons_) {
        if (!b->isDefault || !b->IsActiveAndEnabled() || !b->IsInteractable()) continue;
        const RectTransform* rt = b->GetComponent<RectTransform>();
        const std::optional<Vec2> centre = rt ? rt->ScreenCenter() : std::nullopt;
        if (!centre) continue;
        // Only what a tap there would reach: a window over it, or a blocker, keeps it.
        const SceneObject* hit = Raycast(*centre);
        // Climbs from the hit object through its parents, so a hit on a label inside the button
        // counts as the button. No hit, or one on another branch, ends with a null `t`.
        const Transform* t = hit ? &hit->GetTransform() : nullptr;
        while (t && t != &b->GetTransform()) t = t->Parent();
        // The press is taken only after a button has passed the other tests; with no reachable
        // button it is left for others.
        if (!t || !Input::TakeKeyDown(Key::Return)) continue;
        b->Click();
        return;
    }
}

// The inherited values are passed by value, so what one branch changes does not reach its
// siblings.
void UiSystem::Walk(const SceneObject& obj, const UiNode& parent, float alpha, bool hittable, int depth,
                    const SDL_Rect* clip, std::vector<UiItem>& out, bool root) const {
    if (!obj.ActiveInHierarchy()) return;
    if (!root) {
        if (const Canvas* c = obj.GetComponent<Canvas>(); c && c->IsRootCanvas()) return;  // draws itself
    }
    const UiNode node = root ? parent : RectTransform::ChildOf(parent, obj);
    if (const CanvasGroup* g = obj.GetComponent<CanvasGroup>(); g && g->Enabled()) {
        // Nested groups multiply: alpha 0.5 under 0.5 gives 0.25, while with ignoreParentGroups
        // the inner 0.5 stands alone.
        alpha = g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
        hittable = g->ignoreParentGroups ? g->blocksRaycasts : hittable && g->blocksRaycasts;
    }
    // An object with a tap target is hit through it alone, on or off.
    const UiCollider* collider = obj.GetComponent<UiCollider>();
    if (Graphic* g = obj.GetComponent<Graphic>(); g && g->Enabled()) {
        // The widget's own depth replaces the inherited one, also for the tap target below and for
        // tap targets further down that have no enabled widget of their own.
        depth = g->depth;
        const int order = static_cast<int>(out.size());
        out.push_back({g, nullptr, depth, node, alpha, hittable && g->raycastTarget && !collider,
                       clip != nullptr, clip ? *clip : SDL_Rect{}, order});
    }
    if (collider && collider->Enabled() && hittable) {
        const int order = static_cast<int>(out.size());
        out.push_back({nullptr, collider, depth, node, alpha, true, clip != nullptr, clip ? *clip : SDL_Rect{},
                       order});
    }
    SDL_Rect masked{};
    if (const RectMask* m = obj.GetComponent<RectMask>(); m && m->Enabled()) {
        // The mask narrows the clip for the children only; this object's own items were added with
        // the outer clip. `masked` outlives the recursion that points to it, and the items copy
        // the rectangle.
        masked = Intersect(clip, ToPixels(RectTransform::ScreenBounds(node)));
        clip = &masked;
    }
    for (const Transform* child : obj.GetTransform().Children()) {
        Walk(child->Object(), node, alpha, hittable, depth, clip, out, false);
    }
}

void UiSystem::Collect(const Canvas& canvas, std::vector<UiItem>& out) const {
    out.clear();
    Walk(canvas.Owner(), canvas.RootNode(), 1.0f, canvas.raycasts, 0, nullptr, out, true);
    // A plain sort with the walk order as tie-break: stable without the buffer stable_sort takes.
    std::sort(out.begin(), out.end(), [](const UiItem& a, const UiItem& b) {
        return a.depth != b.depth ? a.depth < b.depth : a.order < b.order;
    });
}

bool UiSystem::Hits(const UiItem& item, Vec2 screen) {
    if (!item.hittable || (item.clipped && !Inside(item.clip, screen))) return false;
    // Shapes are tested in the widget's own space, so the point goes back through the node's
    // transform; the clip test above works in screen pixels.
    const Vec2 local = item.node.toScreen.Inverse().Apply(screen);
    return item.collider ? item.collider->Contains(item.node, local) : item.graphic->Hit(item.node, local);
}

// Walk sets exactly one of the two pointers, so without a collider the graphic is there.
SceneObject& UiItem::Owner() const {
    return collider ? collider->Owner() : graphic->Owner();
}

void UiSystem::HitOrder(std::vector<Canvas*>& out) const {
    out.clear();
    for (const Entry& e : canvases_) {
        Canvas* c = e.canvas.Get();
        if (c && c->IsActiveAndEnabled() && c->IsRootCanvas() && c->raycasts) out.push_back(c);
    }
    // Drawn last is hit first: higher sort order, then the later canvas of equal order.
    const auto sequence = [this](const Canvas* c) {
        for (const Entry& e : canvases_) {
            if (e.canvas.Get() == c) return e.sequence;
        }
        return std::uint64_t{0};
    };
    // Three canvases registered in turn with sort orders 0, 10 and 10 come out as third, second,
    // first.
    std::sort(out.begin(), out.end(), [&](const Canvas* a, const Canvas* b) {
        return a->SortOrder() != b->SortOrder() ? a->SortOrder() > b->SortOrder() : sequence(a) > sequence(b);
    });
}

void UiSystem::RaycastAll(Vec2 screen, std::vector<SceneObject*>& out) {
    out.clear();
    HitOrder(hitOrder_);
    std::vector<UiItem> items;
    for (Canvas* c : hitOrder_) {
        Collect(*c, items);
        for (auto it = items.rbegin(); it != items.rend(); ++it) {
            if (Hits(*it, screen)) out.push_back(&it->Owner());
        }
    }
}

SceneObject* UiSystem::Raycast(Vec2 screen) {
    HitOrder(hitOrder_);
    for (Canvas* c : hitOrder_) {
        Collect(*c, items_);
        for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
            if (Hits(*it, screen)) return &it->Owner();
        }
    }
    return nullptr;
}

void UiSystem::Draw(const Ref<Canvas>& ref, SDL_Renderer& renderer) {
    Canvas* canvas = ref.Get();
    if (!canvas || !canvas->IsActiveAndEnabled() || !canvas->IsRootCanvas()) return;
    // The first canvas drawn in a new frame clears the count, and the frame's other canvases add
    // to it.
    if (Time::FrameCount() != drawnFrame_) {
        drawnFrame_ = Time::FrameCount();
        widgetsDrawn_ = 0;
    }
    fonts_->UseRenderer(&renderer);
    draw_.SetRenderer(&renderer);
    Collect(*canvas, items_);
    widgetsDrawn_ +=
        canvas->keepsPicture ? canvas->Picture().Draw(renderer, draw_, items_) : DrawItems(draw_, items_);
}

Color UiSystem::FinalColor(const UiItem& item) {
    Color c = item.graphic->color * item.graphic->Tint();
    c.a *= item.alpha;
    return c;
}

int UiSystem::DrawItems(UiDraw& draw, std::span<const UiItem> items) {
    SDL_Renderer* renderer = draw.Renderer();
    int drawn = 0;
    bool clipping = false;
    SDL_Rect current{};
    for (const UiItem& item : items) {
        // The renderer is touched only when the clip changes, so neighbours under one mask share a
        // single call.
        if (item.clipped != clipping || (item.clipped && !SDL_RectEquals(&item.clip, &current))) {
            SDL_RenderSetClipRect(renderer, item.clipped ? &item.clip : nullptr);
            clipping = item.clipped;
            current = item.clip;
        }
        if (!item.graphic || (item.clipped && (item.clip.w <= 0 || item.clip.h <= 0))) continue;
        const Color c = FinalColor(item);
        if (c.a <= 0.0f) continue;
        item.graphic->Draw(draw, item.node, c);
        ++drawn;
    }
    // SDL keeps a clip until it is changed, so the last one is lifted here; the loop likewise
    // counts on starting unclipped.
    if (clipping) SDL_RenderSetClipRect(renderer, nullptr);
    return drawn;
}

}  // namespace engine
