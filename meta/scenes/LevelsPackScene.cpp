// The level gallery's second view of "Levels": one pack at a time on a panel that jumps between
// the four, each pack's nine level plates in two rows under their lamps, the car icon over the
// level last played, the arrows at the sides, the counters, the back and garage buttons along the
// top, and over it all the first visit's tutorial. The car move's flash "lgCarTeleport" is a
// template of its own.

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/GameRules.hpp"
#include "core/PriceConfig.hpp"
#include "core/Texts.hpp"
#include "core/scenes/ScreenParts.hpp"
#include "core/ui/ButtonPressTween.hpp"
#include "core/ui/LocalizationObjectReferences.hpp"
#include "engine/Engine.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Templates.hpp"
#include "engine/anim/AnimationPlayer.hpp"
#include "engine/anim/Clip.hpp"
#include "engine/anim/Tween.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/Text.hpp"
#include "meta/LevelGalleryModel.hpp"
#include "meta/TutorialLevels.hpp"
#include "meta/scenes/GalleryScenes.hpp"
#include "race/hud/HudWidgets.hpp"

namespace {

using namespace engine;
using namespace hud_widgets;

constexpr int kPacks = game_rules::kPacks;
constexpr int kLevels = game_rules::kLevelsPerPack;
constexpr Vec2 kScreen{1280.0f, 720.0f};
constexpr Vec2 kPlate{150.0f, 150.0f};
/// The plates: five in the upper row, four in the lower, 200 apart.
constexpr float kUpperY = 80.0f;
constexpr float kLowerY = -180.0f;
constexpr float kColumn = 200.0f;
/// The car icon's pictures stand under the plate they are over.
constexpr float kCarBelow = -92.0f;

/// The level art's sky colours of the four locations, top and bottom (tools/levelart), as the live
/// gallery paints its strip.
constexpr std::array<std::array<Color, 2>, kPacks> kSkies = {{
    {Color{0.37f, 0.71f, 0.94f, 1.0f}, Color{0.80f, 0.93f, 1.0f, 1.0f}},
    {Color{0.95f, 0.60f, 0.29f, 1.0f}, Color{1.0f, 0.88f, 0.64f, 1.0f}},
    {Color{0.50f, 0.69f, 0.88f, 1.0f}, Color{0.91f, 0.96f, 1.0f, 1.0f}},
    {Color{0.23f, 0.12f, 0.25f, 1.0f}, Color{0.78f, 0.33f, 0.24f, 1.0f}},
}};

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.0f};
}

Vec2 PlatePlace(int level) {
    if (level <= 5) return {kColumn * static_cast<float>(level - 3), kUpperY};
    return {kColumn * (static_cast<float>(level - 6) - 1.5f), kLowerY};
}

/// This view stands for the second widget kit: its buttons carry that kit's press feedback.
Button& KitTappable(SceneObject& o, std::function<void()> onClick) {
    o.AddComponent<ButtonClickEvent>();
    Button& b = o.AddComponent<Button>();
    b.onClick.Bind(std::move(onClick));
    return b;
}

std::shared_ptr<const AnimationClip> Slide(const char* name, float from, float to) {
    auto c = std::make_shared<AnimationClip>(name);
    c->AddCurve("", AnimProperty::PositionX, AnimationCurve::EaseInOut(0.0f, from, 0.25f, to));
    return c;
}

/// The start's fuel label: it swells, rises and fades as the fuel goes.
std::shared_ptr<const AnimationClip> FuelTake() {
    auto c = std::make_shared<AnimationClip>(LevelGalleryView::kFuelClip);
    const AnimationCurve grow({{0.0f, 1.0f}, {0.25f, 1.5f}, {0.9f, 1.2f}});
    c->AddCurve("", AnimProperty::ScaleX, grow);
    c->AddCurve("", AnimProperty::ScaleY, grow);
    c->AddCurve("", AnimProperty::PositionY, AnimationCurve::EaseInOut(0.0f, 0.0f, 0.9f, -70.0f));
    c->AddCurve("", AnimProperty::ColorA, AnimationCurve::Linear(0.4f, 1.0f, 0.9f, 0.0f));
    return c;
}

/// The flash: the star turns and shrinks away, the ring grows and fades, the sparks fly out.
std::shared_ptr<const AnimationClip> FlashClip() {
    auto c = std::make_shared<AnimationClip>("lg_flash");
    c->AddCurve("star", AnimProperty::ScaleX, AnimationCurve({{0.0f, 0.2f}, {0.15f, 1.1f}, {0.7f, 0.0f}}));
    c->AddCurve("star", AnimProperty::ScaleY, AnimationCurve({{0.0f, 0.2f}, {0.15f, 1.1f}, {0.7f, 0.0f}}));
    c->AddCurve("star", AnimProperty::Rotation, AnimationCurve::Linear(0.0f, 0.0f, 0.7f, 120.0f));
    c->AddCurve("ring", AnimProperty::ScaleX, AnimationCurve::Linear(0.0f, 0.3f, 0.7f, 1.4f));
    c->AddCurve("ring", AnimProperty::ScaleY, AnimationCurve::Linear(0.0f, 0.3f, 0.7f, 1.4f));
    c->AddCurve("ring", AnimProperty::ColorA, AnimationCurve::Linear(0.2f, 1.0f, 0.7f, 0.0f));
    for (int i = 0; i < 6; ++i) {
        const float a = static_cast<float>(i) * 60.0f * 3.14159265f / 180.0f;
        const std::string spark = "spark_" + std::to_string(i);
        c->AddCurve(spark, AnimProperty::PositionX,
                    AnimationCurve::EaseInOut(0.0f, 0.0f, 0.7f, 130.0f * std::cos(a)));
        c->AddCurve(spark, AnimProperty::PositionY,
                    AnimationCurve::EaseInOut(0.0f, 0.0f, 0.7f, 130.0f * std::sin(a)));
        c->AddCurve(spark, AnimProperty::ColorA, AnimationCurve::Linear(0.3f, 1.0f, 0.7f, 0.0f));
    }
    return c;
}

/// "lgCarTeleport": the car move's flash, a burst that plays once and stays clear.
void BuildTeleportFlash(SceneObject& root) {
    root.AddComponent<RectTransform>().SetFixed({0.5f, 0.5f}, {260.0f, 260.0f});
    Transform& t = root.GetTransform();
    Picture(Box("ring", t, kCentre, {240.0f, 240.0f}, {}), "gallery2/flash_ring");
    for (int i = 0; i < 6; ++i)
        Picture(Box("spark_" + std::to_string(i), t, kCentre, {40.0f, 40.0f}, {}), "gallery2/spark");
    Picture(Box("star", t, kCentre, {200.0f, 200.0f}, {}), "gallery2/flash_star");
    AnimationPlayer& player = root.AddComponent<AnimationPlayer>();
    player.AddClip(FlashClip());
    player.unscaledTime = false;
    player.playAutomatically = true;
}

/// A pack's page: the location's sky in bands across the page's width, its hills and near layer
/// tiled from the page's left edge (the view sizes the page to the screen), and the pack's caption.
void Page(Transform& page, int pack) {
    const auto& sky = kSkies[static_cast<std::size_t>(pack - 1)];
    constexpr int kBands = 5;
    for (int i = 0; i < kBands; ++i) {
        SceneObject& band = CreateObject("sky", &page);
        const float top = 1.0f - static_cast<float>(i) / kBands;
        const float bottom = 1.0f - static_cast<float>(i + 1) / kBands;
        band.AddComponent<RectTransform>().Set({0.0f, bottom}, {1.0f, top}, kCentre, {2.0f, 1.0f}, {});
        Plain(band, Mix(sky[0], sky[1], static_cast<float>(i) / (kBands - 1)), false);
    }
    const std::string folder = "parallax_" + std::to_string(pack) + "/";
    // Three tiles of each layer cover screens up to 2.2:1 (1584 units wide at 720 high).
    for (int n = 0; n < 3; ++n) {
        SceneObject& hills = Box("hills", page, kBottomLeft, {600.0f, 330.0f},
                                 {590.0f * static_cast<float>(n), 40.0f}, {0.0f, 0.0f});
        hills.AddComponent<Image>(folder + "hills").raycastTarget = false;
        SceneObject& near = Box("near", page, kBottomLeft, {576.0f, 288.0f},
                                {566.0f * static_cast<float>(n), -60.0f}, {0.0f, 0.0f});
        near.AddComponent<Image>(folder + "near").raycastTarget = false;
    }
    SceneObject& caption = Box("caption", page, kTop, {300.0f, 60.0f}, {250.0f, -56.0f});
    Shadowed(caption, Texts::Fill("PACK *", std::to_string(pack)), 40, kCream);
}

/// One level plate under its lamp, with its light, its chain overlay and its button.
LevelIconCheck& Plate(Transform& pack, int p, int level) {
    SceneObject& o = Box("icon_" + std::to_string(p) + "_" + std::to_string(level), pack, kCentre, kPlate,
                         PlatePlace(level));
    Transform& t = o.GetTransform();
    LevelIconCheck& icon = o.AddComponent<LevelIconCheck>();
    icon._number = level;
    Plain(o, kClear, true);
    KitTappable(o, Call(icon, &LevelIconCheck::OnClick));
    Picture(Stretched("plate", t), "gallery2/icon_" + std::to_string(p));
    Words(Box("number", t, kCentre, {110.0f, 70.0f}, {0.0f, -8.0f}), std::to_string(level), 52, kInk);
    // The lamp's light falls over the plate: bright while the level is lit, all but gone when not.
    SceneObject& light = Box("light", t, kTop, {200.0f, 200.0f}, {0.0f, 40.0f}, {0.5f, 1.0f});
    icon.spriteLight = Picture(light, "gallery2/light");
    // The lamp hangs by its wire's top end, where it turns.
    SceneObject& lamp = Box("lamp", t, kTop, {60.0f, 110.0f}, {0.0f, 110.0f}, {0.5f, 1.0f});
    Picture(lamp, "gallery2/lamp");
    icon.spriteLamp = lamp;
    SceneObject& chain = Box("chain", t, kCentre, kPlate, {});
    icon.chainSprite = chain.AddComponent<CanvasGroup>();
    icon.chainObject = chain;
    Transform& c = chain.GetTransform();
    Picture(Box("Chain_Left", c, kCentre, kPlate, {}), "gallery2/chain_left");
    Picture(Box("Chain_Right", c, kCentre, kPlate, {}), "gallery2/chain_right");
    Picture(Box("Lock_Left", c, kCentre, {40.0f, 46.0f}, {-62.0f, -60.0f}), "gallery2/lock_left");
    Picture(Box("Lock_Right", c, kCentre, {40.0f, 46.0f}, {62.0f, -60.0f}), "gallery2/lock_right");
    Picture(Box("Sign_Stop", c, kCentre, {90.0f, 60.0f}, {0.0f, 0.0f}), "gallery2/sign_stop");
    return icon;
}

/// A counter plate at the top left, tappable: the coins-and-fuel window.
Transform& Counter(const char* name, Transform& root, float x, LevelGalleryModel& model) {
    SceneObject& o = Box(name, root, kTopLeft, {220.0f, 64.0f}, {x, -56.0f}, {0.0f, 0.5f});
    Image& plate = o.AddComponent<Image>("gallery/pill");
    plate.type = ImageType::Sliced;
    o.AddComponent<ButtonClickEvent>();
    Button& b = o.AddComponent<Button>();
    const Ref<LevelGalleryModel> m(model);
    b.onClick.Bind([m] {
        if (LevelGalleryModel* g = m.Get()) g->ShowBuyCanvasWindow(false);
    });
    return o.GetTransform();
}

struct Built {
    LevelGalleryView* view = nullptr;
    LevelGalleryModel* model = nullptr;
    SceneObject* counters = nullptr;
    SceneObject* costTag = nullptr;
    LevelIconCheck* first = nullptr;
    Ref<SceneObject> tutorialDim;
};

void TopBar(Transform& root, Built& b) {
    LevelGalleryView& view = *b.view;
    LevelGalleryModel& model = *b.model;
    SceneObject& back = Box("btn_back", root, kTopLeft, {96.0f, 96.0f}, {64.0f, -56.0f});
    Picture(back, "gallery/back").raycastTarget = true;
    KitTappable(back, Call(model, &LevelGalleryModel::OnBackButtonClick));

    SceneObject& counters = Box("counters", root, kTopLeft, {480.0f, 80.0f}, {130.0f, -56.0f}, {0.0f, 0.5f});
    b.counters = &counters;
    Transform& group = counters.GetTransform();
    Transform& coins = Counter("coins", group, 0.0f, model);
    coins.Object().GetComponent<RectTransform>()->Set(kLeftEdge, kLeftEdge, {0.0f, 0.5f}, {220.0f, 64.0f},
                                                      {});
    // The pictures and labels lie one depth over their plates, so the tutorial's copies keep that order;
    // the counters' labels ("_anim") are raised in place by the tutorial, so they go on counting.
    Picture(Box("icon", coins, kLeftEdge, {56.0f, 56.0f}, {28.0f, 2.0f}), "items/ruby").depth = 1;
    view.labelCoins =
        Words(Box("labelCoins_anim", coins, kLeftEdge, {150.0f, 50.0f}, {62.0f, 0.0f}, {0.0f, 0.5f}), "0", 36,
              kCream, TextAnchor::MiddleLeft);
    view.labelCoins->depth = 1;
    Transform& fuel = Counter("fuel", group, 0.0f, model);
    fuel.Object().GetComponent<RectTransform>()->Set(kLeftEdge, kLeftEdge, {0.0f, 0.5f}, {220.0f, 64.0f},
                                                     {240.0f, 0.0f});
    Picture(Box("icon", fuel, kLeftEdge, {52.0f, 52.0f}, {30.0f, 2.0f}), "hud/fuel").depth = 1;
    view.labelEnegry =
        Words(Box("labelEnegry_anim", fuel, kLeftEdge, {150.0f, 50.0f}, {64.0f, 0.0f}, {0.0f, 0.5f}), "0", 36,
              kCream, TextAnchor::MiddleLeft);
    view.labelEnegry->depth = 1;
    SceneObject& inf = Box("infiniteSprite", fuel, kLeftEdge, {76.0f, 42.0f}, {104.0f, 0.0f});
    Picture(inf, "hud/infinity").depth = 1;
    inf.SetActive(false);
    view.infiniteSprite = inf;

    // The cost of a start beside the fuel; it drops away when a start takes it.
    SceneObject& cost = Box("cost", root, kTopLeft, {120.0f, 50.0f}, {600.0f, -56.0f}, {0.0f, 0.5f});
    b.costTag = &cost;
    Picture(Box("can", cost.GetTransform(), kLeftEdge, {40.0f, 40.0f}, {20.0f, 0.0f}), "hud/fuel");
    SceneObject& label =
        Box("FuelLabelEachRace", cost.GetTransform(), kLeftEdge, {80.0f, 44.0f}, {44.0f, 0.0f}, {0.0f, 0.5f});
    view.FuelLabelEachRace = Shadowed(label, "-5", 32, kOrange, TextAnchor::MiddleLeft);
    AnimationPlayer& anim = label.AddComponent<AnimationPlayer>();
    anim.AddClip(FuelTake());
    anim.unscaledTime = true;
    view.FuelLabelAnim = anim;

    SceneObject& garage = Box("btn_garage", root, kTopRight, {104.0f, 104.0f}, {-66.0f, -58.0f});
    Image& face = garage.AddComponent<Image>("hud/round_button");
    face.color = {0.62f, 0.72f, 0.86f, 1.0f};
    garage.AddComponent<ButtonClickEvent>();
    Button& shop = garage.AddComponent<Button>();
    shop.onClick.Bind(Call(model, &LevelGalleryModel::OnShopBtnClick));
    Picture(Box("icon", garage.GetTransform(), kCentre, {76.0f, 76.0f}, {}), "hud/garage");
    view.shopButton = garage;
}

void Arrows(Transform& root, Built& b) {
    LevelGalleryModel& model = *b.model;
    const auto arrow = [&](const char* name, Vec2 anchor, float x, const char* sprite, const char* clip,
                           float from, float to, void (LevelGalleryModel::*fn)()) -> AnimationPlayer& {
        SceneObject& holder = Box(std::string(name) + "_holder", root, anchor, {110.0f, 110.0f}, {x, -40.0f});
        SceneObject& o = Box(name, holder.GetTransform(), kCentre, {100.0f, 100.0f}, {});
        Picture(o, sprite).raycastTarget = true;
        KitTappable(o, Call(model, fn));
        AnimationPlayer& p = o.AddComponent<AnimationPlayer>();
        p.AddClip(Slide(clip, from, to));
        p.unscaledTime = true;
        return p;
    };
    b.view->moveBtnLeftAnim =
        arrow("btn_left", kLeftEdge, 70.0f, "gallery2/arrow_left", LevelGalleryView::kLeftArrowClip, 0.0f,
              -220.0f, &LevelGalleryModel::ToLeft);
    b.view->moveBtnRightAnim =
        arrow("btn_right", kRightEdge, -70.0f, "gallery2/arrow_right", LevelGalleryView::kRightArrowClip,
              220.0f, 0.0f, &LevelGalleryModel::ToRight);
}

/// The badge templates: the live gallery's ticket-box badges, hidden, copied onto the icons.
void Badges(Transform& root, LevelGalleryView& view) {
    for (int n = 1; n <= 3; ++n) {
        SceneObject& badge = Box("tickets_" + std::to_string(n), root, kCentre, {120.0f, 42.0f}, {});
        Picture(badge, "gallery/boxes_" + std::to_string(n));
        badge.SetActive(false);
        view.tickets[static_cast<std::size_t>(n - 1)] = badge;
    }
}

/// The first visit's tutorial: the darkening, the catcher, the captions, the hand.
void Tutorial(Transform& root, Built& b) {
    SceneObject& o = Stretched("TutorialLevels", root);
    Transform& t = o.GetTransform();
    TutorialLevels& tutorial = o.AddComponent<TutorialLevels>();
    SceneObject& dim = Stretched("transperent", t);
    Image& shade = Plain(dim, {0.0f, 0.0f, 0.0f, 0.0f}, true);
    shade.depth = 30;
    TweenColor& darken = dim.AddComponent<TweenColor>();
    darken.from = {0.0f, 0.0f, 0.0f, 0.0f};
    darken.to = {0.0f, 0.0f, 0.0f, 0.6f};
    darken.duration = 0.4f;
    dim.SetActive(false);
    tutorial.transperent = darken;
    b.tutorialDim = dim;

    // The captions: the first group beside the counters, the second over the first plate.
    const auto caption = [&](const char* name, Transform& parent, Vec2 anchor, Vec2 at,
                             std::string_view words) {
        SceneObject& c = Box(name, parent, anchor, {560.0f, 110.0f}, at);
        Image& plate = c.AddComponent<Image>("ui/panel");
        plate.type = ImageType::Sliced;
        plate.raycastTarget = false;
        plate.depth = 70;
        Text& text =
            Localize(words, Words(Box("text", c.GetTransform(), kCentre, {520.0f, 90.0f}, {}), "", 30, kInk));
        text.wrap = true;
        text.depth = 71;
        TweenColor& in = c.AddComponent<TweenColor>();
        in.from = {1.0f, 1.0f, 1.0f, 0.0f};
        in.to = {1.0f, 1.0f, 1.0f, 1.0f};
        in.duration = 0.4f;
        c.SetActive(false);
        return &c;
    };
    SceneObject& text = Stretched("text", t);
    caption("caption_1", text.GetTransform(), kTopLeft, {960.0f, -150.0f}, TextKey("Your rubies and fuel"));
    tutorial.text = text;
    SceneObject& text2 = Stretched("text2", t);
    SceneObject* second = caption("caption_2", text2.GetTransform(), kCentre, {300.0f, -50.0f},
                                  TextKey("Tap the first level to race!"));
    tutorial.text2 = text2;
    // The hand comes once the second caption has faded in.
    second->GetComponent<TweenColor>()->onFinished.Bind(Call(tutorial, &TutorialLevels::ScaleHand));
    SceneObject& costLine = Box("costLine", second->GetTransform(), kBottom, {520.0f, 40.0f}, {0.0f, -10.0f});
    Text& line =
        Words(costLine,
              Texts::Fill("A RACE COSTS * FUEL", std::to_string(PriceConfig::instance().energy.eachStart)),
              24, kCream);
    line.depth = 71;
    SceneObject& each =
        Box("labelEachStart", second->GetTransform(), kTopRight, {60.0f, 40.0f}, {-10.0f, 14.0f});
    tutorial.labelEachStart = Words(each, "", 1, kClear);
    each.SetActive(false);

    // A golden ring behind the first plate, shown with the second captions.
    SceneObject& ring = Box("ring", text2.GetTransform(), kCentre, {210.0f, 210.0f}, {});
    Picture(ring, "gallery/active_ring").depth = 59;
    TweenColor& ringIn = ring.AddComponent<TweenColor>();
    ringIn.from = {1.0f, 1.0f, 1.0f, 0.0f};
    ringIn.to = {1.0f, 1.0f, 1.0f, 1.0f};
    ringIn.duration = 0.4f;
    ring.SetActive(false);
    // The hand stands at the plate's lower right, its finger turned up towards the plate.
    SceneObject& hand = Box("hand", t, kCentre, {110.0f, 128.0f}, {});
    SceneObject& finger = Box("finger", hand.GetTransform(), kCentre, {110.0f, 128.0f}, {34.0f, -40.0f});
    finger.GetTransform().SetLocalRotation(150.0f);
    Picture(finger, "gallery/hand").depth = 80;
    auto tap = std::make_shared<AnimationClip>("hand_tap", WrapMode::Loop);
    const AnimationCurve press({{0.0f, 1.0f}, {0.4f, 0.86f}, {0.8f, 1.0f}});
    tap->AddCurve("", AnimProperty::ScaleX, press);
    tap->AddCurve("", AnimProperty::ScaleY, press);
    Player(hand, {tap}, true).playAutomatically = true;
    hand.SetActive(false);
    tutorial.hand = hand;

    SceneObject& holder = Stretched("clickHolder", t);
    Image& catcher = Plain(holder, kClear, true);
    catcher.depth = 90;
    KitTappable(holder, Call(tutorial, &TutorialLevels::ShowTutorial));
    SceneObject& hint = Box("hint", holder.GetTransform(), kBottom, {600.0f, 60.0f}, {0.0f, 60.0f});
    Localize("Tap to continue", Shadowed(hint, "", 34, kCream)).depth = 91;
    holder.SetActive(false);
    tutorial.clickHolder = holder;

    tutorial.widgets = {Ref<SceneObject>(*b.counters)};
    tutorial.widgets2 = {Ref<SceneObject>(b.first->Owner()), Ref<SceneObject>(*b.costTag),
                         Ref<SceneObject>(*b.view->carIcon)};

    // The ring and the hand follow the first plate while the panel settles.
    HotFixTutorialCell& pin = o.AddComponent<HotFixTutorialCell>();
    pin.objForPos = ring;
    pin.objForPos2Palez = hand;
    pin.objPos = b.first->Owner();
}

}  // namespace

void RegisterTeleportFlash(Templates& templates) {
    templates.Register(LevelGalleryView::kTeleportTemplate, BuildTeleportFlash);
}

void BuildLevelsPackScene() {
    SceneObject& canvasObj = core_scenes::ScreenCanvas("LevelGalleryPacks", 0);
    // Every fixed label follows the language through this holder.
    canvasObj.AddComponent<LocalizationObjectReferences>();
    canvasObj.GetComponent<Canvas>()->screenMatchMode = ScreenMatchMode::Expand;
    Transform& root = canvasObj.GetTransform();
    Plain(Stretched("sky", root), kSkies[0][0], false);
    Built b;
    LevelGalleryModel& model = canvasObj.AddComponent<LevelGalleryModel>();
    LevelGalleryView& view = canvasObj.AddComponent<LevelGalleryView>();
    b.model = &model;
    b.view = &view;
    view.root = canvasObj.GetComponent<Canvas>();

    SceneObject& panel = Stretched("scrollPanel", root);
    view.scrollPanel = panel.GetComponent<RectTransform>();
    for (int p = 1; p <= kPacks; ++p) {
        // The pack object is named by its number: its icons read their pack from it.
        SceneObject& pack = Box(std::to_string(p), panel.GetTransform(), kCentre, kScreen,
                                {kScreen.x * static_cast<float>(p - 1), 0.0f});
        Page(pack.GetTransform(), p);
        LevelPackCheck& check = pack.AddComponent<LevelPackCheck>();
        for (int l = 1; l <= kLevels; ++l) {
            LevelIconCheck& icon = Plate(pack.GetTransform(), p, l);
            if (p == 1 && l == 1) b.first = &icon;
        }
        model.levelPackCheck[static_cast<std::size_t>(p)] = check;
        view.OriginalPack[static_cast<std::size_t>(p)] = pack;
    }
    // The car icon rides on the panel over the plates; it fades in where it lands.
    SceneObject& car = Box("carIcon", panel.GetTransform(), kCentre, kPlate, {});
    car.AddComponent<CanvasGroup>().alpha = 0.0f;
    car.GetComponent<CanvasGroup>()->blocksRaycasts = false;
    for (int id : {0, 1}) {
        SceneObject& picture = Box(id == 0 ? "carAlfa" : "tankAlfa", car.GetTransform(), kCentre,
                                   {132.0f, 76.0f}, {0.0f, kCarBelow});
        Picture(picture, "gallery/car_" + std::to_string(id));
        (id == 0 ? view.carAlfa : view.tankAlfa) = picture;
    }
    view.carIcon = car;
    Badges(root, view);

    Arrows(root, b);
    TopBar(root, b);

    SceneObject& loader = Stretched("TransperentLoader", root);
    Plain(loader, kDim, true);
    loader.SetActive(false);
    view.TransperentLoader = loader;

    LevelGalleryCustomScroll& scroll = canvasObj.AddComponent<LevelGalleryCustomScroll>();
    scroll.model = model;
    Tutorial(root, b);
    // No swipes while the coins-and-fuel window opens, nor while the tutorial darkens the view
    // (the panel stays on pack 1 under its highlights).
    scroll.igroreTouchIfActive = {Ref<SceneObject>(loader), b.tutorialDim};
}
