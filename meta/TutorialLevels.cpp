/*
 * Runs the first-visit show of the second gallery view in stages, and pins two widgets to a cell.
 * Awake either switches the object off or puts up the click catcher; ShowTutorial, which takes
 * effect once, makes faded-in copies of the first group and starts waitAnim. That coroutine and
 * Update work together through `pulses_` and `scaling`: the coroutine queues a pulse for each copy
 * and waits, Update steps the pulses and lowers the flag, and only then is the second group
 * raised. HotFixTutorialCell shares no state with this and runs on its own timer.
 */
#include "meta/TutorialLevels.hpp"

#include <algorithm>
#include <cctype>
#include <string>

#include "core/PriceConfig.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Time.hpp"
#include "engine/anim/Tween.hpp"
#include "engine/platform/Prefs.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "meta/LevelGalleryModel.hpp"
#include "meta/LevelGalleryTutorial.hpp"

using namespace second_gallery;

namespace {

/// Every widget under the objects, hidden ones included.
std::vector<engine::Graphic*> Gather(const std::vector<engine::Ref<engine::SceneObject>>& roots) {
    std::vector<engine::Graphic*> out;
    for (const auto& r : roots) {
        if (const engine::SceneObject* o = r.Get()) o->GetComponentsInChildren(out, true);
    }
    return out;
}

/// Shows the object of every colour tween under `group`, hidden ones included: they play.
void ShowTweens(const engine::Ref<engine::SceneObject>& group) {
    const engine::SceneObject* g = group.Get();
    if (!g) return;
    std::vector<engine::TweenColor*> tweens;
    g->GetComponentsInChildren(tweens, true);
    for (engine::TweenColor* t : tweens) {
        t->Owner().SetActive(true);
        t->ResetToBeginning();
        t->PlayForward();
    }
}

// With `lower` set only the name is lower-cased, so `part` must be given in lower case:
// "Label_Cost" then matches "label". Without it the match is case-sensitive.
bool NameHas(const engine::SceneObject& o, std::string_view part, bool lower) {
    std::string name = o.Name();
    if (lower)
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return std::tolower(c); });
    return name.find(part) != std::string::npos;
}

}  // namespace

bool TutorialLevels::needTutorial() {
    // One rule and one preference for both galleries' first-visit tutorials.
    return LevelGalleryTutorial::needTutorial();
}

void TutorialLevels::Awake() {
    if (!needTutorial()) {
        Owner().SetActive(false);
        return;
    }
    if (engine::Text* cost = labelEachStart.Get())
        cost->SetText(std::to_string(PriceConfig::instance().energy.eachStart));
    if (engine::SceneObject* c = clickHolder.Get()) c->SetActive(true);
    if (engine::TweenColor* t = transperent.Get()) t->Owner().SetActive(true);
}

void TutorialLevels::ShowTutorial() {
    if (begun_) return;
    begun_ = true;
    // Stored before the show has played, so a player who leaves halfway is not shown it again on
    // the next visit.
    engine::PlayerPrefs::SetInt(LevelGalleryTutorial::kPreference, 1);
    if (engine::SceneObject* c = clickHolder.Get()) c->SetActive(false);
    copies_.clear();
    // Gather completes its list before the first clone is made, so the copies, which join their
    // sources' parents, are not copied in turn.
    for (engine::Graphic* widget : Gather(widgets)) {
        engine::SceneObject& source = widget->Owner();
        engine::SceneObject& copy = engine::Engine::Get().Clone(source, source.GetTransform().Parent(), true);
        // A copy stands for its own widget only: whatever hangs below it is copied on its own.
        for (engine::Transform* child : copy.GetTransform().Children()) {
            child->Object().SetActive(false);
            engine::Destroy(child->Object());
        }
        copy.GetTransform().SetLocalScale(source.GetTransform().LocalScale());
        engine::Graphic* g = copy.GetComponent<engine::Graphic>();
        if (!g) continue;
        // Starts clear, so the copy does not appear at full strength before its fade has begun.
        g->color.a = 0.0f;
        g->depth += kTutorialDepth;
        // A widget with "anim" in its name is itself raised above the darkening; its copy gets no
        // fade and stays at alpha 0. For the others the source keeps its depth and the copy is
        // what the player sees.
        if (NameHas(source, "anim", false)) {
            widget->depth += kTutorialDepth;
        } else {
            engine::TweenColor& fade = copy.AddComponent<engine::TweenColor>();
            fade.from = {1.0f, 1.0f, 1.0f, 0.0f};
            fade.to = {1.0f, 1.0f, 1.0f, 1.0f};
            fade.duration = kCopyFade;
            fade.PlayForward();
        }
        copies_.emplace_back(copy);
    }
    StartCoroutine(waitAnim(), "waitAnim");
}

engine::Routine TutorialLevels::waitAnim() {
    ShowTweens(text);
    // Unscaled time, so the captions' wait also passes while the game's time scale is zero.
    for (float waited = 0.0f; waited < kCaptionWait; waited += engine::Time::UnscaledDeltaTime())
        co_await engine::NextFrame{};
    // With no copy left to pulse, `scaling` stays false and the wait below ends at once.
    for (const auto& c : copies_) {
        if (engine::SceneObject* o = c.Get()) animateScale(*o);
    }
    while (scaling) co_await engine::NextFrame{};
    // This group is raised directly, without copies, so depth and label alpha change on the
    // gallery's own widgets.
    for (engine::Graphic* widget : Gather(widgets2)) {
        if (NameHas(widget->Owner(), "label", true)) widget->color.a = kLabelAlpha;
        widget->depth += kTutorialDepth;
    }
    // Without a gallery view the car's move is left out, and the second captions still appear.
    if (LevelGalleryView* view = engine::FindObjectOfType<LevelGalleryView>())
        view->TeleportCarFromTo(0, 0, 1, 1, {});
    ShowTweens(text2);
    engine::Debug::Log("Gallery tutorial: second group");
}

// Keeps the present scale as the base: every frame multiplies that same base, so the steps do not
// pile up. At 0.015 a frame up to 1.2, a climb takes 14 frames and a fall 14, so the two beats end
// on the 56th step.
void TutorialLevels::animateScale(engine::SceneObject& o) {
    scaling = true;
    PulseOf p{engine::Ref<engine::SceneObject>(o), o.GetTransform().LocalScale(), {}};
    o.GetTransform().SetLocalScale(p.scale * p.pulse.factor);
    pulses_.push_back(p);
}

void TutorialLevels::Update() {
    for (std::size_t i = 0; i < pulses_.size();) {
        PulseOf& p = pulses_[i];
        engine::SceneObject* o = p.object.Get();
        if (!o || !p.pulse.Step()) {
            // The first pulse to end clears the flag for all.
            scaling = false;
            // The last entry fills the gap and `i` stays put, so the moved pulse still gets its
            // step this frame.
            pulses_[i] = pulses_.back();
            pulses_.pop_back();
            continue;
        }
        o->GetTransform().SetLocalScale(p.scale * p.pulse.factor);
        ++i;
    }
}

void TutorialLevels::ScaleHand() {
    if (engine::SceneObject* h = hand.Get()) h->SetActive(true);
    if (engine::SceneObject* c = clickHolder.Get()) c->SetActive(false);
}

// --- HotFixTutorialCell --------------------------------------------------------------------------

void HotFixTutorialCell::OnEnable() {
    timer_ = kPinSeconds;
    first_ = true;
}

// The first update after enabling pins without touching the timer, so the widgets are placed at
// least once even if that frame is very long. Once the time is used up they stay where they are
// until the component is enabled again.
void HotFixTutorialCell::Update() {
    if (!first_) {
        timer_ -= engine::Time::DeltaTime();
        if (timer_ <= 0.0f) return;
    }
    first_ = false;
    Pin();
}

void HotFixTutorialCell::Pin() {
    const engine::SceneObject* cell = objPos.Get();
    const engine::RectTransform* from = cell ? cell->GetComponent<engine::RectTransform>() : nullptr;
    const std::optional<engine::Vec2> at = from ? from->ScreenCenter() : std::nullopt;
    if (!at) return;
    // Widgets are placed by their anchored positions: the cell's place on screen, in each
    // object's parent.
    const auto place = [&](engine::SceneObject* o, engine::Vec2 offset) {
        engine::RectTransform* rt = o ? o->GetComponent<engine::RectTransform>() : nullptr;
        if (!rt) return;
        const std::optional<engine::Vec2> now = rt->ScreenCenter();
        const std::optional<engine::Vec2> local = rt->ScreenToLocal(*at);
        if (!now || !local) return;
        // ScreenToLocal is about the pivot; the widget's centre moves onto the cell's.
        const engine::Rect r = rt->LocalRect();
        // With the pivot on the left edge of a 100-wide widget the centre is at x = 50, so a cell
        // at local x = 200 moves it by 150, not 200.
        const engine::Vec2 centre{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
        rt->anchoredPosition = rt->anchoredPosition + (*local - centre) + offset;
    };
    place(objForPos.Get(), {});
    // Repeated pins do not drift: once an unscaled caption stands at its offset, the cell lies at
    // (-45, 80) from its centre, and adding the offset gives no further move.
    place(objForPos2Palez.Get(), {kPinCaptionX, kPinCaptionY});
}
