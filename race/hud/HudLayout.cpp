/*
 * Measures the screen rectangles of the HUD and of open windows, and reports parts that overlap,
 * leave the screen or stick out of their window. Check first collects the HUD's shown parts
 * through RaceParts, then passes them to WindowParts for each window, which tests what stands
 * beside the window against them. Both feed one Measure, which writes the parts and problems into
 * the Report that Check returns. Hidden or unset objects drop out in RectOf, so the callers can
 * list every candidate without testing it.
 */
#include "race/hud/HudLayout.hpp"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <type_traits>

#include "engine/SceneObject.hpp"
#include "engine/anim/AnimationPlayer.hpp"
#include "engine/platform/Display.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "race/hud/BoostTimer.hpp"
#include "race/hud/GUIBoosters.hpp"
#include "race/hud/GUICarInfoFields.hpp"
#include "race/hud/GUIControllsButton.hpp"
#include "race/hud/GUIControllsMessenger.hpp"
#include "race/hud/GUIFinishWindow.hpp"
#include "race/hud/GUIGameOverWindow.hpp"
#include "race/hud/GUIPause.hpp"
#include "race/hud/GUIPositionBar.hpp"
#include "race/hud/GuiContainer.hpp"
#include "race/hud/TutorialGUI.hpp"

namespace hud_layout {
namespace {

using engine::Rect;
using engine::Ref;
using engine::SceneObject;

// Pixels: rectangles that only touch, or meet by rounding, keep apart.
constexpr float kSlack = 0.5f;

// Turns a reference to a component or to a scene object into the scene object, so that both kinds
// fit in one list; an unset reference gives null. Calling Owner() needs the complete type T, so
// the header of each widget type used here must be included.
template <class T>
const SceneObject* Of(const Ref<T>& ref) {
    const T* t = ref.Get();
    if constexpr (std::is_same_v<T, SceneObject>) {
        return t;
    } else {
        return t ? &t->Owner() : nullptr;
    }
}

// Gives no rectangle for an object that is null, inactive itself or through a parent, without a
// RectTransform, or without area. Only the object's own rectangle counts: children that reach
// beyond it are not measured.
std::optional<Rect> RectOf(const SceneObject* o) {
    if (!o || !o->ActiveInHierarchy()) return std::nullopt;
    const auto* rt = o->GetComponent<engine::RectTransform>();
    if (!rt) return std::nullopt;
    const Rect r = rt->ScreenRect();
    if (r.w <= 0.0f || r.h <= 0.0f) return std::nullopt;
    return r;
}

// The smallest rectangle around both, including any gap between them: x 10 to 30 and x 40 to 70
// give x 10, width 60.
Rect Union(const Rect& a, const Rect& b) {
    const float x0 = std::min(a.x, b.x);
    const float y0 = std::min(a.y, b.y);
    const float x1 = std::max(a.x + a.w, b.x + b.w);
    const float y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

// The shared width or height is negative when the two lie apart. Both must exceed the slack, so a
// shared strip 0.3 pixels wide is no overlap, however tall it is.
bool Overlap(const Rect& a, const Rect& b) {
    const float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    return w > kSlack && h > kSlack;
}

// Each edge may pass the outer one by up to the slack, so a rounded edge is not reported.
bool Inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.x + inner.w <= outer.x + outer.w + kSlack && inner.y + inner.h <= outer.y + outer.h + kSlack;
}

/// A child of `parent` by name, or null.
const SceneObject* Child(const SceneObject* parent, std::string_view name) {
    if (!parent) return nullptr;
    for (const engine::Transform* c : parent->GetTransform().Children()) {
        if (c->Object().Name() == name) return &c->Object();
    }
    return nullptr;
}

// Collects parts and tests them, writing to a Report it only refers to, so that Report must
// outlive it. Problems are added as text and stop nothing, so one pass gathers them all.
class Measure {
public:
    explicit Measure(Report& report) : report_(report) {
        if (const engine::Display* d = engine::Display::Current())
            screen_ = {0.0f, 0.0f, static_cast<float>(d->Width()), static_cast<float>(d->Height())};
    }

    /// A part made of the shown ones of `objects`, added to `into`; off the screen altogether (a
    /// bar slid away) it is not shown either.
    void Add(std::vector<Part>& into, const std::string& name,
             const std::vector<const SceneObject*>& objects) {
        // Stays empty until the first shown object, so hidden ones do not stretch the part.
        std::optional<Rect> all;
        for (const SceneObject* o : objects) {
            if (const std::optional<Rect> r = RectOf(o)) all = all ? Union(*all, *r) : *r;
        }
        // A zero screen width means the size is unknown; both screen tests are then skipped and
        // the part is still recorded.
        if (!all || (screen_.w > 0.0f && !Overlap(*all, screen_))) return;
        into.push_back({name, *all});
        // The caller's list serves the later tests between parts, while the report keeps every
        // measured part of the HUD and the windows.
        report_.parts.push_back(into.back());
        if (screen_.w > 0.0f && !Inside(*all, screen_)) Problem(name + " runs off the screen");
    }
    /// Every two of `parts` keep apart.
    void Apart(const std::vector<Part>& parts) {
        for (std::size_t i = 0; i < parts.size(); ++i) {
            // Starting at i + 1 tests each pair once and no part against itself.
            for (std::size_t k = i + 1; k < parts.size(); ++k) Apart(parts[i], parts[k]);
        }
    }
    /// Each of `a` keeps apart from each of `b`.
    void Apart(const std::vector<Part>& a, const std::vector<Part>& b) {
        for (const Part& p : a) {
            for (const Part& q : b) Apart(p, q);
        }
    }
    void Within(const std::vector<Part>& parts, const Part& outer) {
        for (const Part& p : parts) {
            if (!Inside(p.rect, outer.rect)) Problem(p.name + " sticks out of " + outer.name);
        }
    }
    void Problem(std::string what) { report_.problems.push_back(std::move(what)); }

private:
    void Apart(const Part& p, const Part& q) {
        if (Overlap(p.rect, q.rect)) Problem(p.name + " overlaps " + q.name);
    }

    Report& report_;
    Rect screen_;
};

/// The race HUD itself: the gauges, counters and position bar along the top, the controls along
/// the bottom, and the booster offer with its hint when it is open.
void RaceParts(const GuiContainer& gui, Measure& m, std::vector<Part>& hud) {
    if (const GUIControllsMessenger* c = gui.interface_Controlls.Get()) {
        m.Add(hud, "pause button", {Of(c->topLeftBtn)});
        for (const auto& [name, button] : {std::pair{"left tilt", &c->buttonTiltLeft},
                                           {"right tilt", &c->buttonTiltRight},
                                           {"turbo button", &c->buttonPower},
                                           {"bomb button", &c->buttonWeapon}}) {
            // An unset button passes null on, which Add ignores like a hidden object. The
            // container is measured, not the button component's own object.
            const GUIControllsButton* b = button->Get();
            m.Add(hud, name, {b ? Of(b->buttonContainer) : nullptr});
        }
    }
    if (const GUICarInfoFields* info = gui.interface_CarInfoBars.Get()) {
        m.Add(hud, "health bar", {Of(info->healthBar), Of(info->healthIcon)});
        m.Add(hud, "turbo bar", {Of(info->turboBar), Of(info->turboIcon)});
        m.Add(hud, "bomb icon", {Of(info->bombsAnim)});
        m.Add(hud, "bomb count", {Of(info->rocketsLabel)});
        m.Add(hud, "bomb recharger", {Of(info->recharger)});
        m.Add(hud, "ruby icon", {Of(info->rubyIcon)});
        m.Add(hud, "ruby count", {Of(info->rubiesLabel)});
        m.Add(hud, "ticket boxes", {Of(info->boxes)});
    }
    if (const GUIPositionBar* bar = gui.interface_PositionBar.Get()) {
        // The start and finish signs are found by name under the road image; renaming them in the
        // scene would silently leave them out of the bar's rectangle.
        const SceneObject* road = Of(bar->background);
        m.Add(hud, "progress bar", {Of(bar->progressSlider), Child(road, "start"), Child(road, "finish")});
        // The two texts form one part, so they are never tested against each other, only against
        // the rest of the HUD.
        m.Add(hud, "distance", {Of(bar->textL), Of(bar->textR)});
        m.Add(hud, "arena bar", {Of(bar->arenaSlider), Of(bar->TakeReward), Of(bar->NoTakeReward)});
        m.Add(hud, "arena distance", {Of(bar->Metraj)});
        m.Add(hud, "mission counter", {Of(bar->MissionContainer)});
    }
    if (const BoostTimer* timer = gui.interface_BoostTimer.Get()) {
        // All icons go into one part; those not shown add nothing, and with none shown the timer
        // is no part at all.
        std::vector<const SceneObject*> icons;
        for (const BoostTimer::TimerSettings& s : timer->Icons) icons.push_back(Of(s.Ico));
        m.Add(hud, "super-bonus timer", icons);
    }
    if (const GUIBoosters* b = gui.interface_Boosters.Get()) {
        const SceneObject* panel = &b->Owner();
        m.Add(hud, "booster title", {Child(Of(b->TintForHealAndTurbo), "title")});
        m.Add(hud, "booster rubies", {Of(b->RubiesLabel)});
        m.Add(hud, "turbo booster", {Child(panel, "booster_turbo")});
        m.Add(hud, "health booster", {Child(panel, "booster_health")});
        m.Add(hud, "revive booster", {Child(panel, "booster_revive")});
        m.Add(hud, "GO", {Of(b->btn_Play)});
    }
    if (const TutorialGUI* t = gui.interface_tutorial.Get()) {
        m.Add(hud, "booster hint", {Of(t->labelBoosters)});
        m.Add(hud, "revive hint", {Of(t->labelRevive)});
    }
}

/// An open window: its direct children apart from each other and inside it (its turning cogs
/// decorate the corners, and a prize panel stands over it on purpose), and the parts it keeps
/// outside beside it (the rubies and fuel strip, the promotion) apart from it and from the HUD.
void WindowParts(const std::string& name, const SceneObject* window,
                 std::initializer_list<const SceneObject*> beside, const GuiContainer& gui, Measure& m,
                 const std::vector<Part>& hud) {
    // A one-element list, so the window can go through Add and the list form of Apart. It stays
    // empty for a closed or unset window, and the return below then also guards the use of
    // `window` and of frame.front().
    std::vector<Part> frame;
    m.Add(frame, name, {window});
    if (frame.empty()) return;
    std::vector<Part> inside;
    std::vector<Part> outside;
    for (const engine::Transform* c : window->GetTransform().Children()) {
        const SceneObject& o = c->Object();
        const std::string& n = o.Name();
        if (n == "cogs" || n == "arenaReward") continue;
        // This panel is a child of the window in the scene but is laid out beside it, so it must
        // stay clear of the frame instead of fitting inside.
        const bool out = n == "FuelAndCoinsPanel";
        m.Add(out ? outside : inside, name + " " + n, {&o});
        // A button's fuel cost hangs under it: it belongs in the window too.
        if (const SceneObject* cost = Child(&o, "cost")) m.Add(inside, name + " " + n + " cost", {cost});
        // These labels are grandchildren of the window, and a child's rectangle does not cover
        // them, so they need parts of their own. Being in the same list as their button, they must
        // also keep clear of it.
        for (const char* label : {"text5", "text10"}) {
            if (const SceneObject* cost = Child(&o, label)) m.Add(inside, name + " " + n + " cost", {cost});
        }
    }
    for (const SceneObject* o : beside) m.Add(outside, name + " promotion", {o});
    // The one-time hints read over the finish window, under its tallies and over its buttons.
    for (const auto& hint : {gui.interface_tutorial_result_fortune, gui.interface_tutorial_result_shop}) {
        // The hints do not belong to this window's children. An unset hint gives null from Child
        // and a hidden one is dropped in Add, so they count only while shown.
        const SceneObject* h = hint.Get();
        m.Add(inside, "hint text", {Child(h, "text")});
        m.Add(inside, "hint arrow", {Child(h, "arrow")});
    }
    // These tests come after every Add, since a part added later would escape them. The HUD is
    // tested only against the outside parts: the window itself may cover it.
    m.Apart(inside);
    m.Within(inside, frame.front());
    m.Apart(outside);
    m.Apart(outside, frame);
    m.Apart(outside, hud);
}

}  // namespace

// Reads the layout as it is at the moment of the call and changes nothing in the scene. An empty
// `problems` list means that no test failed among the parts shown just then.
Report Check(const GuiContainer& gui) {
    Report report;
    Measure m(report);
    std::vector<Part> hud;
    RaceParts(gui, m, hud);
    const GUIFinishWindow* finish = gui.windows_finish.Get();
    const GUIFinishWindow* arena = gui.windows_finish_arena.Get();
    const GUIGameOverWindow* over = gui.windows_gameover.Get();
    const GUIPause* pause = gui.windows_pause.Get();
    // The pause window is looked up through its own reference, not through the component's owner
    // as for the other three, so an unset `window` has to be ruled out before asking whether it is
    // active.
    const bool window = (finish && finish->Owner().ActiveInHierarchy()) ||
                        (arena && arena->Owner().ActiveInHierarchy()) ||
                        (over && over->Owner().ActiveInHierarchy()) ||
                        (pause && Of(pause->window) && Of(pause->window)->ActiveInHierarchy());
    // A window stands over the HUD behind its dim blocker; without one the HUD keeps apart.
    if (!window) m.Apart(hud);
    // Called for closed windows too, since WindowParts returns early when the window is not shown.
    // `hud` must be filled by now, or the outside parts would be tested against nothing.
    if (finish) WindowParts("finish window", &finish->Owner(), {Of(finish->CrossPromo)}, gui, m, hud);
    if (arena) WindowParts("arena window", &arena->Owner(), {Of(arena->CrossPromo)}, gui, m, hud);
    if (over) WindowParts("game-over window", &over->Owner(), {Of(over->CrossPromo)}, gui, m, hud);
    if (pause) WindowParts("pause window", Of(pause->window), {}, gui, m, hud);
    return report;
}

}  // namespace hud_layout
