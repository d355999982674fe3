#include "services/startup/StartupScenes.hpp"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

#include "core/Texts.hpp"
#include "core/scenes/ScreenParts.hpp"
#include "core/ui/LocalizationObjectReferences.hpp"
#include "core/ui/Underline.hpp"
#include "engine/Engine.hpp"
#include "engine/SceneObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/Text.hpp"
#include "services/consent/ConsentUi.hpp"
#include "services/startup/PostProcessLoader.hpp"
#include "services/startup/PreSplash.hpp"
#include "services/startup/TextLabels.hpp"

namespace {

using core_scenes::ButtonFace;
using core_scenes::Placed;
using core_scenes::TextOn;

constexpr engine::Color kSky{0.42f, 0.70f, 0.93f, 1.0f};
constexpr engine::Color kNight{0.10f, 0.09f, 0.16f, 1.0f};
constexpr engine::Color kCream{0.98f, 0.93f, 0.80f, 1.0f};
constexpr engine::Color kInk{0.17f, 0.13f, 0.20f, 1.0f};
constexpr engine::Color kGreen{0.36f, 0.84f, 0.36f, 1.0f};
constexpr engine::Color kBlue{0.30f, 0.64f, 1.0f, 1.0f};

engine::Text& Label(const std::string& name, engine::Transform& parent, engine::Vec2 size,
                    engine::Vec2 offset, const std::string& text, int fontSize, engine::Color color) {
    return TextOn(Placed(name, parent, size, offset), text, fontSize, color);
}

/// A notice button; `caption` is a text key.
engine::Button& NoticeButton(const std::string& name, engine::Transform& parent, engine::Vec2 offset,
                             const std::string& caption, engine::Color tint) {
    engine::SceneObject& obj = Placed(name, parent, {300.0f, 76.0f}, offset);
    engine::Button& button = ButtonFace(obj, tint);
    engine::Text& label = Label("Text", obj.GetTransform(), {280.0f, 60.0f}, {}, "", 26, kInk);
    label.fontStyle = engine::FontStyle::Bold;
    LocalizationObjectReferences::Localize(caption, label);
    return button;
}

/// Code points in `text` before the byte `end`.
int CodePoints(std::string_view text, std::size_t end) {
    int n = 0;
    for (std::size_t i = 0; i < end && i < text.size(); ++i) {
        n += (static_cast<unsigned char>(text[i]) & 0xC0u) != 0x80u;
    }
    return n;
}

/// Underlines the first mention in `label` of `mention` (the caption of the button that opens that
/// document, matched whatever the case of its letters), to the end of the word it starts, so the
/// notice points at what the button opens. A text that does not mention it stays as it is.
void UnderlineMention(engine::Text& label, const std::string& mention) {
    const std::string& text = label.GetText();
    const auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
    const auto at = std::search(text.begin(), text.end(), mention.begin(), mention.end(),
                                [&](char a, char b) { return lower(a) == lower(b); });
    if (mention.empty() || at == text.end()) return;
    const auto from = static_cast<std::size_t>(at - text.begin());
    // A caption can be the start of a longer word ("Datenschutz" in "Datenschutzerklärung"): the
    // line goes on over the rest of it. Letters beyond ASCII belong to the word.
    std::size_t to = from + mention.size();
    while (to < text.size()) {
        const auto c = static_cast<unsigned char>(text[to]);
        if (c < 0x80u && !std::isalnum(c)) break;
        ++to;
    }
    Underline& line = label.Owner().AddComponent<Underline>();
    line.underlineStart = CodePoints(text, from);
    // The line runs to where the character after the word starts.
    line.underlineEnd = CodePoints(text, to);
}

/// The privacy and terms notice, hidden until due; wires its buttons into `logic`.
void BuildNotice(engine::Transform& canvas, PreSplash& logic) {
    engine::SceneObject& panel = Placed("Go", canvas, {1000.0f, 520.0f}, {});
    engine::Image& back = panel.AddComponent<engine::Image>("ui/panel");
    back.type = engine::ImageType::Sliced;
    engine::Transform& t = panel.GetTransform();
    LocalizationObjectReferences& texts = panel.AddComponent<LocalizationObjectReferences>();
    texts
        .AddLabel("Privacy and terms", Label("NoticeTitle", t, {900.0f, 70.0f}, {0.0f, 190.0f}, "", 40, kInk))
        .fontStyle = engine::FontStyle::Bold;
    engine::Text& notice = texts.AddLabel(
        "We updated our Privacy Policy and Terms of Service. Please read them to learn how we use "
        "your data. By tapping OK you accept them.",
        Label("NoticeText", t, {900.0f, 200.0f}, {0.0f, 50.0f}, "", 28, kInk));
    UnderlineMention(notice, Texts::Get("Privacy Policy"));
    logic.LearnMore =
        NoticeButton("NoticeLearnMore", t, {-320.0f, -170.0f}, TextKey("Privacy Policy"), kBlue);
    logic.LearnMoreSerises =
        NoticeButton("NoticeLearnMoreTerms", t, {0.0f, -170.0f}, TextKey("Terms"), kBlue);
    logic.ok = NoticeButton("NoticeOk", t, {320.0f, -170.0f}, TextKey("OK"), kGreen);
    logic.ok->isDefault = true;  // Return
    logic.Go = panel;
    panel.SetActive(false);
}

}  // namespace

void BuildPreSplash(bool withConsentWindows) {
    engine::SceneObject& canvas = core_scenes::ScreenCanvas("PreSplashCanvas", 0);
    engine::SceneObject& background = core_scenes::Backdrop(canvas.GetTransform(), kNight, true);
    PreSplash& logic = engine::CreateObject("PreSplash").AddComponent<PreSplash>();
    logic.background = background;
    BuildNotice(canvas.GetTransform(), logic);
    if (!withConsentWindows) return;
    BuildConsentWindows(canvas, true);
    logic.waitForAge = true;
}

namespace {

/// The splash: the game's name over the sky with the red car, the version and the copyright.
void BuildSplash() {
    const std::string version = engine::Engine::Get()
                                    .GetAssets()
                                    .Settings("Startup")
                                    .child("Startup")
                                    .child("version")
                                    .text()
                                    .as_string("1");
    engine::SceneObject& canvas = core_scenes::ScreenCanvas("SplashCanvas", 0);
    core_scenes::Backdrop(canvas.GetTransform(), kSky, true);
    engine::SceneObject& anim = engine::CreateObject("SplashAnim", &canvas.GetTransform());
    anim.AddComponent<engine::RectTransform>().Stretch();
    engine::Transform& t = anim.GetTransform();
    Label("Title", t, {1100.0f, 140.0f}, {0.0f, 170.0f}, "Brumblemaw", 110, kInk).fontStyle =
        engine::FontStyle::Bold;
    engine::Image& car =
        Placed("Car", t, {420.0f, 210.0f}, {0.0f, -60.0f}).AddComponent<engine::Image>("cars/player_body");
    car.preserveAspect = true;
    car.raycastTarget = false;
    engine::Text& versionLabel = Label("Version", t, {300.0f, 40.0f}, {480.0f, -320.0f}, "", 24, kInk);
    versionLabel.Owner().AddComponent<TextSettingsVersions>().versions = versionLabel;
    engine::Text& copyright =
        Label("Copyright", t, {600.0f, 40.0f}, {0.0f, -320.0f}, "(c) 2019 Brumblemaw team", 24, kCream);
    copyright.Owner().AddComponent<Fix2019to2023>().text = copyright;
    anim.SetActive(false);

    PostProcessLoader& loader = engine::CreateObject("PostProcessLoader").AddComponent<PostProcessLoader>();
    loader.anim = anim;
    loader.version = version;
}

}  // namespace

void RegisterStartupScenes(engine::SceneManager& scenes) {
    scenes.Register("PreSplash", [] { BuildPreSplash(true); });
    scenes.Register("Splash", BuildSplash);
}
