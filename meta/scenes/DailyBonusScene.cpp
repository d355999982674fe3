// The daily bonus window "Daily bonus", loaded over the gallery: five cards under the HUD's window
// frame, days 1 to 4 and the fifth slot that holds day 5 (the drill gun) and, from day 6 on, the
// chest of the day that repeats; each card has its normal look, today's golden look with the take
// button, and the tick of a day already taken.

#include <memory>
#include <string>

#include "core/scenes/ScreenParts.hpp"
#include "core/ui/ButtonPressTween.hpp"
#include "core/ui/LocalizationObjectReferences.hpp"
#include "engine/Assets.hpp"
#include "engine/Engine.hpp"
#include "engine/SceneObject.hpp"
#include "engine/SettingValue.hpp"
#include "engine/anim/AnimationPlayer.hpp"
#include "engine/anim/Clip.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/Text.hpp"
#include "meta/DailyView.hpp"
#include "meta/scenes/GalleryScenes.hpp"
#include "race/hud/HudWidgets.hpp"

namespace {

using namespace engine;
using namespace hud_widgets;

/// Over the gallery and its windows, under the no-video panel.
constexpr int kSortOrder = 30;
constexpr Vec2 kCard{180.0f, 230.0f};
constexpr Vec2 kToday{200.0f, 250.0f};
constexpr float kSlotStep = 200.0f;
constexpr float kCardY = 10.0f;
/// Rubies of one reward at most (a settings value above it is refused).
constexpr long long kMaxAmount = 1'000'000;

std::shared_ptr<const AnimationClip> HideClip() {
    static const auto clip = [] {
        auto c = std::make_shared<AnimationClip>(DailyView::kHideClip);
        const AnimationCurve shrink = AnimationCurve::EaseInOut(0.0f, 1.0f, 0.3f, 0.6f);
        c->AddCurve("panel", AnimProperty::ScaleX, shrink);
        c->AddCurve("panel", AnimProperty::ScaleY, shrink);
        c->AddCurve("panel", AnimProperty::Alpha, AnimationCurve::Linear(0.0f, 1.0f, 0.3f, 0.0f));
        c->AddCurve("dim", AnimProperty::Alpha, AnimationCurve::Linear(0.0f, 0.55f, 0.3f, 0.0f));
        return c;
    }();
    return clip;
}

Button& CodeButton(const std::string& name, Transform& parent, Vec2 size, Vec2 pos,
                   const std::string& caption, Color tint) {
    SceneObject& o = Box(name, parent, kCentre, size, pos);
    return core_scenes::CaptionedButton(o, caption, 30, tint, kInk);
}

/// A card's look: the card picture, its reward picture and (when wanted) its amount under it.
Text* Look(SceneObject& look, const std::string& card, const std::string& reward, bool amount) {
    Picture(look, card);
    Transform& t = look.GetTransform();
    Picture(Box("reward", t, kCentre, {120.0f, 110.0f}, {0.0f, 10.0f}), reward);
    if (!amount) return nullptr;
    Picture(Box("ruby", t, kBottom, {34.0f, 34.0f}, {-44.0f, 38.0f}), "items/ruby");
    return &Words(Box("amount", t, kBottom, {110.0f, 40.0f}, {18.0f, 38.0f}), "", 32, kInk);
}

struct Slot {
    Ref<SceneObject> normal, today, taken, holder;
    Ref<Button> take, twice;
    Ref<Text> normalText, todayText, caption;
};

/// One day's card at slot `x`: normal and today's looks, the tick, the caption and its buttons.
Slot DayCard(Transform& panel, const std::string& name, const std::string& normalName, float x,
             const std::string& card, const std::string& reward, bool amount, bool doubling) {
    Slot s;
    SceneObject& root = Box(name, panel, kCentre, kToday, {x, kCardY});
    Transform& t = root.GetTransform();
    SceneObject& today = Box(name + "TodayBack", t, kCentre, kToday, {});
    s.todayText = Look(today, "gallery/day_today", reward, amount);
    s.today = today;
    SceneObject& normal = Box(normalName, t, kCentre, kCard, {});
    s.normalText = Look(normal, card, reward, amount);
    s.normal = normal;
    // The today's look stands over the normal one.
    today.GetTransform().SetAsLastSibling();
    s.caption = Words(Box("caption", t, kTop, {170.0f, 40.0f}, {0.0f, -34.0f}), "", 28, kInk);
    SceneObject& tick = Box(name + "YesterdayOk", t, kCentre, {96.0f, 96.0f}, {0.0f, 10.0f});
    Picture(tick, "gallery/day_check");
    s.taken = tick;
    SceneObject& holder = Box(name + "Buttons", t, kBottom, {200.0f, 80.0f}, {0.0f, -40.0f});
    s.holder = holder;
    s.take = CodeButton(name + "ButOk", holder.GetTransform(), {184.0f, 72.0f}, {0.0f, 0.0f}, "", kGreen);
    // A size smaller than the other buttons' so that the longer translations fit the card.
    Localize("TAKE", CaptionOf(*s.take)).fontSize = 27;
    s.take->isDefault = true;  // Return
    if (doubling) {
        Button& twice =
            CodeButton(name + "ButOkx2", holder.GetTransform(), {110.0f, 64.0f}, {0.0f, -70.0f}, "x2", kBlue);
        Picture(Box("video", twice.GetTransform(), kLeftEdge, {40.0f, 30.0f}, {-10.0f, 0.0f}), "hud/video");
        s.twice = twice;
    }
    return s;
}

void ReadAmounts(DailyView& view) {
    const pugi::xml_node settings =
        Engine::Get().GetAssets().Settings(DailyView::kSettings).document_element();
    int* amounts[] = {&view.MoneyDay1, &view.MoneyDay2, &view.MoneyDay3,
                      &view.MoneyDay4, &view.MoneyDay5, &view.MoneyDay6};
    for (int i = 0; i < 6; ++i) {
        const std::string name = "MoneyDay" + std::to_string(i + 1);
        *amounts[i] = static_cast<int>(SettingWhole(settings, name.c_str(), *amounts[i], 0, kMaxAmount));
    }
}

}  // namespace

void BuildDailyBonusScene() {
    SceneObject& canvasObj = core_scenes::ScreenCanvas("DailyBonus", kSortOrder);
    // Every fixed label follows the language through this holder.
    canvasObj.AddComponent<LocalizationObjectReferences>();
    canvasObj.GetComponent<Canvas>()->screenMatchMode = ScreenMatchMode::Expand;
    Transform& root = canvasObj.GetTransform();
    Plain(Stretched("dim", root), kDim, true);
    SceneObject& panel = Box("panel", root, kCentre, {1100.0f, 600.0f}, {0.0f, -10.0f});
    Image& frame = panel.AddComponent<Image>("ui/panel");
    frame.type = ImageType::Sliced;
    Transform& p = panel.GetTransform();
    Localize("DAILY BONUS", Words(Box("title", p, kTop, {700.0f, 64.0f}, {0.0f, -50.0f}), "", 52, kInk));

    DailyView& view = canvasObj.AddComponent<DailyView>();
    ReadAmounts(view);
    view.anim = Player(canvasObj, {HideClip()}, true);
    view.CloseBut = Box("CloseBut", p, kTopRight, {84.0f, 84.0f}, {-12.0f, -12.0f}).AddComponent<Button>();
    Picture(view.CloseBut->Owner(), "gallery/close").raycastTarget = true;
    view.CloseBut->Owner().AddComponent<ButtonPressTween>();

    struct Row {
        Ref<Button>* take;
        Ref<Button>* twice;
        Ref<SceneObject>* taken;
        Ref<SceneObject>* today;
        Ref<SceneObject>* normal;
        Ref<Text>* todayText;
        Ref<Text>* text;
    };
    const Row rows[] = {
        {&view.Day1ButOk, &view.Day1ButOkx2, &view.Day1YesterdayOk, &view.Day1TodayBack, &view.Day1Normal,
         &view.Day1TextTodey, &view.Day1Text},
        {&view.Day2ButOk, &view.Day2ButOkx2, &view.Day2YesterdayOk, &view.Day2TodayBack, &view.Day2Normal,
         &view.Day2TextTodey, &view.Day2Text},
        {&view.Day3ButOk, &view.Day3ButOkx2, &view.Day3YesterdayOk, &view.Day3TodayBack, &view.Day3Normal,
         &view.Day3TextTodey, &view.Day3Text},
        {&view.Day4ButOk, &view.Day4ButOkx2, &view.Day4YesterdayOk, &view.Day4TodayBack, &view.Day4Normal,
         &view.Day4TextTodey, &view.Day4Text},
    };
    const float left = -2.0f * kSlotStep;
    for (int d = 0; d < 4; ++d) {
        const std::string day = "Day" + std::to_string(d + 1);
        Slot s = DayCard(p, day, day + "Normal", left + kSlotStep * static_cast<float>(d), "gallery/day_card",
                         "gallery/rubies_" + std::to_string(d + 1), true, true);
        const Row& r = rows[d];
        *r.take = s.take;
        *r.twice = s.twice;
        *r.taken = s.taken;
        *r.today = s.today;
        *r.normal = s.normal;
        *r.todayText = s.todayText;
        *r.text = s.normalText;
        s.holder->SetActive(false);  // the offered day shows its buttons' holder
        view.textDay.push_back(s.caption);
    }
    const float fifth = left + kSlotStep * 4.0f;
    // Day 5: its panel with the gold look of the day it is offered, the drill gun on both.
    Slot five = DayCard(p, "Day5", "Day5Panel", fifth, "gallery/day_card", "gallery/drill", false, false);
    view.Day5Panel = five.normal;
    SceneObject& gold = Box("Day5GoldPanel", five.normal->GetTransform(), kCentre, kCard, {});
    Look(gold, "gallery/day_gold", "gallery/drill", false);
    view.Day5GoldPanel = gold;
    view.Day5TodayBack = five.today;
    view.Day5ButOk = five.take;
    five.taken->SetActive(false);
    view.textDay.push_back(five.caption);
    // Day 6 takes the fifth slot from day 6 on.
    Slot six = DayCard(p, "Day6", "Day6Panel", fifth, "gallery/day_card", "gallery/chest", true, true);
    view.Day6Panel = six.normal;
    view.Day6TodayBack = six.today;
    view.Day6ButOk = six.take;
    view.Day6ButOkx2 = six.twice;
    view.Day6TextTodey = six.todayText;
    view.Day6Text = six.normalText;
    six.taken->SetActive(false);
    // Day 6's caption goes with its panel, so only one of the two captions shows.
    six.caption->GetTransform().SetParent(&six.normal->GetTransform(), true);
    five.caption->GetTransform().SetParent(&five.normal->GetTransform(), true);
    view.textDay.push_back(six.caption);
}
