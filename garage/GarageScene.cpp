#include "garage/GarageScene.hpp"

#include <functional>
#include <string>

#include "core/Texts.hpp"
#include "core/scenes/ScreenParts.hpp"
#include "core/ui/ButtonPressTween.hpp"
#include "core/ui/LocalizationObjectReferences.hpp"
#include "engine/Engine.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Templates.hpp"
#include "engine/anim/AnimationPlayer.hpp"
#include "engine/anim/Clip.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/Text.hpp"
#include "garage/Confirm_ticket_window.hpp"
#include "garage/GUI_shop.hpp"
#include "garage/LocalizedWords.hpp"
#include "garage/ShopCanvasWindowScene.hpp"
#include "garage/ShopEffect.hpp"
#include "garage/ShopModel.hpp"
#include "garage/ShopSettings.hpp"
#include "garage/ShopView.hpp"
#include "garage/ShopViewParts.hpp"
#include "race/hud/HudClips.hpp"
#include "race/hud/HudWidgets.hpp"
#include "vehicles/GameLayers.hpp"

namespace {

using namespace engine;
using namespace hud_widgets;

constexpr Vec2 kPanelPlace{-30.0f, -100.0f};

constexpr Vec2 kWindowSize{1200.0f, 660.0f};
constexpr Vec2 kPreviewSize{500.0f, 290.0f};
constexpr Vec2 kRowsSize{620.0f, 530.0f};
constexpr float kRowHeight = 100.0f;
constexpr Color kRowText{0.30f, 0.25f, 0.35f, 1.0f};
constexpr Color kCountdown{0.24f, 0.19f, 0.28f, 1.0f};
/// Where the preview cars stand: far below any level, where only the preview's camera looks.
constexpr Vec3 kPreviewPlace{0.0f, -5000.0f, 0.0f};
/// The preview camera: half the height it shows, and how far above the car's origin it looks.
constexpr float kPreviewHalfHeight = 2.4f;
constexpr float kPreviewLift = 0.5f;

/// How far the rows' panel and the premium panel slide out to the right, and the rollers up.
constexpr float kPanelSlide = 760.0f;
constexpr float kRollerRise = 700.0f;
/// Seconds of the panels' slide and of the rollers' rise.
constexpr float kPanelSeconds = 0.35f;
constexpr float kRollerSeconds = 0.5f;

/// A panel holder's clip: its child "panel" slides in from the right and is on while it shows
/// (played backward it slides out and ends off).
std::shared_ptr<const AnimationClip> PanelSlide(const char* name) {
    AnimationClip c(name);
    c.AddCurve("panel", AnimProperty::PositionX,
               AnimationCurve::EaseInOut(0.0f, kPanelSlide, kPanelSeconds, 0.0f));
    c.AddCurve("panel", AnimProperty::Active,
               AnimationCurve(std::vector<Keyframe>{{0.0f, 0.0f}, {0.01f, 1.0f}, {kPanelSeconds, 1.0f}}));
    return std::make_shared<const AnimationClip>(std::move(c));
}

/// A roller's clip: its shutter rolls up out of the window and is off once up (played backward it
/// comes down and stays).
std::shared_ptr<const AnimationClip> RollerUp() {
    static const auto clip = [] {
        AnimationClip c(ShopView::kRollerClip);
        c.AddCurve("shutter", AnimProperty::PositionY,
                   AnimationCurve::EaseInOut(0.0f, 0.0f, kRollerSeconds, kRollerRise));
        c.AddCurve("shutter", AnimProperty::Active,
                   AnimationCurve(std::vector<Keyframe>{
                       {0.0f, 1.0f}, {kRollerSeconds - 0.01f, 1.0f}, {kRollerSeconds, 0.0f}}));
        return std::make_shared<const AnimationClip>(std::move(c));
    }();
    return clip;
}

// The rows' pictures: upgrade kinds and gadget slots.
constexpr std::array<const char*, garage::kUpgradeKinds> kUpgradeIcons = {
    "hud/heart", "hud/icon_turbo", "player/car0_wheel_3", "player/car0_engine_3", "hud/bomb_1"};
constexpr std::array<const char*, garage::kGadgets> kGadgetIcons = {
    "items/magnet", "player/ram", "player/turbo_recharger", "player/shield", "hud/recharger"};
// The carousel's icons by step (harvester, tank, super gun, antigravs, mega turbo, bundle).
constexpr std::array<const char*, garage::kPremiumSteps> kPremiumIcons = {
    "garage/premium_harvester", "hud/premium_tank",  "hud/premium_gun",
    "hud/premium_antigravs",    "hud/premium_nitro", "garage/premium_bundle"};
/// The colour of each step's stand.
constexpr std::array<Color, garage::kPremiumSteps> kStandTints = {{{1.0f, 0.82f, 0.25f, 1.0f},
                                                                   {0.55f, 0.80f, 0.45f, 1.0f},
                                                                   {0.95f, 0.45f, 0.35f, 1.0f},
                                                                   {0.55f, 0.70f, 1.0f, 1.0f},
                                                                   {1.0f, 0.62f, 0.28f, 1.0f},
                                                                   {0.80f, 0.55f, 0.95f, 1.0f}}};

/// A model handler bound to a widget: runs while the model exists.
template <class... A>
std::function<void()> OnModel(ShopModel& model, void (ShopModel::*fn)(A...), A... args) {
    const Ref<ShopModel> ref(model);
    return [ref, fn, args...] {
        if (ShopModel* m = ref.Get()) (m->*fn)(args...);
    };
}

/// A row button's handler: the model is told which object was tapped, as the buttons' names say.
std::function<void()> OnRowButton(ShopModel& model, void (ShopModel::*fn)(const SceneObject&),
                                  SceneObject& button) {
    const Ref<ShopModel> ref(model);
    const Ref<SceneObject> tapped(button);
    return [ref, fn, tapped] {
        ShopModel* m = ref.Get();
        const SceneObject* o = tapped.Get();
        if (m && o) (m->*fn)(*o);
    };
}

/// A page tab: closes the premium panel when it shows, then switches to its page unless shown.
std::function<void()> PageTab(ShopModel& model, bool upgrades) {
    const Ref<ShopModel> ref(model);
    return [ref, upgrades] {
        ShopModel* m = ref.Get();
        if (!m) return;
        ShopView* v = m->_shopView.Get();
        if (v && v->premiumPanel && v->premiumPanel->ActiveSelf()) v->HidePremiumPanel();
        if (m->isUpg != upgrades) m->OnSwapBtnClick();
    };
}

/// A tinted face with a bold caption "Text" and the HUD's press feedback, bound to `onClick`.
Button& FaceButton(const std::string& name, Transform& parent, Vec2 anchor, Vec2 size, Vec2 pos, Vec2 pivot,
                   const std::string& caption, int fontSize, Color tint, std::function<void()> onClick) {
    SceneObject& o = Box(name, parent, anchor, size, pos, pivot);
    Button& b = core_scenes::CaptionedButton(o, caption, fontSize, tint, kWhite);
    if (onClick) b.onClick.Bind(std::move(onClick));
    return b;
}

/// A round picture button of the HUD.
Button& RoundButton(const std::string& name, Transform& parent, Vec2 anchor, Vec2 size, Vec2 pos,
                    const std::string& icon, Color tint, std::function<void()> onClick) {
    SceneObject& o = Box(name, parent, anchor, size, pos);
    Picture(o, "hud/round_button", tint).raycastTarget = true;
    Picture(Box("icon", o.GetTransform(), kCentre, size * 0.62f, {}), icon);
    if (onClick) return Tappable(o, std::move(onClick));
    o.AddComponent<ButtonPressTween>();
    return o.AddComponent<Button>();
}

Image& Bar(Transform& parent, Vec2 pos, Vec2 size) {
    SceneObject& back = Box("bar", parent, kLeftEdge, size, pos, {0.0f, 0.5f});
    Image& trough = back.AddComponent<Image>("garage/row_bar");
    trough.type = ImageType::Sliced;
    trough.raycastTarget = false;
    SceneObject& fill = Stretched("gradient", back.GetTransform());
    fill.GetComponent<RectTransform>()->Stretch(6.0f, 6.0f, 6.0f, 6.0f);
    Image& bar = fill.AddComponent<Image>("garage/row_fill");
    bar.type = ImageType::Filled;
    bar.fillAmount = 0.0f;
    bar.raycastTarget = false;
    return bar;
}

/// A row's frame: a light strip with the row's picture and name.
SceneObject& Row(const std::string& name, Transform& panel, int index, const std::string& icon,
                 const std::string& caption) {
    SceneObject& row =
        Box(name, panel, kTop, {kRowsSize.x, kRowHeight - 8.0f}, {0.0f, -kRowHeight * (index + 0.5f)});
    Image& strip = row.AddComponent<Image>("garage/row_frame");
    strip.type = ImageType::Sliced;
    strip.raycastTarget = false;
    Picture(Box("icon", row.GetTransform(), kLeftEdge, {70.0f, 70.0f}, {50.0f, 0.0f}), icon);
    Words(Box("name", row.GetTransform(), kLeftEdge, {270.0f, 40.0f}, {100.0f, 18.0f}, {0.0f, 0.5f}), caption,
          24, kInk, TextAnchor::MiddleLeft);
    return row;
}

/// The price button of a row: named "1" to "5", a price with a ruby.
SceneObject& PriceButton(Transform& row, int index, Ref<Text>& price, Ref<Image>& ruby) {
    Button& b = FaceButton(std::to_string(index + 1), row, kRightEdge, {200.0f, 72.0f}, {-16.0f, 0.0f},
                           {1.0f, 0.5f}, "", 32, ShopView::kBlue, {});
    Transform& t = b.GetTransform();
    if (Transform* caption = t.Find("Text")) {
        caption->Object().GetComponent<RectTransform>()->Stretch(56.0f, 14.0f, 10.0f, 6.0f);
        price = Ref<Text>(*caption->Object().GetComponent<Text>());
    }
    ruby = Ref<Image>(Picture(Box("ruby", t, kLeftEdge, {40.0f, 40.0f}, {34.0f, 4.0f}), "items/ruby"));
    return b.Owner();
}

void BuildUpgrades(Transform& panel, ShopModel& model, ShopView& view) {
    for (int kind = 0; kind < garage::kUpgradeKinds; ++kind) {
        SceneObject& row =
            Row("upgrade_" + std::to_string(kind + 1), panel, kind,
                kUpgradeIcons[static_cast<std::size_t>(kind)], view.GetNameUpgOrGad(true, kind));
        // The bombs row shows the bomb of the car's own level.
        if (kind == 4) {
            if (Transform* icon = row.GetTransform().Find("icon"))
                view.BombIconSprite2 = Ref<Image>(*icon->Object().GetComponent<Image>());
        }
        UpgControl& control = view.upgValue[static_cast<std::size_t>(kind)];
        control.gradient = Ref<Image>(Bar(row.GetTransform(), {100.0f, -20.0f}, {260.0f, 30.0f}));
        Ref<Text> price;
        Ref<Image> ruby;
        SceneObject& b = PriceButton(row.GetTransform(), kind, price, ruby);
        b.GetComponent<Button>()->onClick.Bind(OnRowButton(model, &ShopModel::OnUpgradeClick, b));
        control.buyBtn = Ref<SceneObject>(b);
        control.priceLabel = price;
        control.rubyIcon = ruby;
    }
}

void BuildGadgets(Transform& panel, ShopModel& model, ShopView& view) {
    for (int slot = 0; slot < garage::kGadgets; ++slot) {
        const auto s = static_cast<std::size_t>(slot);
        SceneObject& row = Row("gadget_" + std::to_string(slot + 1), panel, slot, kGadgetIcons[s],
                               view.GetNameUpgOrGad(false, slot));
        Transform& r = row.GetTransform();
        Words(Box("description", r, kLeftEdge, {260.0f, 30.0f}, {100.0f, -20.0f}, {0.0f, 0.5f}),
              Texts::Fill("CRAFTED IN * MIN", std::to_string(view.GadgetVideoTimesMin[s])), 22, kRowText,
              TextAnchor::MiddleLeft);
        Ref<Text> price;
        Ref<Image> ruby;
        SceneObject& b = PriceButton(r, slot, price, ruby);
        b.GetComponent<Button>()->onClick.Bind(OnRowButton(model, &ShopModel::OnGadgetClick, b));
        view.gadgetsBtns[s] = Ref<SceneObject>(b);
        view.rubinsIcons[s] = ruby;

        // The countdown panel over the price while the gadget crafts: the time left and the video
        // button that takes minutes off it.
        SceneObject& countdown = Box("countdown_" + std::to_string(slot + 1), r, kRightEdge, {300.0f, 80.0f},
                                     {-10.0f, 0.0f}, {1.0f, 0.5f});
        Image& back = countdown.AddComponent<Image>("ui/panel");
        back.type = ImageType::Sliced;
        back.color = kCountdown;
        back.raycastTarget = true;
        SceneObject& clock =
            Box("clock", countdown.GetTransform(), kLeftEdge, {130.0f, 60.0f}, {14.0f, 0.0f}, {0.0f, 0.5f});
        view.GadgetVideoTimers[s] = Ref<Text>(
            Shadowed(Stretched("timer", clock.GetTransform()), "00:00", 34, kGold, TextAnchor::MiddleLeft));
        const Ref<ShopView> viewRef(view);
        Button& video =
            FaceButton("video_" + std::to_string(slot + 1), countdown.GetTransform(), kRightEdge,
                       {166.0f, 64.0f}, {-8.0f, 0.0f}, {1.0f, 0.5f}, "", 22, kGreen, [viewRef, slot] {
                           if (ShopView* v = viewRef.Get()) v->GadgetPressVideo(slot + 1);
                       });
        if (Transform* caption = video.GetTransform().Find("Text")) {
            caption->Object().GetComponent<RectTransform>()->Stretch(50.0f, 14.0f, 4.0f, 6.0f);
            view.GadgetVideoBtnTimes[s] = Ref<Text>(*caption->Object().GetComponent<Text>());
        }
        Picture(Box("icon", video.GetTransform(), kLeftEdge, {40.0f, 32.0f}, {30.0f, 4.0f}), "hud/video");
        countdown.SetActive(false);
    }
}

/// The confirm panel over the rows: the item on a blueprint, its words, its price and the button.
void BuildConfirm(Transform& window, ShopModel& model, ShopView& view) {
    SceneObject& blocker = Stretched("confirmTransparent", window);
    Plain(blocker, kDim, true);
    blocker.SetActive(false);
    view.confirmTransparent = Ref<SceneObject>(blocker);

    SceneObject& panel = Box("confirmPanel", window, kTopRight, kRowsSize, {-30.0f, -100.0f}, {1.0f, 1.0f});
    panel.AddComponent<Image>("ui/panel").type = ImageType::Sliced;
    Player(panel, {hud_clips::PanelShow()});
    Transform& p = panel.GetTransform();
    SceneObject& sheet = Box("blueprint", p, kTop, {300.0f, 210.0f}, {0.0f, -130.0f});
    Picture(sheet, "garage/blueprint");
    for (int kind = 0; kind < garage::kUpgradeKinds; ++kind) {
        // The bombs' blueprint fills the sheet; the other kinds are pictures on it.
        SceneObject& picture =
            kind == 4 ? Stretched("upgrade", sheet.GetTransform())
                      : Box("upgrade", sheet.GetTransform(), kCentre, {120.0f, 120.0f}, {0.0f, -10.0f});
        if (kind == 4) {
            // The bombs' blueprint: the bomb of the next level drawn on it (one of seven), the
            // bomb of the level held in its corner.
            view.BombIconSprite3 = Ref<Image>(
                Picture(Box("bomb", picture.GetTransform(), kBottomRight, {54.0f, 54.0f}, {-34.0f, 34.0f}),
                        "hud/bomb_0"));
            for (int level = 0; level < garage::kBombBlueprints; ++level) {
                SceneObject& plan = Stretched("bomb_" + std::to_string(level), picture.GetTransform());
                Picture(plan, "garage/blueprint_bomb_" + std::to_string(level));
                plan.SetActive(false);
                view.bombsBlueprint[static_cast<std::size_t>(level)] = Ref<SceneObject>(plan);
            }
            view.BombIconSprite3->Owner().GetTransform().SetAsLastSibling();
        } else {
            Picture(picture, kUpgradeIcons[static_cast<std::size_t>(kind)]);
        }
        picture.SetActive(false);
        view.upgradeImages[static_cast<std::size_t>(kind)] = Ref<SceneObject>(picture);
    }
    for (int slot = 0; slot < garage::kGadgets; ++slot) {
        SceneObject& picture = Box("gadget", sheet.GetTransform(), kCentre, {120.0f, 120.0f}, {0.0f, -10.0f});
        Picture(picture, kGadgetIcons[static_cast<std::size_t>(slot)]);
        picture.SetActive(false);
        view.gadgetImages[static_cast<std::size_t>(slot)] = Ref<SceneObject>(picture);
    }
    view.bluePrintItemName =
        Ref<Text>(Words(Box("bluePrintItemName", p, kTop, {560.0f, 50.0f}, {0.0f, -270.0f}), "", 36, kInk));
    Text& description =
        Words(Box("bluePrintItemDescription", p, kTop, {540.0f, 80.0f}, {0.0f, -335.0f}), "", 24, kRowText);
    description.wrap = true;
    view.bluePrintItemDescription = Ref<Text>(description);
    Picture(Box("ruby", p, kBottom, {44.0f, 44.0f}, {-150.0f, 70.0f}), "items/ruby");
    view.bluePrintItemPrice = Ref<Text>(
        Words(Box("bluePrintItemPrice", p, kBottom, {160.0f, 50.0f}, {-120.0f, 70.0f}, {0.0f, 0.5f}), "", 40,
              kInk, TextAnchor::MiddleLeft));
    Button& buy = FaceButton("confirm_buy", p, kBottom, {220.0f, 80.0f}, {130.0f, 70.0f}, kCentre, "", 34,
                             ShopView::kBrightGreen, OnModel(model, &ShopModel::Buy));
    Transform& b = buy.GetTransform();
    // Two captions: BUY for an upgrade, BUILD for a gadget; the panel shows the one it needs.
    Text* buyCaption = b.Find("Text")->Object().GetComponent<Text>();
    Localize("BUY", *buyCaption);
    view.BUY = Ref<Text>(*buyCaption);
    SceneObject& build = Stretched("Build", b);
    build.GetComponent<RectTransform>()->Stretch(8.0f, 14.0f, 8.0f, 6.0f);
    view.BUILD = Ref<Text>(Localize("BUILD", Words(build, "", 34, kWhite)));
    build.SetActive(false);
    RoundButton("confirm_close", p, kTopRight, {70.0f, 70.0f}, {-50.0f, -50.0f}, "hud/close", kCream,
                OnModel(model, &ShopModel::OnClosePanelBtnClick));
    panel.SetActive(false);
    view.confirmPanel = Ref<SceneObject>(panel);
}

/// The top bar of the window: the rubies and the fuel, each with its button for more.
void BuildHoldings(Transform& window, ShopModel& model, ShopView& view) {
    SceneObject& bar = Box("holdings", window, kTopLeft, {520.0f, 64.0f}, {60.0f, -44.0f}, {0.0f, 0.5f});
    Transform& b = bar.GetTransform();
    Picture(Box("ruby", b, kLeftEdge, {50.0f, 50.0f}, {25.0f, 0.0f}), "items/ruby");
    view.coinsLabel.emplace_back(
        Shadowed(Box("coins", b, kLeftEdge, {176.0f, 50.0f}, {56.0f, 0.0f}, {0.0f, 0.5f}), "0", 38, kWhite,
                 TextAnchor::MiddleLeft));
    RoundButton("shop_add_rubies", b, kLeftEdge, {50.0f, 50.0f}, {256.0f, 0.0f}, "hud/plus", kGreen,
                OnModel(model, &ShopModel::ShowBuyCanvasWindow, true));
    Picture(Box("fuel", b, kLeftEdge, {50.0f, 50.0f}, {316.0f, 0.0f}), "hud/fuel");
    view.FueLabel.emplace_back(
        Shadowed(Box("fuelCount", b, kLeftEdge, {110.0f, 50.0f}, {348.0f, 0.0f}, {0.0f, 0.5f}), "0", 38,
                 kWhite, TextAnchor::MiddleLeft));
    SceneObject& infinite = Box("FuelInfinytyIcon", b, kLeftEdge, {76.0f, 42.0f}, {386.0f, 0.0f});
    Picture(infinite, "hud/infinity");
    infinite.SetActive(false);
    view.FuelInfinytyIcon = Ref<SceneObject>(infinite);
    RoundButton("shop_add_fuel", b, kLeftEdge, {50.0f, 50.0f}, {466.0f, 0.0f}, "hud/plus", kGreen,
                OnModel(model, &ShopModel::ShowBuyCanvasWindow, false));
}

/// The TV with the preview car: the pack's picture inside a frame, and the rectangle the preview's
/// camera draws the car into (a camera of its own, after the garage's window and before its front).
void BuildPreview(Transform& window, SceneObject& root, ShopModel& model, ShopView& view) {
    SceneObject& tv =
        Box("TV", window, kTopLeft, kPreviewSize + Vec2{28.0f, 28.0f}, {30.0f, -86.0f}, {0.0f, 1.0f});
    SceneObject& screen = Stretched("TVBackground", tv.GetTransform());
    screen.GetComponent<RectTransform>()->Stretch(14.0f, 14.0f, 14.0f, 14.0f);
    Image& back = screen.AddComponent<Image>(ShopView::tvBacks[0]);
    back.raycastTarget = false;
    view.TVBackground = Ref<Image>(back);
    SceneObject& rect = Stretched("carCameraRect", screen.GetTransform());
    view.previewFrame = Ref<RectTransform>(*rect.GetComponent<RectTransform>());
    Image& frame = Stretched("frame", tv.GetTransform()).AddComponent<Image>("garage/tv_frame");
    frame.type = ImageType::Sliced;
    frame.raycastTarget = false;

    // Under the TV: the bomb the car throws, the bomb regenerator once it is bought, and the
    // shortcuts to the premium parts the car lacks.
    Transform& w = window;
    SceneObject& bomb = Box("BombIcon", w, kTopLeft, {64.0f, 64.0f}, {70.0f, -452.0f});
    view.BombIconSprite = Ref<Image>(Picture(bomb, "hud/bomb_0"));
    SceneObject& recharger = Box("BombRecharger", w, kTopLeft, {64.0f, 64.0f}, {150.0f, -452.0f});
    Picture(recharger, "hud/recharger");
    recharger.SetActive(false);
    view.BombRecharger = Ref<SceneObject>(recharger);
    SceneObject& shortcuts = Box("premiumShortcuts", w, kTopLeft, {200.0f, 80.0f}, {450.0f, -452.0f});
    ShopNewpremiumbuttons& buttons = shortcuts.AddComponent<ShopNewpremiumbuttons>();
    buttons.SV = Ref<ShopView>(view);
    const auto shortcut = [&shortcuts](const char* name, float x, const char* icon) -> Button& {
        Button& b =
            RoundButton(name, shortcuts.GetTransform(), kCentre, {76.0f, 76.0f}, {x, 0.0f}, icon, kGold, {});
        // The premium pictures are wide: they get the whole face.
        if (Transform* t = b.GetTransform().Find("icon"))
            t->Object().GetComponent<RectTransform>()->sizeDelta = {70.0f, 70.0f};
        return b;
    };
    buttons.Gun = Ref<Button>(shortcut("shortcut_gun", -45.0f, "hud/premium_gun"));
    buttons.Turbo = Ref<Button>(shortcut("shortcut_turbo", 45.0f, "hud/premium_nitro"));
    ForGarageOffOnItem& hiding = shortcuts.AddComponent<ForGarageOffOnItem>();
    hiding.gun = Ref<SceneObject>(buttons.Gun->Owner());
    hiding.turbo = Ref<SceneObject>(buttons.Turbo->Owner());
    (void)model;

    // The cars stand far below the levels; the camera sees only the car layer there, over the TV's
    // picture (it does not clear its rectangle).
    SceneObject& place = CreateObject("carSpawnParentTransform", &root.GetTransform());
    place.GetTransform().SetPosition(kPreviewPlace);
    view.carSpawnParentTransform = Ref<SceneObject>(place);
    SceneObject& eye = CreateObject("carCamera", &root.GetTransform());
    eye.GetTransform().SetPosition(kPreviewPlace + Vec3{0.0f, kPreviewLift, 0.0f});
    Camera& camera = eye.AddComponent<Camera>();
    camera.orthographicSize = kPreviewHalfHeight;
    camera.SetScreenOrder(garage::kGarageSortOrder + 1);
    camera.clearViewport = false;
    camera.cullingMask = 1u << (GameLayers::Car() & 31);
    camera.depth = 100.0f;
    view.carCamera = Ref<Camera>(camera);
}

/// The premium panel over the rows' place: the carousel of the six items with its arrows, the
/// item's name and stand, the button (equip, unequip, the harvester's price) or the pointer to
/// the arenas, and the first visit's slide.
void BuildPremium(Transform& window, ShopModel& model, ShopView& view) {
    SceneObject& holder = Box("premiumPanel", window, kTopRight, kRowsSize, kPanelPlace, {1.0f, 1.0f});
    view.premiumPanelAnim = Ref<AnimationPlayer>(Player(holder, {PanelSlide(ShopView::kPremiumClip)}));
    view.premiumPanel = Ref<SceneObject>(holder);
    SceneObject& panel = Stretched("panel", holder.GetTransform());
    Image& face = panel.AddComponent<Image>("garage/row_frame");
    face.type = ImageType::Sliced;
    face.raycastTarget = true;
    Transform& p = panel.GetTransform();
    const Ref<ShopView> viewRef(view);
    const auto step = [viewRef](int d) {
        return [viewRef, d] {
            if (ShopView* v = viewRef.Get()) v->ChangePremium(d);
        };
    };

    view.Name =
        Ref<Text>(Shadowed(Box("premiumName", p, kTop, {460.0f, 56.0f}, {0.0f, -46.0f}), "", 40, kWhite));
    SceneObject& stage = Box("carousel", p, kCentre, {300.0f, 300.0f}, {0.0f, 10.0f});
    Transform& st = stage.GetTransform();
    for (int i = 0; i < garage::kPremiumSteps; ++i) {
        const auto s = static_cast<std::size_t>(i);
        SceneObject& stand = Box("state_" + std::to_string(i), st, kBottom, {280.0f, 90.0f}, {0.0f, 10.0f});
        Picture(stand, "garage/stand", kStandTints[s]);
        stand.SetActive(false);
        view.PremiumStates[s] = Ref<SceneObject>(stand);
        // The item stands on its stand.
        SceneObject& icon = Box("item_" + std::to_string(i), st, kCentre, {230.0f, 230.0f}, {0.0f, -25.0f});
        Picture(icon, kPremiumIcons[s]);
        icon.SetActive(false);
        view.PremiumIcons[s] = Ref<SceneObject>(icon);
    }
    SceneObject& marker = Box("newMarker", st, kTopLeft, {150.0f, 60.0f}, {40.0f, -20.0f});
    Picture(marker, "garage/new_badge");
    Localize("NEW", Shadowed(Stretched("Text", marker.GetTransform()), "", 24, kWhite));
    marker.SetActive(false);
    view.newMarker = Ref<SceneObject>(marker);
    RoundButton("premium_prev", p, kLeftEdge, {90.0f, 90.0f}, {70.0f, 10.0f}, "garage/arrow_left", kCream,
                step(-1));
    RoundButton("premium_next", p, kRightEdge, {90.0f, 90.0f}, {-70.0f, 10.0f}, "garage/arrow_right", kCream,
                step(1));
    RoundButton("premium_close", p, kTopRight, {70.0f, 70.0f}, {-44.0f, -44.0f}, "hud/close", kCream,
                [viewRef] {
                    if (ShopView* v = viewRef.Get()) v->HidePremiumPanel();
                });

    Button& buy = FaceButton("premium_buy", p, kBottom, {280.0f, 84.0f}, {0.0f, 64.0f}, kCentre, "", 34,
                             ShopView::kBrightGreen, [viewRef] {
                                 if (ShopView* v = viewRef.Get()) v->OnPremiumBuy();
                             });
    view.premiumBtn = Ref<Button>(buy);
    SceneObject& arena = Box("premium_arena", p, kBottom, {500.0f, 84.0f}, {0.0f, 64.0f});
    Image& plate = arena.AddComponent<Image>("garage/row_bar");
    plate.type = ImageType::Sliced;
    plate.raycastTarget = false;
    Picture(Box("trophy", arena.GetTransform(), kLeftEdge, {60.0f, 60.0f}, {40.0f, 0.0f}), "hud/trophy");
    Localize("WIN ALL FOUR ARENAS", Shadowed(Box("Text", arena.GetTransform(), kLeftEdge, {400.0f, 60.0f},
                                                 {82.0f, 0.0f}, {0.0f, 0.5f}),
                                             "", 24, kWhite, TextAnchor::MiddleLeft));
    arena.SetActive(false);
    view.premiumBtnArena = Ref<SceneObject>(arena);

    // The first visit: the carousel turns by itself until the player taps it.
    SloderForPremium& slide = panel.AddComponent<SloderForPremium>();
    slide.view = viewRef;
    SceneObject& hint = Box("premium_slide", st, kCentre, {300.0f, 300.0f}, {});
    Plain(hint, kClear, true);
    Picture(Box("hand", hint.GetTransform(), kTopRight, {64.0f, 64.0f}, {-10.0f, -30.0f}), "hud/hint_arrow");
    slide.BTN = Ref<Button>(hint.AddComponent<Button>());
    (void)model;
    holder.SetActive(false);
}

/// The garage's front, over the preview's camera: the two rollers that go up as the garage opens
/// and come down as it closes, and the cogs that drive them.
void BuildFront(SceneObject& root, ShopView& view) {
    SceneObject& canvas = CreateObject("GarageFront", &root.GetTransform());
    core_scenes::MakeScreenCanvas(canvas, garage::kGarageSortOrder + 2);
    canvas.GetComponent<Canvas>()->matchWidthOrHeight = 1.0f;
    // Once open, the cogs stand still: their picture is kept (drawn turned, they cost far more).
    canvas.GetComponent<Canvas>()->keepsPicture = true;
    SceneObject& frame = Box("rollers", canvas.GetTransform(), kCentre, kWindowSize, {});
    Transform& f = frame.GetTransform();
    const auto roller = [&f](const char* name, Vec2 anchor, Vec2 pivot) -> AnimationPlayer& {
        SceneObject& holder = Box(name, f, anchor, {kWindowSize.x * 0.5f, kWindowSize.y}, {}, pivot);
        AnimationPlayer& player = Player(holder, {RollerUp()});
        SceneObject& shutter = Stretched("shutter", holder.GetTransform());
        Image& slats = shutter.AddComponent<Image>("garage/roller");
        slats.type = ImageType::Sliced;
        slats.raycastTarget = true;
        shutter.SetActive(false);
        return player;
    };
    view.rollerLeftAnim = Ref<AnimationPlayer>(roller("rollerLeft", kLeftEdge, {0.0f, 0.5f}));
    view.rollerRightAnim = Ref<AnimationPlayer>(roller("rollerRight", kRightEdge, {1.0f, 0.5f}));
    // Two pairs of cogs at the top corners; neighbours turn opposite ways.
    const struct {
        Vec2 anchor;
        Vec2 pos;
        float size;
    } cogs[] = {{kTopLeft, {0.0f, 0.0f}, 110.0f},
                {kTopLeft, {-6.0f, -86.0f}, 70.0f},
                {kTopRight, {0.0f, 0.0f}, 110.0f},
                {kTopRight, {6.0f, -86.0f}, 70.0f}};
    for (std::size_t i = 0; i < std::size(cogs); ++i) {
        SceneObject& cog =
            Box("cog_" + std::to_string(i + 1), f, cogs[i].anchor, {cogs[i].size, cogs[i].size}, cogs[i].pos);
        Picture(cog, i % 2 == 0 ? "garage/cog_big" : "garage/cog_small");
        view.cogWheels.emplace_back(cog);
    }
    view.shopFront = Ref<SceneObject>(canvas);
    canvas.SetActive(false);
}

void BuildGarage(SceneObject& root) {
    ShopModel& model = root.AddComponent<ShopModel>();
    ShopView& view = root.AddComponent<ShopView>();
    model._shopView = Ref<ShopView>(view);
    view._shopModel = Ref<ShopModel>(model);
    view.localizedWordsShop = Ref<LocalizedWords>(root.AddComponent<LocalizedWords>());
    root.AddComponent<LocalizationObjectReferences>();  // the garage's fixed labels
    const ShopSettings::Crafting& crafting = ShopSettings::GetCrafting();
    view.GadgetVideoTimesMin = crafting.minutes;
    view.MinusTimeByVideo = crafting.minusTimeByVideo;

    SceneObject& canvas = CreateObject("GarageCanvas", &root.GetTransform());
    core_scenes::MakeScreenCanvas(canvas, garage::kGarageSortOrder);
    // Sized by the screen's height, like the HUD: a wider phone gets more room at the sides.
    canvas.GetComponent<Canvas>()->matchWidthOrHeight = 1.0f;
    // Between taps the window stands still: its picture is kept, and only what moves is drawn.
    canvas.GetComponent<Canvas>()->keepsPicture = true;
    Transform& c = canvas.GetTransform();
    // The backdrop takes every tap off the screen below; its dim is drawn only around the window
    // (four strips that reach under the window's rounded corners), not under it.
    SceneObject& backdrop = Stretched("ShopTransparent", c);
    Plain(backdrop, kClear, true);
    const Vec2 half = kWindowSize * 0.5f;
    constexpr float kUnder = 24.0f;
    constexpr float kFar = 8000.0f;
    const struct {
        Vec2 size;
        Vec2 pos;
        Vec2 pivot;
    } strips[] = {{{kFar, kFar}, {0.0f, half.y - kUnder}, {0.5f, 0.0f}},
                  {{kFar, kFar}, {0.0f, kUnder - half.y}, {0.5f, 1.0f}},
                  {{kFar, 2.0f * (half.y - kUnder)}, {kUnder - half.x, 0.0f}, {1.0f, 0.5f}},
                  {{kFar, 2.0f * (half.y - kUnder)}, {half.x - kUnder, 0.0f}, {0.0f, 0.5f}}};
    for (const auto& strip : strips) {
        Plain(Box("dim", backdrop.GetTransform(), kCentre, strip.size, strip.pos, strip.pivot), kDim, false);
    }
    backdrop.SetActive(false);
    view.ShopTransparent = Ref<SceneObject>(backdrop);

    SceneObject& content = Stretched("shopContent", c);
    view.shopContent = Ref<SceneObject>(content);
    SceneObject& window = Box("garageWindow", content.GetTransform(), kCentre, kWindowSize, {});
    window.AddComponent<Image>("garage/window").type = ImageType::Sliced;
    Transform& w = window.GetTransform();
    Localize("GARAGE", Shadowed(Box("title", w, kTop, {400.0f, 60.0f}, {80.0f, -44.0f}), "", 48, kWhite));
    RoundButton("shop_close", w, kTopRight, {84.0f, 84.0f}, {-84.0f, -54.0f}, "hud/close", kCream,
                OnModel(model, &ShopModel::HideShop));
    BuildHoldings(w, model, view);
    BuildPreview(w, root, model, view);

    // The tabs under the TV: upgrades, gadgets, premium.
    Button& upgradesTab = FaceButton("tab_upgrades", w, kBottomLeft, {172.0f, 78.0f}, {30.0f, 40.0f},
                                     {0.0f, 0.0f}, "", 22, ShopView::kDarkGreen, PageTab(model, true));
    Localize("UPGRADES", CaptionOf(upgradesTab));
    view.upgradeBtnChenge = Ref<Button>(upgradesTab);
    Button& gadgetsTab = FaceButton("tab_gadgets", w, kBottomLeft, {172.0f, 78.0f}, {204.0f, 40.0f},
                                    {0.0f, 0.0f}, "", 22, ShopView::kBrightGreen, PageTab(model, false));
    Localize("GADGETS", CaptionOf(gadgetsTab));
    view.gadgetsBtnChenge = Ref<Button>(gadgetsTab);
    Button& premiumTab =
        FaceButton("tab_premium", w, kBottomLeft, {172.0f, 78.0f}, {378.0f, 40.0f}, {0.0f, 0.0f}, "", 22,
                   ShopView::kRed, OnModel(model, &ShopModel::ShowPremiumPanel));
    Localize("PREMIUM", CaptionOf(premiumTab));

    // The rows' panel slides out when the premium panel slides in.
    SceneObject& rows = Box("shopPanel", w, kTopRight, kRowsSize, kPanelPlace, {1.0f, 1.0f});
    view.shopPanelAnim = Ref<AnimationPlayer>(Player(rows, {PanelSlide(ShopView::kPanelClip)}));
    Transform& r = Stretched("panel", rows.GetTransform()).GetTransform();
    SceneObject& upgrades = Stretched("upgradesPanel", r);
    BuildUpgrades(upgrades.GetTransform(), model, view);
    view.upgradesPanel = Ref<SceneObject>(upgrades);
    SceneObject& gadgets = Stretched("gadgetsPanel", r);
    BuildGadgets(gadgets.GetTransform(), model, view);
    gadgets.SetActive(false);
    view.gadgetsPanel = Ref<SceneObject>(gadgets);
    BuildPremium(w, model, view);
    BuildConfirm(w, model, view);
    // An overlay for a coins-and-fuel window over the garage (nothing shows it yet).
    SceneObject& overlay = Stretched("ShopCanvasTransparent", c);
    Plain(overlay, kDim, true);
    overlay.SetActive(false);
    view.ShopCanvasTransparent = Ref<SceneObject>(overlay);
    content.SetActive(false);
    BuildFront(root, view);
}

/// The loading cover: the garage's sign over a dimmed screen while the garage is placed.
void BuildGarageLoad(SceneObject& root) {
    root.AddComponent<OnGarageLoaded>();
    root.AddComponent<LocalizationObjectReferences>();
    core_scenes::MakeScreenCanvas(root, garage::kGarageSortOrder + 5);
    Transform& r = root.GetTransform();
    Plain(Stretched("blocker", r), kDim, true);
    Picture(Box("sign", r, kCentre, {160.0f, 160.0f}, {0.0f, 40.0f}), "hud/garage");
    Localize("Loading...",
             Shadowed(Box("caption", r, kCentre, {600.0f, 60.0f}, {0.0f, -80.0f}), "", 44, kWhite));
}

/// The ticket gift dialog: a question with the price, yes, no and close.
void BuildTicketWindow(SceneObject& root) {
    core_scenes::MakeScreenCanvas(root, garage::kGarageSortOrder + 10);
    Confirm_ticket_window& dialog = root.AddComponent<Confirm_ticket_window>();
    root.AddComponent<LocalizationObjectReferences>();
    Transform& r = root.GetTransform();
    Plain(Stretched("blocker", r), kDim, true);
    SceneObject& window = Box("window", r, kCentre, {640.0f, 380.0f}, {});
    window.AddComponent<Image>("ui/panel").type = ImageType::Sliced;
    Player(window, {hud_clips::PanelShow()});
    Transform& w = window.GetTransform();
    Picture(Box("ticket", w, kTop, {110.0f, 80.0f}, {0.0f, -70.0f}), "hud/ticket");
    Text& question = Words(Box("descriptionText", w, kCentre, {560.0f, 110.0f}, {0.0f, 10.0f}),
                           Texts::Get("Give this gift for * tickets?"), 32, kInk);
    question.wrap = true;
    dialog.descriptionText = Ref<Text>(question);
    // The dialog binds its buttons itself when it starts.
    Button& yes = FaceButton("btn_yes", w, kBottom, {200.0f, 80.0f}, {-120.0f, 70.0f}, kCentre, "", 34,
                             ShopView::kBrightGreen, {});
    Localize("YES", CaptionOf(yes));
    dialog.btn_yes = Ref<Button>(yes);
    Button& no = FaceButton("btn_no", w, kBottom, {200.0f, 80.0f}, {120.0f, 70.0f}, kCentre, "", 34,
                            ShopView::kOrange, {});
    Localize("NO", CaptionOf(no));
    dialog.btn_no = Ref<Button>(no);
    dialog.btn_close = Ref<Button>(
        RoundButton("btn_close", w, kTopRight, {76.0f, 76.0f}, {-20.0f, -20.0f}, "hud/close", kCream, {}));
}

}  // namespace

void RegisterGarage(SceneManager& scenes) {
    Templates& templates = Engine::Get().GetTemplates();
    templates.Register(GUI_shop::kCoverTemplate, BuildGarageLoad);
    templates.Register(GUI_shop::kGarageTemplate, BuildGarage);
    templates.Register(Confirm_ticket_window::kTemplate, BuildTicketWindow);
    RegisterShopCanvasWindow(scenes);
    garage::InstallGarageCalls();
}
