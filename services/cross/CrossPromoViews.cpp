/*
 * Builds the promotion views in code and registers each builder under a template name, so other
 * code gets a view by instantiating that name. The builders take titles, logos and links from the
 * CrossPromoGames asset, lay out the widgets and connect them to the components that react to
 * presses. RegisterCrossPromoScenes is the entry point: it registers the templates and then a
 * developer scene that instantiates four of them, so the templates have to be there before that
 * scene is built.
 */
#include "services/cross/CrossPromoViews.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "core/Texts.hpp"
#include "core/scenes/ScreenParts.hpp"
#include "core/ui/LocalizationObjectReferences.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/Scene.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Templates.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/GridLayoutGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/Text.hpp"
#include "services/cross/CrossPromo.hpp"
#include "services/cross/CrossPromoGames.hpp"
#include "services/cross/CrossPromoUIController.hpp"
#include "services/cross/CrossPromoVideoPlayer.hpp"
#include "services/cross/CrosspromoGUI.hpp"
#include "services/cross/linkQbx2.hpp"

namespace cross_views {
namespace {

using namespace engine;
using core_scenes::ButtonFace;
using core_scenes::TextOn;
using core_scenes::Widget;

constexpr Color kInk{0.17f, 0.13f, 0.20f, 1.0f};
constexpr Color kGreen{0.36f, 0.80f, 0.36f, 1.0f};
constexpr Color kOrange{1.0f, 0.70f, 0.25f, 1.0f};
constexpr Color kSky{0.42f, 0.70f, 0.93f, 1.0f};
// The children of the panel are placed by hand for this size: the titles take 20 + 440 + 20 = 480
// across, and the button ends at 336 + 56 = 392 of 400. A change here means moving them too.
constexpr Vec2 kPanelSize{480.0f, 400.0f};
constexpr Vec2 kItemSize{250.0f, 160.0f};
constexpr Vec2 kLinkSize{380.0f, 96.0f};
/// Headers the panel has at least, one per game of the promotion weights' keys.
constexpr std::size_t kMinHeaders = 4;

Text& Label(const std::string& name, Transform& parent, Vec2 topLeft, Vec2 size, const std::string& text,
            int fontSize, FontStyle style, TextAnchor alignment) {
    Text& t = TextOn(Widget(name, parent, topLeft, size), text, fontSize, kInk, style);
    t.alignment = alignment;
    return t;
}

Image& Logo(Transform& parent, Vec2 topLeft, Vec2 size, const std::string& sprite) {
    Image& logo = Widget("Logo", parent, topLeft, size).AddComponent<Image>(sprite);
    logo.preserveAspect = true;
    // The logo lies on top of button faces in the strip and the link views, so it must not take
    // the press meant for the button below.
    logo.raycastTarget = false;
    return logo;
}

// Returns a copy, since the game for an unknown key is a local object. Such a game has its key and
// otherwise empty texts, so the view is still built, with an empty title and no logo name.
CrossPromoGames::Game GameOf(const std::string& key) {
    const CrossPromoGames::Game* g = CrossPromoGames::instance().Find(key);
    if (g == nullptr) {
        Debug::LogWarning(std::string(CrossPromoGames::kSettingsName) + " has no game \"" + key + "\"");
        CrossPromoGames::Game missing;
        missing.key = key;
        return missing;
    }
    return *g;
}

/// The title object of one game: its logo, title and tag line side by side.
SceneObject& TitleOf(Transform& titles, const CrossPromoGames::Game& game) {
    SceneObject& title = CreateObject("CrossPromoTitle_" + game.key, &titles);
    title.AddComponent<RectTransform>().Stretch();
    Logo(title.GetTransform(), {0, 4}, {72, 72}, game.logo);
    Label("Title", title.GetTransform(), {84, 0}, {356, 46}, game.title, 32, FontStyle::Bold,
          TextAnchor::MiddleLeft);
    // An empty tag line is not looked up as a text key. Both labels start at 84, which is the 72
    // wide logo plus a gap of 12, and end at 84 + 356 = 440, the width of the titles object.
    Label("Tagline", title.GetTransform(), {84, 46}, {356, 30},
          game.tagline.empty() ? "" : Texts::Get(game.tagline), 20, FontStyle::Normal,
          TextAnchor::MiddleLeft);
    return title;
}

}  // namespace

void BuildCrossPromoPanel(SceneObject& root, bool useOnlyOneHeader) {
    root.AddComponent<RectTransform>().SetFixed({0.5f, 0.5f}, kPanelSize);
    Image& back = root.AddComponent<Image>("ui/panel");
    back.type = ImageType::Sliced;
    Transform& p = root.GetTransform();

    CrossPromoUIController& panel = root.AddComponent<CrossPromoUIController>();
    panel.useOnlyOneHeader = useOnlyOneHeader;
    // Headers are addressed by game number, so the slots exist before any game is read. A number
    // the asset doesn't name keeps an empty header without a title object.
    panel.headers.assign(kMinHeaders, {});
    // The titles share one parent of their own because the controller hides the previous title by
    // switching off every child of the first header's parent. Anything else put in here would be
    // hidden with them.
    SceneObject& titles = Widget("CrossPromoTitles", p, {20, 16}, {440, 80});
    for (const CrossPromoGames::Game& game : CrossPromoGames::instance().games) {
        const int index = CrossPromoUIController::HeaderIndexOf(game.key);
        if (index < 0) {
            Debug::LogWarning("Cross-promotion panel: \"" + game.key + "\" is no game number; left out");
            continue;
        }
        const auto at = static_cast<std::size_t>(index);
        // A higher number grows the list: "QBX6" gives index 5, so four headers become six, and
        // index 4 stays empty unless "QBX5" fills it.
        if (at >= panel.headers.size()) panel.headers.resize(at + 1);
        panel.headers[at] = {TitleOf(titles.GetTransform(), game), game.video, game.link};
    }

    SceneObject& video = Widget("CrossPromoVideo", p, {40, 104}, {400, 225});
    Image& screen = video.AddComponent<Image>();
    screen.raycastTarget = false;
    CrossPromoVideoPlayer& player = video.AddComponent<CrossPromoVideoPlayer>();
    // The same colour that Clear goes back to, so the screen looks alike before the first clip and
    // after one is taken away.
    screen.color = player.idleColor;
    player.targetImage = screen;
    panel.videoPlayer = player;

    SceneObject& btn = Widget("CrossPromoBtn", p, {120, 336}, {240, 56});
    panel.crossPromoBtn = ButtonFace(btn, kGreen);
    // The label is created empty and handed to Localize with its text key, so the wording isn't
    // fixed here.
    LocalizationObjectReferences::Localize(
        "PLAY FREE", Label("Text", btn.GetTransform(), {0, 0}, {240, 50}, "", 28, FontStyle::Bold,
                           TextAnchor::MiddleCenter));

    CrossPromoScaler& scaler = root.AddComponent<CrossPromoScaler>();
    // The scaler gets the root itself, so the title, clip and button shrink together with the
    // panel.
    scaler._transform = root;
}

void BuildCrosspromoGUI(SceneObject& root) {
    root.AddComponent<RectTransform>().SetFixed({0.5f, 0.5f}, {560.0f, 190.0f});
    Image& back = root.AddComponent<Image>("ui/panel");
    back.type = ImageType::Sliced;
    GridLayoutGroup& grid = root.AddComponent<GridLayoutGroup>();
    grid.cellSize = kItemSize;
    grid.spacing = {20.0f, 0.0f};
    grid.childAlignment = TextAnchor::MiddleCenter;
    grid.constraint = GridConstraint::FixedRowCount;
    grid.constraintCount = 1;

    CrosspromoGUI& gui = root.AddComponent<CrosspromoGUI>();
    // The press handlers hold this reference instead of the component's address, so a press after
    // the component is gone finds null and does nothing.
    const Ref<CrosspromoGUI> self(gui);
    struct Item {
        const char* name;
        const char* key;
        void (CrosspromoGUI::*press)();
    };
    // The key decides only the logo and title shown. What a press does is fixed by the method
    // beside it, so the two have to be changed together. The keys don't follow the item numbers:
    // the first item shows "QBX3".
    const Item items[] = {
        {"PromoItem1", "QBX3", &CrosspromoGUI::PressPromo1},
        {"PromoItem2", "QBX2", &CrosspromoGUI::PressPromo2},
        {"PromoItem3", "QBX4", &CrosspromoGUI::PressPromo3},
    };
    for (const Item& item : items) {
        const CrossPromoGames::Game game = GameOf(item.key);
        SceneObject& o = CreateObject(item.name, &root.GetTransform());
        o.AddComponent<RectTransform>().sizeDelta = kItemSize;
        Button& b = ButtonFace(o, kSky);
        // The method pointer is copied into the handler because the items array ends with this
        // function, while the button keeps the handler.
        b.onClick.Bind([self, press = item.press] {
            if (CrosspromoGUI* g = self.Get()) (g->*press)();
        });
        // Centred across the 250 wide item: 85 + 80 + 85.
        Logo(o.GetTransform(), {85, 12}, {80, 80}, game.logo);
        Label("Title", o.GetTransform(), {8, 96}, {234, 56}, game.title, 24, FontStyle::Bold,
              TextAnchor::MiddleCenter);
        gui.items.emplace_back(o);
    }
}

void BuildLinkQbx2(SceneObject& root, bool qbx3) {
    // The flag is used twice, here for the game shown and below for the link component, so that
    // face and link speak of the same game.
    const CrossPromoGames::Game game = GameOf(qbx3 ? "QBX3" : "QBX2");
    root.AddComponent<RectTransform>().SetFixed({0.5f, 0.5f}, kLinkSize);
    Button& b = ButtonFace(root, kOrange);
    Logo(root.GetTransform(), {12, 12}, {72, 72}, game.logo);
    Label("Title", root.GetTransform(), {92, 8}, {276, 46}, game.title, 26, FontStyle::Bold,
          TextAnchor::MiddleLeft);
    LocalizationObjectReferences::Localize("GET IT", Label("Action", root.GetTransform(), {92, 52}, {276, 34},
                                                           "", 22, FontStyle::Bold, TextAnchor::MiddleLeft));
    linkQbx2& link = root.AddComponent<linkQbx2>();
    link._btn_QBX2 = b;
    link.qbx3 = qbx3;
}

// Decorations stand in the level, not on a canvas, so they get a sprite renderer and no
// RectTransform.
void BuildDecoration(SceneObject& root, const std::string& sprite) {
    root.AddComponent<SpriteRenderer>("crosspromo", sprite);
}

void RegisterTemplates(Templates& templates) {
    // The two panel templates share one builder and differ only in how the controller chooses its
    // game: by weighted pick here, by plain draw among the headers in the next.
    templates.Register(kPanel, [](SceneObject& root) { BuildCrossPromoPanel(root, false); });
    templates.Register(kPanelOneHeader, [](SceneObject& root) { BuildCrossPromoPanel(root, true); });
    templates.Register(kStrip, BuildCrosspromoGUI);
    templates.Register(kLinkQbx2, [](SceneObject& root) { BuildLinkQbx2(root, false); });
    templates.Register(kLinkQbx3, [](SceneObject& root) { BuildLinkQbx2(root, true); });
    // These names are the ones CrossPromo::PlaceDecorations instantiates. The numbers in template
    // and sprite differ: this template shows billboard 2, and the one whose name ends in 2 shows
    // billboard 3.
    templates.Register(CrossPromo::kDecorTemplate,
                       [](SceneObject& root) { BuildDecoration(root, "billboard_brumblemaw2"); });
    templates.Register(CrossPromo::kDecorTemplate2,
                       [](SceneObject& root) { BuildDecoration(root, "billboard_brumblemaw3"); });
}

}  // namespace cross_views

namespace {

/// Every promotion view on one screen, for looking at them while working on them.
void BuildExample() {
    engine::SceneObject& canvas = core_scenes::ScreenCanvas("CrossPromoExampleCanvas", 0);
    core_scenes::Backdrop(canvas.GetTransform(), cross_views::kSky, false);
    engine::Templates& templates = engine::Engine::Get().GetTemplates();
    const auto place = [&](const char* path, engine::Vec2 position) {
        engine::SceneObject* view = templates.Instantiate(path, &canvas.GetTransform(), true);
        // A view that could not be made is skipped. The component is used unchecked because the
        // four builders placed below each add a RectTransform to their root; a decoration template
        // would not fit here.
        if (view) view->GetComponent<engine::RectTransform>()->anchoredPosition = position;
    };
    place(cross_views::kPanel, {-330.0f, 0.0f});
    place(cross_views::kStrip, {300.0f, 170.0f});
    place(cross_views::kLinkQbx2, {300.0f, -90.0f});
    place(cross_views::kLinkQbx3, {300.0f, -210.0f});
}

}  // namespace

void RegisterCrossPromoScenes(engine::SceneManager& scenes) {
    cross_views::RegisterTemplates(engine::Engine::Get().GetTemplates());
    scenes.Register("CrossPromoExample", BuildExample);  // developer scene
}
