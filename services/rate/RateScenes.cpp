/*
 * Builds the rating window in code and leaves it hidden until it is opened. Under one dimmed root
 * sits an animated panel, and in it two faces: the star rating and the feedback page. The builders
 * create the widgets and store references in RateUsWindow to those it has to work with. Captions
 * pass through Localize as text keys, both the constants here and the ones from RateUsSettings.
 */
#include "services/rate/RateScenes.hpp"

#include <memory>
#include <string>

#include "core/Texts.hpp"
#include "core/scenes/ScreenParts.hpp"
#include "core/ui/LocalizationObjectReferences.hpp"
#include "engine/Engine.hpp"
#include "engine/SceneObject.hpp"
#include "engine/anim/AnimationPlayer.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/Text.hpp"
#include "services/rate/RateUsSettings.hpp"
#include "services/rate/RateUsWindow.hpp"

namespace {

using namespace engine;
using core_scenes::CaptionedButton;
using core_scenes::TextOn;
using core_scenes::Widget;

constexpr Color kInk{0.13f, 0.11f, 0.17f, 1.0f};
constexpr Color kDim{0.0f, 0.0f, 0.0f, 0.6f};
constexpr Color kGreen{0.36f, 0.80f, 0.36f, 1.0f};
constexpr Color kGrey{0.74f, 0.73f, 0.78f, 1.0f};
constexpr Color kBlue{0.35f, 0.66f, 1.0f, 1.0f};
constexpr Color kRed{0.95f, 0.45f, 0.40f, 1.0f};

// Above the menus and their windows, below the consent windows.
constexpr int kSortOrder = 40;
constexpr Vec2 kPanelSize{760.0f, 500.0f};
// The star row: five slots of equal width, so each fifth of the touch area is one star.
constexpr Vec2 kStarsTopLeft{130.0f, 176.0f};
constexpr Vec2 kStarsSize{500.0f, 110.0f};
constexpr float kStarSize = 92.0f;
constexpr float kShowSeconds = 0.25f;
constexpr float kHideSeconds = 0.2f;

// Text keys; the rating window's own texts come from its settings and are keys too.
constexpr const char* kFeedbackTitle = TextKey("Help us make it better");
constexpr const char* kFeedbackMessage = TextKey(
    "Something not quite right, or an idea for a new car or level? Send us a few words and we "
    "will read every one of them.");
constexpr const char* kFeedbackSend = TextKey("Send a suggestion");

SceneObject& Stretched(const std::string& name, Transform& parent) {
    SceneObject& o = CreateObject(name, &parent);
    o.AddComponent<RectTransform>().Stretch();
    return o;
}

/// A label showing the text of `key`, following the language.
Text& Label(const std::string& name, Transform& parent, Vec2 topLeft, Vec2 size, const std::string& key,
            int fontSize, FontStyle style = FontStyle::Normal) {
    return LocalizationObjectReferences::Localize(
        key, TextOn(Widget(name, parent, topLeft, size), "", fontSize, kInk, style));
}

/// A button captioned with the text of `key`, following the language.
Button& MakeButton(const std::string& name, Transform& parent, Vec2 topLeft, Vec2 size,
                   const std::string& key, Color tint, int fontSize = 32) {
    Button& button = CaptionedButton(Widget(name, parent, topLeft, size), "", fontSize, tint, kInk);
    // The button is made with an empty caption, and its label is then handed to Localize, so that
    // the text follows the key and not a fixed string.
    LocalizationObjectReferences::Localize(key, core_scenes::ButtonCaption(button));
    return button;
}

/// A zero-size point of the star row, at `at` from the row's top left.
Ref<RectTransform> Marker(const std::string& name, Transform& row, Vec2 at) {
    // Zero size makes the marker a pure position; the window can read the row's edges from it
    // without knowing the layout.
    return Ref<RectTransform>(*Widget(name, row, at, {0.0f, 0.0f}).GetComponent<RectTransform>());
}

void BuildStars(Transform& content, RateUsWindow& window) {
    SceneObject& row = Widget("RateUsStars", content, kStarsTopLeft, kStarsSize);
    Transform& t = row.GetTransform();
    const float slot = kStarsSize.x / static_cast<float>(RateUsWindow::kStarCount);
    for (int i = 0; i < RateUsWindow::kStarCount; ++i) {
        // Centres each star in its slot. With five stars a slot is 500 / 5 = 100 wide, so the side
        // margin is (100 - 92) / 2 = 4 and the star with index 2 starts at 204; the top margin is
        // (110 - 92) / 2 = 9.
        const Vec2 topLeft{slot * static_cast<float>(i) + (slot - kStarSize) / 2.0f,
                           (kStarsSize.y - kStarSize) / 2.0f};
        SceneObject& star = Widget("Star" + std::to_string(i), t, topLeft, {kStarSize, kStarSize});
        star.AddComponent<Image>("rate/star_off").preserveAspect = true;
        SceneObject& lit = Stretched("Lit", star.GetTransform());
        Image& litImage = lit.AddComponent<Image>("rate/star");
        litImage.preserveAspect = true;
        // The lit picture covers the unlit one, so it must let taps through to the star below,
        // which carries the toggle.
        litImage.raycastTarget = false;
        Toggle& toggle = star.AddComponent<Toggle>();
        toggle.graphic = Ref<Graphic>(litImage);
        // The order of this list is the order on screen: index 0 is the leftmost star.
        window.stars.emplace_back(toggle);
    }
    // The markers sit at the middles of the row's four edges, so left and right give its width,
    // top and bottom its height.
    window.leftMarker = Marker("StarsLeft", t, {0.0f, kStarsSize.y / 2.0f});
    window.rightMarker = Marker("StarsRight", t, {kStarsSize.x, kStarsSize.y / 2.0f});
    window.topMarker = Marker("StarsTop", t, {kStarsSize.x / 2.0f, 0.0f});
    window.bottomMarker = Marker("StarsBottom", t, {kStarsSize.x / 2.0f, kStarsSize.y});
}

/// The panel grows in from a little smaller and fades in; it leaves the same way.
void AddPanelClips(AnimationPlayer& player) {
    auto show = std::make_shared<AnimationClip>(RateUsWindow::kShowAnimation);
    // The empty path aims the curve at the object carrying the player, the panel itself.
    show->AddCurve("", AnimProperty::ScaleX, AnimationCurve::EaseInOut(0.0f, 0.7f, kShowSeconds, 1.0f));
    show->AddCurve("", AnimProperty::ScaleY, AnimationCurve::EaseInOut(0.0f, 0.7f, kShowSeconds, 1.0f));
    show->AddCurve("", AnimProperty::Alpha, AnimationCurve::Linear(0.0f, 0.0f, kShowSeconds, 1.0f));
    auto hide = std::make_shared<AnimationClip>(RateUsWindow::kHideAnimation);
    // Starts from the values the show clip ends on, scale 1 and alpha 1, so that hiding an open
    // panel makes no jump.
    hide->AddCurve("", AnimProperty::ScaleX, AnimationCurve::EaseInOut(0.0f, 1.0f, kHideSeconds, 0.7f));
    hide->AddCurve("", AnimProperty::ScaleY, AnimationCurve::EaseInOut(0.0f, 1.0f, kHideSeconds, 0.7f));
    hide->AddCurve("", AnimProperty::Alpha, AnimationCurve::Linear(0.0f, 1.0f, kHideSeconds, 0.0f));
    player.AddClip(show);
    player.AddClip(hide);
}

void BuildRatingContent(Transform& ratePanel, RateUsWindow& window, const RateUsSettings& texts) {
    SceneObject& content = Stretched("RateUsYes", ratePanel);
    Transform& c = content.GetTransform();
    Label("RateUsTitle", c, {30, 28}, {700, 64}, texts.title, 44, FontStyle::Bold);
    Label("RateUsMessage", c, {50, 96}, {660, 76}, texts.message, 28);
    BuildStars(c, window);
    window._buttonRate = MakeButton("RateUsRate", c, {410, 330}, {290, 96}, texts.rate, kGreen);
    window.yesObject = content;
    // A child of ratePanel and not of the content, so switching yesObject off does not take this
    // button with it.
    window._buttonClose = MakeButton("RateUsClose", ratePanel, {60, 330}, {290, 96}, texts.later, kGrey);
}

void BuildFeedbackPanel(Transform& ratePanel, RateUsWindow& window, const RateUsSettings& texts) {
    SceneObject& panel = Stretched("RateUsFeedback", ratePanel);
    Transform& p = panel.GetTransform();
    Label("RateUsFeedbackTitle", p, {30, 28}, {700, 64}, kFeedbackTitle, 44, FontStyle::Bold);
    Label("RateUsFeedbackText", p, {60, 110}, {640, 170}, kFeedbackMessage, 30);
    // The scene binds these two; the window sets the other buttons' listeners each time it opens.
    const Ref<RateUsWindow> self(window);
    // The handler holds a Ref and looks the window up at each click, so a click after the window
    // is gone does nothing.
    MakeButton("RateUsSendMail", p, {60, 330}, {320, 96}, kFeedbackSend, kBlue, 28).onClick.Bind([self] {
        if (RateUsWindow* w = self.Get()) w->OnButtonFeedbackClick();
    });
    MakeButton("RateUsNever", p, {410, 330}, {290, 96}, texts.no, kRed).onClick.Bind([self] {
        if (RateUsWindow* w = self.Get()) w->closeNo();
    });
    window.noObject = panel;
    // Covers the same area as the rating content, so it starts inactive.
    panel.SetActive(false);
}

}  // namespace

void BuildRateUs() {
    Engine& eng = Engine::Get();
    // BeginBuild needs its EndBuild below, so no path may return in between. The window component
    // is added early with empty fields, and the steps in between fill them.
    eng.BeginBuild();
    const RateUsSettings texts = RateUsSettings::Instance();
    SceneObject& top = core_scenes::ScreenCanvas(RateUsWindow::kSceneName, kSortOrder);
    top.AddComponent<LocalizationObjectReferences>();
    RateUsWindow& window = top.AddComponent<RateUsWindow>();

    SceneObject& root = Stretched("RateUsRoot", top.GetTransform());
    root.AddComponent<Image>().color = kDim;  // takes the taps meant for what lies behind
    SceneObject& panel = CreateObject("RateUsPanel", &root.GetTransform());
    panel.AddComponent<RectTransform>().SetFixed({0.5f, 0.5f}, kPanelSize);
    panel.AddComponent<Image>("ui/panel").type = ImageType::Sliced;
    // Gives the panel one alpha for itself and its children, which the clips fade.
    panel.AddComponent<CanvasGroup>();
    AnimationPlayer& player = panel.AddComponent<AnimationPlayer>();
    AddPanelClips(player);
    window._animationPanel = player;

    SceneObject& ratePanel = Stretched("RateUsRatePanel", panel.GetTransform());
    BuildRatingContent(ratePanel.GetTransform(), window, texts);
    BuildFeedbackPanel(ratePanel.GetTransform(), window, texts);

    window._root = root;
    window._rootRate = ratePanel;
    // Just the root is switched off. The window component sits on the canvas object above it,
    // which this leaves active, so it can still switch the root on.
    root.SetActive(false);
    eng.EndBuild();
}

void RegisterRateScenes(SceneManager& scenes) {
    scenes.Register(RateUsWindow::kSceneName, BuildRateUs);
}
