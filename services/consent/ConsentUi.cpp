/*
 * Builds the age gate, the consent window and the legal links in code and hands the finished
 * widgets to the controllers that run them. BuildConsentWindows sets the order: it opens a build,
 * creates the canvas and the gate, lets AgeGate, ConsentWindow and LegalLinks add their parts and
 * fill in the controllers' references, then closes the build. The page addresses come from the
 * "Consent" settings, and the captions are bound to text keys.
 */
#include "services/consent/ConsentUi.hpp"

#include <memory>
#include <string>

#include <pugixml.hpp>

#include "core/Progress.hpp"
#include "core/Texts.hpp"
#include "core/scenes/ScreenParts.hpp"
#include "core/ui/AnimScale0.hpp"
#include "core/ui/LocalizationObjectReferences.hpp"
#include "engine/Engine.hpp"
#include "engine/SceneObject.hpp"
#include "engine/anim/AnimationPlayer.hpp"
#include "engine/anim/Clip.hpp"
#include "engine/anim/Curve.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/CircularList.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/Text.hpp"
#include "services/consent/AgeController.hpp"
#include "services/consent/GDPR_Controller.hpp"
#include "services/consent/Privacy_policy_terms_of_use.hpp"

namespace {

using namespace engine;
using core_scenes::CaptionedButton;
using core_scenes::TextOn;
using core_scenes::Widget;

constexpr Color kInk{0.13f, 0.11f, 0.17f, 1.0f};
constexpr Color kGreen{0.36f, 0.80f, 0.36f, 1.0f};
constexpr Color kGrey{0.70f, 0.70f, 0.72f, 1.0f};
constexpr Color kBlue{0.35f, 0.66f, 1.0f, 1.0f};
constexpr Color kRed{0.95f, 0.45f, 0.40f, 1.0f};
constexpr float kEntryHeight = 44.0f;
// An odd number, so that one box sits exactly in the middle: 7 / 2 = 3 boxes above it and 3 below.
// The list is 7 * 44 = 308 units high.
constexpr int kListBoxes = 7;

/// A full-size child of `parent`, dimmed so nothing behind it takes taps.
SceneObject& Screen(const std::string& name, Transform& parent, Color dim) {
    SceneObject& o = CreateObject(name, &parent);
    o.AddComponent<RectTransform>().Stretch();
    o.AddComponent<Image>().color = dim;
    return o;
}

/// A label showing the text of `key` (none when empty), following the language.
Text& Label(const std::string& name, Transform& parent, Vec2 topLeft, Vec2 size, const std::string& key,
            int fontSize, FontStyle style = FontStyle::Normal) {
    Text& label = TextOn(Widget(name, parent, topLeft, size), "", fontSize, kInk, style);
    // The list entries pass an empty key: their text comes from the list's content function, so
    // they must not be bound to a translation.
    return key.empty() ? label : LocalizationObjectReferences::Localize(key, label);
}

// A framed box drawn from a sliced image, so panels of different sizes can share one picture
// without stretching its corners.
SceneObject& Panel(const std::string& name, Transform& parent, Vec2 topLeft, Vec2 size) {
    SceneObject& o = Widget(name, parent, topLeft, size);
    Image& img = o.AddComponent<Image>("ui/panel");
    img.type = ImageType::Sliced;
    return o;
}

/// A button captioned with the text of `key`, following the language.
Button& MakeButton(const std::string& name, Transform& parent, Vec2 topLeft, Vec2 size,
                   const std::string& key, Color tint, int fontSize = 34) {
    // The caption starts empty and gets its text from Localize on the next line.
    Button& button = CaptionedButton(Widget(name, parent, topLeft, size), "", fontSize, tint, kInk);
    LocalizationObjectReferences::Localize(key, core_scenes::ButtonCaption(button));
    return button;
}

// Builds the scrolling list from a fixed set of seven boxes, although it offers 100 entries; the
// list gets the entry count and a function that gives the text for an id. The mask clips whatever
// scrolls past the frame.
CircularList& AgeList(Transform& panel, Vec2 topLeft) {
    const Vec2 size{200.0f, kEntryHeight * kListBoxes};
    SceneObject& listObj = Widget("AgeList", panel, topLeft, size);
    listObj.AddComponent<Image>().color = {0.95f, 0.93f, 0.88f, 1.0f};
    listObj.AddComponent<RectMask>();
    for (int i = 0; i < kListBoxes; ++i) {
        SceneObject& box = CreateObject("Box" + std::to_string(i), &listObj.GetTransform());
        box.AddComponent<RectTransform>().sizeDelta = {size.x, kEntryHeight};
        Text& t = Label("Entry", box.GetTransform(), {0, 0}, {size.x, kEntryHeight}, "", 32, FontStyle::Bold);
        t.GetRectTransform()->Stretch();
    }
    // A band over the centred entry, above the list but not hit.
    Image& band = Widget("AgeCentre", panel, {topLeft.x, topLeft.y + kEntryHeight * (kListBoxes / 2)},
                         {size.x, kEntryHeight})
                      .AddComponent<Image>();
    // The band starts 3 * 44 = 132 units below the list's top, which is the fourth of the seven
    // boxes. Its low alpha keeps the entry readable, and without raycastTarget = false it would
    // take the drags meant for the list beneath.
    band.color = {0.35f, 0.66f, 1.0f, 0.35f};
    band.raycastTarget = false;
    CircularList& list = listObj.AddComponent<CircularList>();
    // Must equal the height of a box, or neighbouring entries would overlap or leave gaps and the
    // centred one would not fill the band.
    list.spacing = kEntryHeight;
    list.scaleFalloff = 0.08f;
    const ListBank bank;
    // The function captures its own copy of the bank, since the local one is gone when this method
    // returns while the list still asks for texts.
    list.SetContent(ListBank::GetListLength(), [bank](int id) { return bank.GetListContent(id); });
    return list;
}

/// The age panel over a backdrop; the gate shows or hides the whole of it.
SceneObject& AgeGate(Transform& root, AgeController& gate) {
    SceneObject& screen = Screen("AgeGate", root, {0.20f, 0.30f, 0.45f, 1.0f});
    SceneObject& panel = Panel("AgePanel", screen.GetTransform(), {360, 60}, {560, 600});
    Transform& p = panel.GetTransform();
    Label("AgeTitle", p, {20, 24}, {520, 56}, TextKey("How old are you?"), 42, FontStyle::Bold);
    gate.listPosition = AgeList(p, {180, 96});
    Label("AgeHint", p, {20, 414}, {520, 40}, TextKey("Scroll to your age and press OK"), 26);
    // Both OK buttons occupy the same rectangle, and the gate's FixedUpdate shows one of them at a
    // time. This one takes no presses, so "-" cannot be confirmed as an age.
    Button& inactive = MakeButton("AgeOkInactive", p, {130, 470}, {300, 90}, TextKey("OK"), kGrey);
    inactive.SetInteractable(false);
    Button& ok = MakeButton("AgeOk", p, {130, 470}, {300, 90}, TextKey("OK"), kGreen);
    ok.isDefault = true;  // Return
    // Matches the gate's starting id of 0, so the active OK does not show before the first physics
    // step.
    ok.Owner().SetActive(false);
    gate.btnOk = ok;
    gate.btnOkInactive = inactive;
    gate.obj = screen;
    return screen;
}

/// The title grows from nothing, just past its size and back, each time its window opens.
void TitlePop(SceneObject& title) {
    constexpr const char* kClip = "gdpr_title_pop";
    auto clip = std::make_shared<AnimationClip>(kClip);
    // Pairs of time in seconds and scale: 0 at the start, 1.1 at 0.2 s, 1 at 0.3 s. Both axes
    // share the curve, so the title keeps its proportions.
    const AnimationCurve grow({{0.0f, 0.0f}, {0.2f, 1.1f}, {0.3f, 1.0f}});
    clip->AddCurve("", AnimProperty::ScaleX, grow);
    clip->AddCurve("", AnimProperty::ScaleY, grow);
    AnimationPlayer& player = title.AddComponent<AnimationPlayer>();
    player.AddClip(clip);
    player.SetDefaultClip(kClip);
    title.AddComponent<AnimScale0>().anim = player;
}

/// The consent window, hidden until its controller opens it.
GDPR_Controller& ConsentWindow(SceneObject& canvas, const pugi::xml_node& settings) {
    SceneObject& window = Screen("GdprWindow", canvas.GetTransform(), {0.0f, 0.0f, 0.0f, 0.6f});
    SceneObject& panel = Panel("GdprPanel", window.GetTransform(), {190, 90}, {900, 540});
    Transform& p = panel.GetTransform();
    Text& title =
        Label("GdprTitle", p, {30, 24}, {840, 56}, TextKey("Ads that fit you"), 42, FontStyle::Bold);
    TitlePop(title.Owner());
    Text& body =
        Label("GdprText", p, {50, 96}, {800, 200},
              TextKey("May we and our advertising partners use data from this device to show you ads "
                      "that match your interests? You can change your answer later in the settings."),
              28);
    body.alignment = TextAnchor::UpperCenter;
    // The controller sits on the canvas and not on the window it hides, so hiding the window after
    // an answer does not disable the controller or drop its listeners.
    GDPR_Controller& gdpr = canvas.AddComponent<GDPR_Controller>();
    gdpr._link = MakeButton("GdprLink", p, {270, 306}, {360, 64}, TextKey("More information"), kBlue, 26);
    gdpr._yesGdprBtn = MakeButton("GdprYes", p, {90, 410}, {320, 96}, TextKey("Yes"), kGreen);
    gdpr._noGdprBtn = MakeButton("GdprNo", p, {490, 410}, {320, 96}, TextKey("No"), kRed);
    gdpr._GdprWindow = window;
    // pugixml yields an empty string when the element is absent; a tap on the link then logs a
    // warning and opens no page.
    gdpr.URL = settings.child("consentInfoUrl").text().as_string();
    // Makes the controller wait a frame in "PreSplash" and look at the stored flag before it shows
    // the window; in another scene the window opens at once.
    gdpr.NeedCheckRegion = true;
    window.SetActive(false);
    return gdpr;
}

// Hangs the links on the canvas itself, so they do not vanish with the age panel or the consent
// window. They mirror each other on the 1280-unit width: 40 units free on the left, and 940 + 300
// = 1240 leaves 40 on the right.
void LegalLinks(SceneObject& canvas, const pugi::xml_node& settings) {
    Privacy_policy_terms_of_use& links = canvas.AddComponent<Privacy_policy_terms_of_use>();
    links.PRIVACY_POLICY = MakeButton("PrivacyPolicy", canvas.GetTransform(), {40, 640}, {300, 60},
                                      TextKey("Privacy policy"), kBlue, 26);
    links.TERMS_OF_USE = MakeButton("TermsOfUse", canvas.GetTransform(), {940, 640}, {300, 60},
                                    TextKey("Terms of use"), kBlue, 26);
    links.PP = settings.child("privacyPolicyUrl").text().as_string();
    links.TOU = settings.child("termsOfUseUrl").text().as_string();
}

}  // namespace

void BuildConsentWindows(SceneObject& parent, bool sceneLoadsSplash) {
    Engine& eng = Engine::Get();
    // The components wake together once everything is wired, whoever calls this.
    eng.BeginBuild();
    const pugi::xml_node settings = eng.GetAssets().Settings("Consent").child("ConsentSettings");
    SceneObject& canvasObj = CreateObject("ConsentCanvas", &parent.GetTransform());
    canvasObj.AddComponent<LocalizationObjectReferences>();
    Canvas& canvas = canvasObj.AddComponent<Canvas>();
    // The positions in the helpers above are in these units: the consent panel is centred because
    // 190 + 900 + 190 = 1280 and 90 + 540 + 90 = 720.
    canvas.referenceResolution = {1280.0f, 720.0f};
    canvas.matchWidthOrHeight = 0.5f;
    canvas.SetSortOrder(50);
    AgeController& gate = canvasObj.AddComponent<AgeController>();
    // Has to be set before EndBuild, because the gate's OnEnable reads it to decide whether to
    // load "Splash" itself.
    gate.sceneLoadsSplash = sceneLoadsSplash;
    AgeGate(canvasObj.GetTransform(), gate);
    GDPR_Controller& gdpr = ConsentWindow(canvasObj, settings);
    // Switched off before the components wake, so the consent window does not open alongside the
    // age panel; the gate enables it when the active scene is not "PreSplash".
    gdpr.SetEnabled(false);
    gate.gdprController = gdpr;
    LegalLinks(canvasObj, settings);
    eng.EndBuild();
}

// Despite its name, showAge is set when an age is confirmed, so true means that the question need
// not be asked again.
bool AgeAnswered() {
    return Progress::settings().showAge;
}
