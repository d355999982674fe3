/*
 * Builds the coins-and-fuel window as a tree of objects under one canvas and hands the view
 * references to the parts that change later: texts, buttons, cogs, gauge and panels. The view is
 * added to the root first, because the part builders write into it and the gauge also reads the
 * needle's starting rotation from it. Prices and amounts are placeholders or empty here, and the
 * main panel is left inactive. Opening goes another way: the door at the end passes the request to
 * the GUI_shop instance.
 */
#include "garage/ShopCanvasWindowScene.hpp"

#include <array>
#include <string>

#include "core/scenes/ScreenParts.hpp"
#include "core/ui/ButtonPressTween.hpp"
#include "core/ui/LocalizationObjectReferences.hpp"
#include "engine/Engine.hpp"
#include "engine/Scene.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Templates.hpp"
#include "engine/anim/Tween.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/Text.hpp"
#include "garage/GUI_shop.hpp"
#include "garage/ShopWindowView.hpp"
#include "garage/SubscribeController.hpp"
#include "race/hud/HudClips.hpp"
#include "race/hud/HudWidgets.hpp"

namespace {

using namespace engine;
using namespace hud_widgets;

/// Over the garage (60) and every window of the race and the menus, under the loading screen.
constexpr int kSortOrder = 70;
constexpr Vec2 kWindowSize{1120.0f, 640.0f};
// Fuel cards stand 264 apart (-396, -132, 132, 396), so a width of 236 leaves gaps of 28. The
// outer edges reach 396 + 118 = 514, inside the content's half width of 540. Widening the cards or
// the window means checking these sums again.
constexpr Vec2 kCardSize{236.0f, 380.0f};
constexpr Color kTabCoins{0.93f, 0.36f, 0.45f, 1.0f};
constexpr Color kTabFuel{1.0f, 0.62f, 0.26f, 1.0f};
constexpr Color kBar{0.23f, 0.18f, 0.27f, 1.0f};
constexpr Color kBrass{0.95f, 0.78f, 0.35f, 1.0f};
constexpr Color kSteel{0.70f, 0.74f, 0.82f, 1.0f};
/// The fuel offers' places across the panel, packs 1 to 4.
constexpr std::array<float, ShopWindowView::kFuelOffers> kFuelX = {-396.0f, -132.0f, 132.0f, 396.0f};

/// A tinted button face with a bold caption "Text".
Button& Face(const std::string& name, Transform& parent, Vec2 anchor, Vec2 size, Vec2 pos, Color tint,
             int fontSize = 32) {
    SceneObject& o = Box(name, parent, anchor, size, pos);
    // The caption starts empty: callers either localise it or give it to the view to fill.
    return core_scenes::CaptionedButton(o, "", fontSize, tint, kWhite);
}

/// A face with a picture at its left and the caption moved right of it.
Button& IconFace(const std::string& name, Transform& parent, Vec2 pos, Color tint, const std::string& icon) {
    Button& b = Face(name, parent, kBottom, {216.0f, 76.0f}, pos, tint, 28);
    Transform& t = b.Owner().GetTransform();
    Picture(Box("icon", t, kLeftEdge, {46.0f, 46.0f}, {32.0f, 2.0f}), icon);
    // The 46-wide icon centred 32 from the left edge ends at 55, so the caption's area starts at
    // 56. Stretching it, rather than fixing its size, lets it follow a caller that resizes the
    // button.
    if (auto* caption = t.Find("Text"))
        caption->Object().GetComponent<RectTransform>()->Stretch(56.0f, 6.0f, 8.0f, 6.0f);
    return b;
}

/// A decorative cog that turns while its tween is on.
Ref<TweenRotation> Cog(Transform& parent, Vec2 anchor, Vec2 pos, float size, Color tint, bool clockwise) {
    SceneObject& o = Box("cog", parent, anchor, {size, size}, pos);
    Picture(o, "hud/cog", tint);
    TweenRotation& turn = o.AddComponent<TweenRotation>();
    turn.from = 0.0f;
    // A full turn ends at the angle it began with, so the loop repeats without a jump.
    turn.to = clockwise ? -360.0f : 360.0f;
    // Dividing by 90 gives 150 / 90 = 1.67 s for the big cog and 86 / 90 = 0.96 s for the small
    // one. Time grows in step with size, so both rims move at the same speed.
    turn.duration = size / 90.0f;  // a bigger wheel turns slower, as meshed wheels do
    turn.style = TweenStyle::Loop;
    turn.SetEnabled(false);
    return Ref<TweenRotation>(turn);
}

/// Two pairs of cogs in the panel's lower corners.
std::vector<Ref<TweenRotation>> Cogs(Transform& panel) {
    // Neighbours turn in opposite directions, and the right pair mirrors the left. The centres of
    // a pair are about 102 apart while their radii add up to 75 + 43 = 118, so the rims overlap as
    // meshed teeth would. Moving or resizing one cog means adjusting its partner.
    return {Cog(panel, kBottomLeft, {40.0f, 50.0f}, 150.0f, kBrass, true),
            Cog(panel, kBottomLeft, {138.0f, 22.0f}, 86.0f, kSteel, false),
            Cog(panel, kBottomRight, {-40.0f, 50.0f}, 150.0f, kBrass, false),
            Cog(panel, kBottomRight, {-138.0f, 22.0f}, 86.0f, kSteel, true)};
}

// The frame of one offer, shared by both panels. Slicing keeps its corners undistorted at 236 by
// 380 as well as at 420 by 420, and the frame takes no touches, leaving those to the button placed
// on it.
SceneObject& Card(const std::string& name, Transform& parent, Vec2 pos, Vec2 size) {
    SceneObject& card = Box(name, parent, kCentre, size, pos);
    Image& frame = card.AddComponent<Image>("shopwindow/card");
    frame.type = ImageType::Sliced;
    frame.raycastTarget = false;
    return card;
}

/// The top bar: the tabs, the rubies and the fuel, the close button.
void TopBar(Transform& w, ShopWindowView& view) {
    Button& coinsTab = Face("tab_coins", w, kTopLeft, {230.0f, 72.0f}, {150.0f, -50.0f}, kTabCoins);
    Localize("RUBIES", CaptionOf(coinsTab));
    view._showGetCoinsBtn = Ref<Button>(coinsTab);
    Button& fuelTab = Face("tab_fuel", w, kTopLeft, {230.0f, 72.0f}, {395.0f, -50.0f}, kTabFuel);
    Localize("FUEL", CaptionOf(fuelTab));
    view._showGetFuelBtn = Ref<Button>(fuelTab);

    // Across the 1120-wide window the tabs end at 510, this plate runs from 550 to 990 and the
    // close button from 1028 to 1112. The plate is anchored to the right and the tabs to the left,
    // so a narrower window closes the gap of 40 first.
    SceneObject& bar = Box("holdings", w, kTopRight, {440.0f, 64.0f}, {-350.0f, -50.0f});
    Image& plate = bar.AddComponent<Image>("gallery/pill");
    plate.type = ImageType::Sliced;
    plate.color = kBar;
    plate.raycastTarget = false;
    Transform& b = bar.GetTransform();
    Picture(Box("ruby", b, kLeftEdge, {50.0f, 50.0f}, {34.0f, 0.0f}), "items/ruby");
    // A pivot on the left edge with left-aligned text keeps the first digit in place beside its
    // icon as the number grows. The fuel count below does the same.
    view._coinsText =
        Ref<Text>(Shadowed(Box("coins", b, kLeftEdge, {170.0f, 50.0f}, {64.0f, 0.0f}, {0.0f, 0.5f}), "0", 36,
                           kWhite, TextAnchor::MiddleLeft));
    Picture(Box("fuelIcon", b, kLeftEdge, {50.0f, 50.0f}, {262.0f, 0.0f}), "hud/fuel");
    view._fuelText =
        Ref<Text>(Shadowed(Box("fuelCount", b, kLeftEdge, {140.0f, 50.0f}, {294.0f, 0.0f}, {0.0f, 0.5f}), "0",
                           36, kWhite, TextAnchor::MiddleLeft));
    // The infinity sign lies over the fuel count's area, so showing one calls for hiding or
    // emptying the other.
    SceneObject& infinite = Box("fuelInfinity", b, kLeftEdge, {76.0f, 42.0f}, {340.0f, 0.0f});
    Picture(infinite, "hud/infinity");
    infinite.SetActive(false);
    view._fuelInfinityIcon = Ref<SceneObject>(infinite);

    SceneObject& close = Box("shopwindow_close", w, kTopRight, {84.0f, 84.0f}, {-50.0f, -50.0f});
    // The picture must catch touches here, since it is the graphic the button added below is
    // pressed through.
    Picture(close, "hud/round_button", kCream).raycastTarget = true;
    Picture(Box("icon", close.GetTransform(), kCentre, {52.0f, 52.0f}, {}), "hud/close");
    close.AddComponent<ButtonPressTween>();
    view._closeBtn = Ref<Button>(close.AddComponent<Button>());
}

/// The coins panel: the free rubies of a video.
void CoinsPanel(Transform& content, ShopWindowView& view) {
    // Both content panels fill the same area and neither is hidden here, so it is up to the view
    // to show one at a time.
    SceneObject& panel = Stretched("getCoinsContent", content);
    Transform& p = panel.GetTransform();
    view._currencyWheelsList = Cogs(p);
    SceneObject& card = Card("coins_1", p, {0.0f, 10.0f}, {420.0f, 420.0f});
    Transform& c = card.GetTransform();
    Localize("FREE RUBIES", Words(Box("title", c, kTop, {380.0f, 44.0f}, {0.0f, -40.0f}), "", 32, kInk));
    Picture(Box("pile", c, kCentre, {240.0f, 180.0f}, {0.0f, 46.0f}), "shopwindow/rubies_pile");
    view._coinsValues.emplace_back(
        Shadowed(Box("amount", c, kCentre, {300.0f, 60.0f}, {0.0f, -70.0f}), "+100", 52, kGold));
    Button& free = IconFace("1", c, {0.0f, 58.0f}, kGreen, "hud/video");
    // IconFace makes a 216 by 76 button; this enlarges it to 260 by 80 at the same place.
    free.Owner().GetComponent<RectTransform>()->SetFixed(kBottom, {260.0f, 80.0f}, {0.0f, 58.0f});
    view._buyCoinsBtns.emplace_back(free);
    view.coinFree = Ref<Text>(CaptionOf(free));
    Localize("Watch a video for free rubies!",
             Words(Box("hint", p, kBottom, {700.0f, 40.0f}, {0.0f, 20.0f}), "", 26, kInk));
    view._getCoinsContent = Ref<SceneObject>(panel);
}

/// The gauge in the first fuel offer's place while the tank fills: dial, fill, needle and glow,
/// with the refill clock under it.
void Gauge(Transform& card, ShopWindowView& view) {
    SceneObject& gauge = Box("fuelIndicatorIcon", card, kCentre, {220.0f, 220.0f}, {0.0f, 40.0f});
    Transform& g = gauge.GetTransform();
    SceneObject& glow = Box("glow", g, kCentre, {230.0f, 230.0f}, {0.0f, -20.0f});
    Image& halo = Picture(glow, "shopwindow/glow");
    // The glow starts fully transparent instead of inactive, so raising its alpha is enough to
    // show it.
    halo.color.a = 0.0f;
    view._fuelGlow = Ref<Image>(halo);
    Picture(Box("dial", g, kCentre, {200.0f, 108.0f}, {0.0f, 4.0f}), "shopwindow/gauge_dial");
    SceneObject& fill = Box("fill", g, kCentre, {200.0f, 108.0f}, {0.0f, 4.0f});
    Image& ring = Picture(fill, "shopwindow/gauge_fill", {0.36f, 0.80f, 0.36f, 0.85f});
    ring.preserveAspect = false;
    // The fill covers half a turn: an amount of 0.5 sweeps 90 degrees and 1 the whole arc. It
    // starts at 0, an empty gauge.
    ring.type = ImageType::Filled;
    ring.fillMethod = FillMethod::Radial180;
    ring.fillOrigin = kOrigin180Left;
    ring.fillClockwise = true;
    ring.fillAmount = 0.0f;
    view._fuelIndicator = Ref<Image>(ring);
    // The needle turns about its hub on the dial's centre.
    SceneObject& needle = Box("needle", g, kCentre, {20.0f, 92.0f}, {0.0f, -46.0f}, {0.5f, 0.08f});
    // The pivot at 0.08 of the needle's height of 92 is about 7 units above its lower end. It sits
    // at -46, just over the dial box's lower edge at 4 - 54 = -50, so changing the dial's height
    // or place means moving the needle too.
    Picture(needle, "shopwindow/needle").preserveAspect = false;
    needle.GetTransform().SetLocalRotation(view._fuelArrowPos);
    view._fuelArraow = Ref<SceneObject>(needle);
    view._fuelIndicatorIcon = Ref<SceneObject>(gauge);

    // The clock has the same anchor and position as the pack's buy button, so only one of the two
    // should show at a time.
    SceneObject& timer = Box("fuelTimer", card, kBottom, {190.0f, 62.0f}, {0.0f, 58.0f});
    Image& plate = timer.AddComponent<Image>("shopwindow/timer_plate");
    plate.raycastTarget = false;
    Button& clock = timer.AddComponent<Button>();
    clock.colorTransition = false;
    SceneObject& caption = Stretched("Text", timer.GetTransform());
    Words(caption, "00:00", 32, kGold);
    view._fuelTimerBtn = Ref<Button>(clock);
    // Clock and gauge start hidden, leaving the card with its can, amount and buy button like the
    // other packs.
    timer.SetActive(false);
    gauge.SetActive(false);
}

/// The fuel panel: packs 1, 3 and 4 for rubies, pack 2 for a video, and the refill gauge.
void FuelPanel(Transform& content, ShopWindowView& view) {
    SceneObject& panel = Stretched("getFuelContent", content);
    Transform& p = panel.GetTransform();
    view._fuelWheelsList = Cogs(p);
    for (std::size_t i = 0; i < ShopWindowView::kFuelOffers; ++i) {
        const std::string n = std::to_string(i + 1);
        SceneObject& card = Card("fuel_" + n, p, {kFuelX[i], 14.0f}, kCardSize);
        Transform& c = card.GetTransform();
        SceneObject& can = Box("pack", c, kCentre, {150.0f, 140.0f}, {0.0f, 70.0f});
        Picture(can, "shopwindow/fuel_pack_" + n);
        if (i == 0) view._fuelJerrycanIcon = Ref<SceneObject>(can);
        // Pack 1's amount goes with its can: the gauge takes both places while the tank fills.
        Transform& amountParent = i == 0 ? can.GetTransform() : c;
        // The can sits at 70, so -96 inside it comes to -26 on the card, the same height as the
        // other packs' amounts. Moving the can requires changing this offset as well.
        const Vec2 amountAt = i == 0 ? Vec2{0.0f, -96.0f} : Vec2{0.0f, -26.0f};
        view._fuelValues.emplace_back(
            Shadowed(Box("amount", amountParent, kCentre, {200.0f, 54.0f}, amountAt), "+0", 44, kGold));
        const bool free = i == 1;
        Button& buy = IconFace(n, c, {0.0f, 58.0f}, free ? kGreen : kBlue, free ? "hud/video" : "items/ruby");
        // Amounts, buttons and prices are each appended once per pass, so index i in all three
        // lists means pack i + 1. Skipping one for some pack would shift the later entries.
        view._buyFuelBtns.emplace_back(buy);
        view._fuelPrices.emplace_back(CaptionOf(buy));
        if (i == 0) Gauge(c, view);
    }
    SceneObject& unlimited = Box("unlimFuel", p, kBottom, {700.0f, 44.0f}, {0.0f, 20.0f});
    Localize("Your fuel is unlimited!", Words(unlimited, "", 28, kInk));
    unlimited.SetActive(false);
    view._unlimFuelText = Ref<Text>(*unlimited.GetComponent<Text>());
    view._getFuelContent = Ref<SceneObject>(panel);
}

/// The video window: nothing in the game shows it; its button closes it.
void VideoWindow(Transform& w, ShopWindowView& view) {
    SceneObject& video = Box("videoWindow", w, kCentre, {520.0f, 300.0f}, {});
    video.AddComponent<Image>("ui/panel").type = ImageType::Sliced;
    Picture(Box("video", video.GetTransform(), kCentre, {120.0f, 120.0f}, {0.0f, 40.0f}), "hud/video");
    Button& ok = Face("closeVideo", video.GetTransform(), kBottom, {200.0f, 76.0f}, {0.0f, 60.0f}, kGreen);
    Localize("OK", CaptionOf(ok));
    view._closeVideoWindowBtn = Ref<Button>(ok);
    video.SetActive(false);
    view._videoWindow = Ref<SceneObject>(video);
}

}  // namespace

void BuildShopCanvasWindow() {
    SceneObject& root = core_scenes::ScreenCanvas(ShopWindowView::kObjectName, kSortOrder);
    // Sized by the screen's height, like the garage: a wider phone gets more room at the sides.
    root.GetComponent<Canvas>()->matchWidthOrHeight = 1.0f;
    root.AddComponent<LocalizationObjectReferences>();
    ShopWindowView& view = root.AddComponent<ShopWindowView>();
    Transform& r = root.GetTransform();

    SceneObject& main = Stretched("mainPanel", r);
    // The dim sheet is a child of the main panel, so it comes and goes with the window. The
    // opening clip plays on the window alone and leaves the sheet still.
    Plain(Stretched("blocker", main.GetTransform()), kDim, true);
    SceneObject& window = Box("window", main.GetTransform(), kCentre, kWindowSize, {});
    window.AddComponent<Image>("ui/panel").type = ImageType::Sliced;
    Player(window, {hud_clips::PanelShow()});
    Transform& w = window.GetTransform();
    TopBar(w, view);
    // The content is 520 high and centred 280 above the bottom, so it spans 20 to 540 of the
    // window's 640. The remaining 100 belong to the top bar, whose tallest part, the close button,
    // takes 84.
    SceneObject& content = Box("content", w, kBottom, {kWindowSize.x - 40.0f, 520.0f}, {0.0f, 280.0f});
    CoinsPanel(content.GetTransform(), view);
    FuelPanel(content.GetTransform(), view);
    VideoWindow(w, view);
    // Only the main panel is switched off. The root that carries the view stays active, so the
    // view does not go inactive with the panel it shows and hides.
    main.SetActive(false);
    view._mainPanel = Ref<SceneObject>(main);
}

void RegisterShopCanvasWindow(SceneManager& scenes) {
    scenes.Register(ShopWindowView::kScene, BuildShopCanvasWindow);
    Engine::Get().GetTemplates().Register(SubscribeController::kTemplate, BuildSubscribePanel);
}

namespace garage {

// No state is kept here: the callback, which may be empty, is moved on to the model.
void ShowCoinsAndFuelWindow(bool isCoins, std::function<void()> onClose) {
    GUI_shop::instance().ShowBuyCanvasWindow(isCoins, std::move(onClose));
}

}  // namespace garage
