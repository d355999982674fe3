// The main menu's scene: the title screen (the road with the red car and a hungry monster behind
// it, the title, Play, the garage, achievements, leaderboard, the social sign-in, more games and
// the settings button), the settings window with its three contents, and Play's transition.

#include <string>
#include <vector>

#include "core/Texts.hpp"
#include "core/scenes/ScreenParts.hpp"
#include "core/ui/ButtonAnimatorController.hpp"
#include "core/ui/ButtonPressTween.hpp"
#include "core/ui/ButtonPush.hpp"
#include "core/ui/LocalizationObjectReferences.hpp"
#include "engine/Engine.hpp"
#include "engine/Scene.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Templates.hpp"
#include "engine/anim/AnimationPlayer.hpp"
#include "engine/anim/Clip.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/Text.hpp"
#include "meta/LocalizationManager.hpp"
#include "meta/menu/MenuArt.hpp"
#include "meta/menu/MenuLogic.hpp"
#include "meta/menu/MenuScenes.hpp"
#include "race/hud/HudWidgets.hpp"
#include "race/hud/RaceShopHooks.hpp"
#include "services/debug/DebugEntry.hpp"

namespace {

/// The garage's social follow panel with its show button (SubscribeController).
constexpr const char* kSubscribeTemplate = "GUI/Subscribe";

using namespace engine;
using namespace hud_widgets;

constexpr Color kRed{0.90f, 0.23f, 0.18f, 1.0f};
constexpr Color kPurple{0.62f, 0.45f, 0.86f, 1.0f};
constexpr Color kGrey{0.55f, 0.52f, 0.60f, 1.0f};
constexpr Color kNotice{0.20f, 0.55f, 0.25f, 1.0f};

/// The credits, a line a key; a blank key is a gap.
constexpr const char* kCredits[] = {
    TextKey("CREDITS_GAME"),   TextKey("CREDITS_TEAM"),    "",
    TextKey("CREDITS_ART"),    TextKey("CREDITS_TOOLS"),   "",
    TextKey("CREDITS_SOUND"),  TextKey("CREDITS_SYNTH"),   "",
    TextKey("CREDITS_THANKS"), TextKey("CREDITS_PLAYERS"),
};

std::shared_ptr<const AnimationClip> WindowShow() {
    static const auto clip = [] {
        AnimationClip c("settings_show");
        const AnimationCurve pop({{0.0f, 0.6f}, {0.18f, 1.06f}, {0.26f, 1.0f}});
        c.AddCurve("", AnimProperty::ScaleX, pop);
        c.AddCurve("", AnimProperty::ScaleY, pop);
        c.AddCurve("", AnimProperty::Alpha, AnimationCurve::Linear(0.0f, 0.0f, 0.15f, 1.0f));
        return std::make_shared<const AnimationClip>(std::move(c));
    }();
    return clip;
}

/// Play's transition: the road darkens before the next screen loads.
std::shared_ptr<const AnimationClip> PlayCurtain() {
    AnimationClip c("play_curtain", WrapMode::Once);
    c.AddCurve("", AnimProperty::Alpha, AnimationCurve::EaseInOut(0.0f, 0.0f, 0.35f, 1.0f));
    return std::make_shared<const AnimationClip>(std::move(c));
}

/// The title screen's cars drive off while the window stands and come back after it.
std::shared_ptr<const AnimationClip> GateHide(float dx) {
    AnimationClip c(MenuViewCanvas::kGateState, WrapMode::ClampForever);
    c.AddCurve("", AnimProperty::PositionX, AnimationCurve::EaseInOut(0.0f, 0.0f, 0.3f, dx));
    return std::make_shared<const AnimationClip>(std::move(c));
}

/// A round button of the HUD's kind with an icon on it.
Button& RoundButton(const std::string& name, Transform& parent, Vec2 anchor, Vec2 pos, float size, Color tint,
                    const std::string& icon) {
    SceneObject& o = Box(name, parent, anchor, {size, size}, pos);
    Picture(o, "hud/round_button", tint).raycastTarget = true;
    Picture(Box("icon", o.GetTransform(), kCentre, {size * 0.56f, size * 0.56f}, {}), icon);
    o.AddComponent<ButtonPressTween>();
    return o.AddComponent<Button>();
}

/// A caption under a round button.
void Under(Button& button, std::string_view key, float width = 200.0f) {
    Localize(key, Shadowed(Box("caption", button.GetTransform(), kBottom, {width, 34.0f}, {0.0f, -20.0f}), "",
                           24, kWhite));
}

/// A round on/off switch: the toggle's graphic is the red slash, shown while switched off.
Toggle& Switch(const std::string& name, Transform& parent, Vec2 pos, const std::string& icon) {
    SceneObject& o = Box(name, parent, kCentre, {96.0f, 96.0f}, pos);
    Picture(o, "ui/knob").raycastTarget = true;
    Picture(Box("icon", o.GetTransform(), kCentre, {60.0f, 60.0f}, {}), icon);
    Image& slash = Picture(Box("off", o.GetTransform(), kCentre, {70.0f, 70.0f}, {}), "hud/off");
    o.AddComponent<ButtonPressTween>();
    Toggle& t = o.AddComponent<Toggle>();
    t.graphic = Ref<Graphic>(slash);
    return t;
}

Button& TextButton(const std::string& name, Transform& parent, Vec2 pos, Vec2 size, std::string_view key,
                   Color tint) {
    Button& b = CaptionButton(name, parent, kCentre, size, pos, "", tint, [] {});
    Localize(key, CaptionOf(b));
    return b;
}

/// A panel title under the window's top edge.
void Title(Transform& panel, std::string_view key) {
    Localize(key, Words(Box("title", panel, kTop, {560.0f, 60.0f}, {0.0f, -50.0f}), "", 44, kInk));
}

void TitleScreen(Transform& root, MenuViewCanvas& view) {
    // The road: the first pack's sky, mountains, hills and the near ground, back to front.
    Picture(Stretched("sky", root), "parallax_1/sky").preserveAspect = false;
    const struct {
        const char* sprite;
        float height;
    } layers[] = {
        {"parallax_1/mountains", 520.0f}, {"parallax_1/hills", 400.0f}, {"parallax_1/near", 230.0f}};
    for (const auto& layer : layers) {
        // Each strip spans the screen's width, however wide the phone.
        SceneObject& strip = Stretched(layer.sprite, root);
        strip.GetComponent<RectTransform>()->Set({0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f},
                                                 {0.0f, layer.height}, {});
        Picture(strip, layer.sprite).preserveAspect = false;
    }
    // The monster chasing the red car; they drive off while the settings window stands.
    SceneObject& enemy = menu_art::Monster(root, 2, {-400.0f, -250.0f}, 1.3f, true);
    SceneObject& car = menu_art::PlayerCar(root, {330.0f, -270.0f}, 1.3f);
    view.animHideShowParticks.emplace_back(Player(enemy, {GateHide(-500.0f)}));
    view.animHideShowParticks.emplace_back(Player(car, {GateHide(700.0f)}));
    for (int i = 0; i < 3; ++i) {
        Picture(Box("ruby" + std::to_string(i), root, kBottom, {46.0f, 46.0f},
                    {-60.0f + 70.0f * static_cast<float>(i), 150.0f + 14.0f * static_cast<float>(i % 2)}),
                "items/ruby");
    }

    // The title.
    Localize(TextKey("BRUMBLEMAW"),
             Shadowed(Box("Title", root, kTop, {900.0f, 120.0f}, {0.0f, -100.0f}), "", 96, kGold));

    // Play in the middle; the garage beside it.
    SceneObject& play = Box("btnPlay", root, kCentre, {260.0f, 260.0f}, {0.0f, -20.0f});
    Picture(play, "hud/round_button", kGreen).raycastTarget = true;
    Localize(TextKey("PLAY"),
             Shadowed(Box("caption", play.GetTransform(), kCentre, {220.0f, 80.0f}, {0.0f, 6.0f}), "", 56,
                      kWhite));
    // Play breathes while the menu waits and swells under the finger; it gives its own click.
    ButtonAnimatorController& pulse = play.AddComponent<ButtonAnimatorController>();
    pulse.isAnimation = true;
    pulse.Curve = engine::AnimationCurve({{0.0f, 1.0f}, {0.5f, 1.05f}, {1.0f, 1.0f}});
    ButtonPush& click = play.AddComponent<ButtonPush>();
    Button& playButton = play.AddComponent<Button>();
    playButton.isDefault = true;
    playButton.onClick.Bind(Call(click, &ButtonPush::OnClick));
    playButton.onClick.Bind(Call<MenuViewCanvas>(view, &MenuViewCanvas::PlayWithTransition));
    Button& shop = RoundButton("btnShop", root, kCentre, {250.0f, -60.0f}, 150.0f, kOrange, "hud/garage");
    shop.onClick.Bind(Call<MenuViewCanvas>(view, &MenuViewCanvas::OnButtonShopClick));
    Under(shop, TextKey("GARAGE"));
    // The garage lights this glow, under the button's face, while something is affordable.
    RaceShopHooks::SetShopButton(&GarageGlow(shop.Owner()));

    // Top right: settings; right edge: the games services; left edge: the social sign-in. The
    // sides move in on a phone with round corners.
    SceneObject& leftSide = Stretched("LeftSide", root);
    SceneObject& rightSide = Stretched("RightSide", root);
    ForIphoneGUI& insets = root.Object().AddComponent<ForIphoneGUI>();
    insets.left = Ref<RectTransform>(*leftSide.GetComponent<RectTransform>());
    insets.right = Ref<RectTransform>(*rightSide.GetComponent<RectTransform>());
    view.btnSettings =
        Ref<Button>(RoundButton("btnSettings", root, kTopRight, {-80.0f, -80.0f}, 110.0f, kBlue, "hud/cog"));
    view.btnAchievements = Ref<Button>(RoundButton("btnAchievements", rightSide.GetTransform(), kRightEdge,
                                                   {-80.0f, 40.0f}, 100.0f, kGold, "hud/trophy"));
    view.btnLeaderboards = Ref<Button>(RoundButton("btnLeaderboards", rightSide.GetTransform(), kRightEdge,
                                                   {-80.0f, -90.0f}, 100.0f, kPurple, "hud/flag_finish"));

    view.btnFBLogin = Ref<Button>(CaptionButton("btnFBLogin", leftSide.GetTransform(), kLeftEdge,
                                                {250.0f, 70.0f}, {150.0f, 50.0f}, "", kBlue, [] {}));
    Localize(TextKey("LOG IN"), CaptionOf(*view.btnFBLogin.Get()));
    view.btnFBLogout = Ref<Button>(CaptionButton("btnFBLogout", leftSide.GetTransform(), kLeftEdge,
                                                 {250.0f, 70.0f}, {150.0f, -40.0f}, "", kGrey, [] {}));
    Localize(TextKey("LOG OUT"), CaptionOf(*view.btnFBLogout.Get()));
    // Above them, the maker's other games in the store.
    Button& moreGames = RoundButton("btnMoreGames", leftSide.GetTransform(), kTopLeft, {150.0f, -80.0f},
                                    100.0f, kGreen, "crosspromo/more_games_logo");
    Under(moreGames, TextKey("MORE GAMES"), 250.0f);
    view.btnMoreGames = Ref<Button>(moreGames);

    // The social follow rewards under the sign-in: the garage's panel with its show button (when
    // the build has the garage).
    Templates& templates = Engine::Get().GetTemplates();
    if (templates.Exists(kSubscribeTemplate))
        templates.Instantiate(kSubscribeTemplate, &leftSide.GetTransform(), true);

    // The consent window's button: hidden by the view at start.
    view.btnGDPR = Ref<Button>(
        CaptionButton("btnGDPR", root, kBottomRight, {340.0f, 70.0f}, {-190.0f, 60.0f}, "", kGrey, [] {}));
    Localize(TextKey("Privacy policy"), CaptionOf(*view.btnGDPR.Get()));

    // The hidden debug entry: an invisible corner that counts taps.
    SceneObject& cheat = Box("btnCheat", root, kTopLeft, {96.0f, 96.0f}, {48.0f, -48.0f});
    Plain(cheat, kClear, true);
    Button& cheatButton = cheat.AddComponent<Button>();
    cheatButton.colorTransition = false;
    view.btnCheat = Ref<Button>(cheatButton);
}

void SettingsContent(Transform& w, MenuViewCanvas& view) {
    SceneObject& panel = Stretched("settingsPanel", w);
    Transform& p = panel.GetTransform();
    view.settingsPanel = Ref<SceneObject>(panel);
    Title(p, TextKey("SETTINGS"));
    view.toggleMusic = Ref<Toggle>(Switch("toggleMusic", p, {-270.0f, 90.0f}, "hud/note"));
    Localize(TextKey("MUSIC"),
             Words(Box("music", p, kCentre, {150.0f, 34.0f}, {-270.0f, 20.0f}), "", 24, kInk));
    view.toggleSound = Ref<Toggle>(Switch("toggleSound", p, {-120.0f, 90.0f}, "hud/speaker"));
    Localize(TextKey("SOUND"),
             Words(Box("sound", p, kCentre, {150.0f, 34.0f}, {-120.0f, 20.0f}), "", 24, kInk));

    // The language: the current flag on a button that opens the language content.
    SceneObject& lang = Box("btnLanguage", p, kCentre, {150.0f, 110.0f}, {50.0f, 90.0f});
    Image& face = lang.AddComponent<Image>("ui/button");
    face.type = ImageType::Sliced;
    face.color = kCream;
    Image& flag = Picture(Box("iconLanguage", lang.GetTransform(), kCentre, {100.0f, 70.0f}, {0.0f, 4.0f}),
                          "flags/" + std::string(LanguageManager::kEnglish));
    view.iconLanguage = Ref<Image>(flag);
    lang.AddComponent<ButtonPressTween>();
    view.btnLanguage = Ref<Button>(lang.AddComponent<Button>());
    Localize(TextKey("LANGUAGE"),
             Words(Box("language", p, kCentre, {200.0f, 34.0f}, {50.0f, 20.0f}), "", 24, kInk));

    view.btnCredits = Ref<Button>(
        TextButton("btnCredits", p, {240.0f, 90.0f}, {230.0f, 84.0f}, TextKey("CREDITS"), kPurple));

    // The reset with its confirmation and the notice after it.
    view.btnResetGame = Ref<Button>(
        TextButton("btnResetGame", p, {0.0f, -100.0f}, {380.0f, 84.0f}, TextKey("RESET PROGRESS"), kRed));
    Button& yes = TextButton("btnResetGameYes", p, {-110.0f, -150.0f}, {180.0f, 80.0f}, TextKey("Yes"), kRed);
    Button& no = TextButton("btnResetGameNo", p, {110.0f, -150.0f}, {180.0f, 80.0f}, TextKey("No"), kGreen);
    // The question belongs to the confirmation: it shows and hides with the Yes button.
    Localize(TextKey("Your current progress will be deleted. Are you sure?"),
             Words(Box("resetQuestion", yes.GetTransform(), kCentre, {680.0f, 60.0f}, {110.0f, 78.0f}), "",
                   22, kInk, TextAnchor::MiddleCenter, FontStyle::Normal));
    view.btnResetGameYes = Ref<Button>(yes);
    view.btnResetGameNo = Ref<Button>(no);
    yes.Owner().SetActive(false);
    no.Owner().SetActive(false);
    SceneObject& cleared = Box("btnGameCleared", p, kCentre, {680.0f, 60.0f}, {0.0f, -200.0f});
    Localize(TextKey("PROGRESS RESET"), Words(cleared, "", 28, kNotice));
    cleared.SetActive(false);
    view.btnGameCleared = Ref<SceneObject>(cleared);
}

void CreditsContent(Transform& w, MenuViewCanvas& view) {
    SceneObject& panel = Stretched("creditsPanel", w);
    Transform& p = panel.GetTransform();
    view.creditsPanel = Ref<SceneObject>(panel);
    Title(p, TextKey("CREDITS"));
    SceneObject& viewport = Box("Scroll", p, kCentre, {640.0f, 300.0f}, {0.0f, -30.0f});
    Plain(viewport, {0.0f, 0.0f, 0.0f, 0.06f}, true);
    viewport.AddComponent<RectMask>();
    const float lineHeight = 44.0f;
    const float height = lineHeight * static_cast<float>(std::size(kCredits)) + 600.0f;
    SceneObject& content =
        Box("Content", viewport.GetTransform(), kTop, {620.0f, height}, {0.0f, 0.0f}, kTop);
    float y = -300.0f;
    int line = 0;
    for (const char* key : kCredits) {
        if (*key) {
            Localize(key, Words(Box("line" + std::to_string(line), content.GetTransform(), kTop,
                                    {600.0f, 40.0f}, {0.0f, y}),
                                "", 24, line % 3 == 0 ? kInk : Color{0.40f, 0.34f, 0.46f, 1.0f}));
        }
        y -= lineHeight;
        ++line;
    }
    ScrollRect& scroll = viewport.AddComponent<ScrollRect>();
    scroll.content = Ref<RectTransform>(*content.GetComponent<RectTransform>());
    scroll.viewport = Ref<RectTransform>(*viewport.GetComponent<RectTransform>());
    scroll.horizontal = false;
    scroll.movementType = ScrollMovement::Clamped;
    viewport.AddComponent<CreditsAutoScroll>().scroll = Ref<ScrollRect>(scroll);
    view.btnCloseCredits =
        Ref<Button>(RoundButton("btnCloseCredits", p, kBottom, {0.0f, 50.0f}, 80.0f, kOrange, "menu/back"));
    panel.SetActive(false);
}

void LanguageContent(Transform& w, MenuViewCanvas& view) {
    SceneObject& panel = Stretched("languagePanel", w);
    Transform& p = panel.GetTransform();
    view.languagePanel = Ref<SceneObject>(panel);
    Title(p, TextKey("LANGUAGE"));
    const std::vector<SupportedLanguage>& languages =
        LocalizationManager::languageManager().GetSupportedLanguages();
    const float step = 150.0f;
    float x = -step * (static_cast<float>(languages.size()) - 1.0f) / 2.0f;
    for (const SupportedLanguage& language : languages) {
        const std::string sprite = "flags/" + language.languageCode;
        view.flagSprites.push_back(sprite);
        SceneObject& o = Box("flag_" + language.languageCode, p, kCentre, {130.0f, 130.0f}, {x, 30.0f});
        Image& face = o.AddComponent<Image>("ui/button");
        face.type = ImageType::Sliced;
        face.color = kCream;
        Image& flag = Picture(Box("flag", o.GetTransform(), kCentre, {104.0f, 72.0f}, {0.0f, 14.0f}), sprite);
        Words(Box("name", o.GetTransform(), kBottom, {124.0f, 30.0f}, {0.0f, 24.0f}), language.nativeName, 20,
              kInk);
        SetLanguageButton& button = o.AddComponent<SetLanguageButton>();
        button.im = Ref<Image>(flag);
        Tappable(o, Call(button, &SetLanguageButton::OnClick));
        x += step;
    }
    // The next language, in the package's order.
    TextButton("btnNextLanguage", p, {0.0f, -110.0f}, {240.0f, 80.0f}, TextKey("NEXT"), kBlue)
        .onClick.Bind(Call<MenuViewCanvas>(view, &MenuViewCanvas::OnButtonLanguageClick));
    view.btnCloseLanguage =
        Ref<Button>(RoundButton("btnCloseLanguage", p, kBottom, {0.0f, 50.0f}, 80.0f, kOrange, "menu/back"));
    panel.SetActive(false);
}

/// Play's transition over everything: it blocks taps while it falls, and its ForMenu goes on.
void PlayTransition(Transform& root, MenuViewCanvas& view) {
    SceneObject& curtain = Stretched("ForMenu", root);
    Plain(curtain, {kInk.r, kInk.g, kInk.b, 0.0f}, true);
    AnimationPlayer& fade = Player(curtain, {PlayCurtain()});
    fade.SetDefaultClip("play_curtain");
    curtain.AddComponent<ForMenu>().anim = Ref<AnimationPlayer>(fade);
    view.forMenu = Ref<SceneObject>(curtain);
    curtain.SetActive(false);
}

void SettingsWindow(Transform& root, MenuViewCanvas& view) {
    SceneObject& shade = Stretched("background", root);
    Plain(shade, kDim, true);
    view.background = Ref<SceneObject>(shade);
    SceneObject& window = Box("SettingsWindow", shade.GetTransform(), kCentre, {760.0f, 540.0f}, {});
    window.AddComponent<Image>("ui/panel").type = ImageType::Sliced;
    window.AddComponent<CanvasGroup>();
    Transform& w = window.GetTransform();
    AnimationPlayer& show = Player(window, {WindowShow()});
    show.SetDefaultClip("settings_show");
    view.ShowSettingsAnimation = Ref<AnimationPlayer>(show);
    SettingsContent(w, view);
    CreditsContent(w, view);
    LanguageContent(w, view);
    view.btnCloseSettings = Ref<Button>(
        RoundButton("btnCloseSettings", w, kTopRight, {-16.0f, -16.0f}, 84.0f, kRed, "menu/close"));
    shade.SetActive(false);
}

}  // namespace

void BuildMenuScene() {
    SceneObject& canvas = core_scenes::ScreenCanvas("MenuCanvas", 0);
    canvas.AddComponent<LocalizationObjectReferences>();
    Transform& root = canvas.GetTransform();
    MenuViewCanvas& view = CreateObject("MenuLogic").AddComponent<MenuViewCanvas>();
    TitleScreen(root, view);
    SettingsWindow(root, view);
    PlayTransition(root, view);
}

void RegisterMenuScenes(engine::SceneManager& scenes) {
    scenes.Register(MenuRoutes::kMenu, BuildMenuScene);
    scenes.Register(MenuRoutes::kComics, BuildComicsScene);
}
