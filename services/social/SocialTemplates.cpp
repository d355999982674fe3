/*
 * Builds two object trees in code and registers their builders by name, so a host can ask for
 * either one. Each builder creates the child objects first or alongside the logic component, then
 * stores references to them in that component's fields; the component finds its buttons, pictures
 * and animation through those fields alone. The small helpers above the builders fix the shared
 * look, such as which pictures ignore taps. The gift window also gets its show and hide clips
 * here, and these address its children by object name.
 */
#include "services/social/SocialTemplates.hpp"

#include <memory>
#include <string>

#include "core/Texts.hpp"
#include "core/scenes/ScreenParts.hpp"
#include "core/ui/LocalizationObjectReferences.hpp"
#include "engine/Engine.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Templates.hpp"
#include "engine/anim/AnimationPlayer.hpp"
#include "engine/anim/Clip.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/Text.hpp"
#include "services/social/FB_connect_Bonus.hpp"
#include "services/social/MapFriendContainer.hpp"

namespace {

using namespace engine;
using core_scenes::ButtonFace;
using core_scenes::Placed;
using core_scenes::TextOn;

constexpr const char* kWindowTemplate = "GUI/FB_connect_Bonus";
constexpr const char* kFriendsBoxTemplate = "GUI/MapFriendContainer";
/// Above the menus' own canvases, below the consent window and the debug tools.
constexpr int kWindowSortOrder = 40;
constexpr float kDimAlpha = 0.6f;
constexpr float kShowSeconds = 0.3f;
constexpr float kHideSeconds = 0.25f;

constexpr Color kInk{0.13f, 0.11f, 0.17f, 1.0f};
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kSocialBlue{0.26f, 0.45f, 0.86f, 1.0f};
constexpr Color kRed{0.95f, 0.45f, 0.40f, 1.0f};
constexpr Color kGold{0.98f, 0.78f, 0.25f, 1.0f};
constexpr Color kFuelGreen{0.40f, 0.80f, 0.35f, 1.0f};
constexpr Color kPlaceGrey{0.72f, 0.72f, 0.76f, 1.0f};

Text& Label(const std::string& name, Transform& parent, Vec2 size, Vec2 offset, const std::string& text,
            int fontSize, Color color, FontStyle style = FontStyle::Normal) {
    return TextOn(Placed(name, parent, size, offset), text, fontSize, color, style);
}

// Ignores taps, so a picture laid over something else does not block it. The aspect is preserved,
// so the size is a box to fit in, not the exact drawn size.
Image& Picture(const std::string& name, Transform& parent, Vec2 size, Vec2 offset, const std::string& sprite,
               Color tint) {
    Image& img = Placed(name, parent, size, offset).AddComponent<Image>(sprite);
    img.color = tint;
    img.preserveAspect = true;
    img.raycastTarget = false;
    return img;
}

/// A button with a caption: a text key when `localized`, else shown as it is (a mark).
Button& WindowButton(const std::string& name, Transform& parent, Vec2 size, Vec2 offset,
                     const std::string& caption, Color tint, int fontSize, bool localized) {
    SceneObject& o = Placed(name, parent, size, offset);
    Button& button = ButtonFace(o, tint);
    // The caption box is 16 units smaller than the button each way: a 340 by 92 button leaves 324
    // by 76 for the text.
    Text& label = Label("Text", o.GetTransform(), size - Vec2{16.0f, 16.0f}, {0.0f, 3.0f}, caption, fontSize,
                        kWhite, FontStyle::Bold);
    // Registering the label under its key lets the window's localization fill it; a mark such as
    // "X" stays as passed.
    if (localized) LocalizationObjectReferences::Localize(caption, label);
    return button;
}

/// One gift: a coloured token with its amount under it.
void Gift(Transform& panel, float x, const std::string& sprite, Color tint, const std::string& token,
          const std::string& amount) {
    Picture("GiftIcon", panel, {84.0f, 84.0f}, {x, 10.0f}, sprite, tint);
    // A sprite that speaks for itself, like the ruby, passes an empty token and gets no letter
    // over it.
    if (!token.empty())
        Label("GiftToken", panel, {84.0f, 84.0f}, {x, 12.0f}, token, 30, kInk, FontStyle::Bold);
    // As wide as the gifts stand apart, so "+25 fuel" fits in every language.
    Label("GiftAmount", panel, {216.0f, 44.0f}, {x, -60.0f}, amount, 32, kInk, FontStyle::Bold);
}

// Makes one clip that moves the panel's scale and alpha between two levels, with the dim layer
// following. Showing runs 0 to 1 and hiding 1 to 0, so one function serves both. The names "Panel"
// and "Dim" must match the objects BuildWindow creates, or the curves have nothing to move.
std::shared_ptr<AnimationClip> PanelClip(const char* name, float seconds, float from, float to) {
    auto clip = std::make_shared<AnimationClip>(name);
    clip->AddCurve("Panel", AnimProperty::ScaleX, AnimationCurve::EaseInOut(0.0f, from, seconds, to));
    clip->AddCurve("Panel", AnimProperty::ScaleY, AnimationCurve::EaseInOut(0.0f, from, seconds, to));
    clip->AddCurve("Panel", AnimProperty::Alpha, AnimationCurve::Linear(0.0f, from, seconds, to));
    // The dim layer's range is scaled to its own full strength: showing goes from 0 to 0.6,
    // passing 0.3 halfway at 0.15 s.
    clip->AddCurve("Dim", AnimProperty::Alpha,
                   AnimationCurve::Linear(0.0f, from * kDimAlpha, seconds, to * kDimAlpha));
    return clip;
}

void BuildWindow(SceneObject& root) {
    core_scenes::MakeScreenCanvas(root, kWindowSortOrder);
    root.AddComponent<LocalizationObjectReferences>();
    Transform& t = root.GetTransform();
    // The dim layer takes every tap that misses the panel, so nothing behind the window reacts.
    SceneObject& dim = CreateObject("Dim", &t);
    dim.AddComponent<RectTransform>().Stretch();
    dim.AddComponent<Image>().color = {0.0f, 0.0f, 0.0f, kDimAlpha};

    // Created after the dim layer so that it lies above it and its buttons get their taps first.
    SceneObject& panel = Placed("Panel", t, {780.0f, 480.0f}, {});
    Image& back = panel.AddComponent<Image>("ui/panel");
    back.type = ImageType::Sliced;
    // Gives the panel a single alpha for the clips to fade, so its texts and buttons go with it.
    panel.AddComponent<CanvasGroup>();
    Transform& p = panel.GetTransform();
    LocalizationObjectReferences::Localize(
        "Play with friends!",
        Label("Title", p, {680.0f, 60.0f}, {0.0f, 180.0f}, "", 44, kInk, FontStyle::Bold));
    Text& body = LocalizationObjectReferences::Localize(
        "Connect to see how far your friends got on the map, and take a one-time gift:",
        Label("Body", p, {680.0f, 80.0f}, {0.0f, 112.0f}, "", 26, kInk));
    body.alignment = TextAnchor::MiddleCenter;
    // The gifts stand 220 units apart and each amount label is 216 wide, which leaves 4 units
    // between neighbours. The amounts come from the bonus class's own constants, so a change there
    // shows here too.
    Gift(p, -220.0f, "items/ruby", kWhite, "", "+" + std::to_string(FB_connect_Bonus::kRubies));
    Gift(p, 0.0f, "ui/knob", kGold, "T",
         Texts::Fill("+* tickets", std::to_string(FB_connect_Bonus::kTickets)));
    Gift(p, 220.0f, "ui/knob", kFuelGreen, "F",
         Texts::Fill("+* fuel", std::to_string(FB_connect_Bonus::kFuel)));

    FB_connect_Bonus& window = root.AddComponent<FB_connect_Bonus>();
    window.FB_connect = WindowButton("FB_connect", p, {340.0f, 92.0f}, {0.0f, -170.0f}, TextKey("Connect"),
                                     kSocialBlue, 36, true);
    // Centred 30 units inside the panel's top right corner; at 76 units across, it reaches 8 units
    // past both edges.
    window.Close = WindowButton("Close", p, {76.0f, 76.0f}, {360.0f, 210.0f}, "X", kRed, 34, false);
    AnimationPlayer& player = root.AddComponent<AnimationPlayer>();
    // The window still opens and closes when the game's time scale is zero.
    player.unscaledTime = true;
    // The clip names come from FB_connect_Bonus, so that the class and this player agree on what
    // to play.
    player.AddClip(PanelClip(FB_connect_Bonus::kShowClip, kShowSeconds, 0.0f, 1.0f));
    player.AddClip(PanelClip(FB_connect_Bonus::kHideClip, kHideSeconds, 1.0f, 0.0f));
    window.anim = player;
    window.GO = root;
}

/// A round place for a face.
SceneObject& Place(const std::string& name, Transform& parent, Vec2 offset, Color tint,
                   const std::string& mark) {
    SceneObject& o = Placed(name, parent, {56.0f, 56.0f}, offset);
    Image& img = o.AddComponent<Image>("ui/knob");
    img.color = tint;
    img.raycastTarget = false;
    Label("Mark", o.GetTransform(), {56.0f, 56.0f}, {}, mark, 30, kWhite, FontStyle::Bold);
    return o;
}

// Lays the widgets out in a row inside 180 units: the player's place spans -88 to -32, the
// friend's picture -28 to 28 and the icon 40 to 84. Boxes1 to Boxes3 stay unset here, and until
// the cell wires them the box counts them as hidden and drops the icon.
void BuildFriendsBox(SceneObject& root) {
    RectTransform& rt = root.AddComponent<RectTransform>();
    // Under the cell, centred.
    rt.Set({0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 1.0f}, {180.0f, 64.0f}, {});
    Transform& t = root.GetTransform();
    MapFriendContainer& box = root.AddComponent<MapFriendContainer>();
    box.playerPlaceUnlogged = Place("playerPlaceUnlogged", t, {-60.0f, 0.0f}, kPlaceGrey, "?");
    SceneObject& logged = Place("playerPlaceLogged", t, {-60.0f, 0.0f}, kSocialBlue, "");
    // Both places share one spot, so just one may be active; the box starts as not logged in.
    logged.SetActive(false);
    box.playerPlaceLogged = logged;
    FriendAvatar& avatar =
        Placed("friendAvatar", t, {56.0f, 56.0f}, {0.0f, 0.0f}).AddComponent<FriendAvatar>();
    // With its texture still empty the avatar draws nothing, so the middle stays blank until the
    // picture routine supplies an entry.
    avatar.color = kWhite;
    avatar.raycastTarget = false;
    box.friendAvatar = avatar;
    SceneObject& icon = Placed("IcoFB", t, {44.0f, 44.0f}, {62.0f, 10.0f});
    Image& iconImage = icon.AddComponent<Image>("ui/button");
    iconImage.type = ImageType::Sliced;
    iconImage.color = kSocialBlue;
    iconImage.raycastTarget = false;
    Label("Mark", icon.GetTransform(), {40.0f, 40.0f}, {0.0f, 2.0f}, "+", 30, kWhite, FontStyle::Bold);
    // The dereference relies on Placed having given the icon a RectTransform.
    box.IcoFB = *icon.GetComponent<RectTransform>();
}

}  // namespace

void RegisterSocialTemplates(Templates& templates) {
    templates.Register(kWindowTemplate, BuildWindow);
    templates.Register(kFriendsBoxTemplate, BuildFriendsBox);
}

void RegisterSocialScenes(SceneManager& /*scenes*/) {
    RegisterSocialTemplates(Engine::Get().GetTemplates());
}
