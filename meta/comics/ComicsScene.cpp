// The comics intro's scene: a comic page of five panels drawn from the game's own art. The red car
// sets out over the hills; hungry monster cars come after it; it grabs the rubies on the road; it
// bites back and bombs them; and at the end of every pack a boss waits.

#include <string>

#include "core/Texts.hpp"
#include "core/scenes/ScreenParts.hpp"
#include "core/ui/LocalizationObjectReferences.hpp"
#include "engine/SceneObject.hpp"
#include "engine/anim/AnimationPlayer.hpp"
#include "engine/anim/Clip.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/UiCollider.hpp"
#include "meta/comics/ComicsController.hpp"
#include "meta/menu/MenuArt.hpp"
#include "meta/menu/MenuScenes.hpp"
#include "race/hud/HudWidgets.hpp"

namespace {

using namespace engine;
using namespace hud_widgets;

constexpr const char* kPanelClip = "comic_show";
constexpr Color kPage{0.16f, 0.13f, 0.22f, 1.0f};

std::shared_ptr<const AnimationClip> PanelShow() {
    static const auto clip = [] {
        AnimationClip c(kPanelClip, WrapMode::ClampForever);
        const AnimationCurve pop({{0.0f, 0.7f}, {0.22f, 1.05f}, {0.32f, 1.0f}});
        c.AddCurve("", AnimProperty::ScaleX, pop);
        c.AddCurve("", AnimProperty::ScaleY, pop);
        c.AddCurve("", AnimProperty::Alpha, AnimationCurve::Linear(0.0f, 0.0f, 0.2f, 1.0f));
        return std::make_shared<const AnimationClip>(std::move(c));
    }();
    return clip;
}

/// One drawn thing in a panel: a sprite at a place and size inside the picture (centre offset).
struct Piece {
    const char* sprite;
    Vec2 pos;
    Vec2 size;
    float rotation = 0.0f;
};

/// A monster car in a panel.
struct Beast {
    int kind;
    Vec2 pos;
    float scale;
};

/// A panel: a framed picture over its sky and ground, the pieces, the car, and a caption strip.
SceneObject& Panel(Transform& page, int index, Vec2 pos, Vec2 size, Color sky, const char* ground,
                   std::initializer_list<Piece> pieces, std::initializer_list<Beast> beasts, Vec2 carPos,
                   float carScale, const char* captionKey) {
    SceneObject& panel = Box("Panel" + std::to_string(index), page, kCentre, size, pos);
    SceneObject& content = Stretched("content", panel.GetTransform());
    content.AddComponent<CanvasGroup>().alpha = 0.0f;
    Player(content, {PanelShow()}).SetDefaultClip(kPanelClip);
    Transform& c = content.GetTransform();
    // The frame behind the picture: its dark rim shows round the picture's edges.
    Picture(Stretched("frame", c), "ui/panel").type = ImageType::Sliced;
    SceneObject& picture = Stretched("picture", c);
    picture.GetComponent<RectTransform>()->Stretch(14.0f, 14.0f, 14.0f, 14.0f);
    Transform& p = picture.GetTransform();
    Plain(Stretched("sky", p), sky, false);
    SceneObject& land = Box("ground", p, kBottom, {size.x - 28.0f, size.y * 0.45f}, {0.0f, 0.0f}, kBottom);
    Picture(land, ground).preserveAspect = false;
    for (const Piece& piece : pieces) {
        SceneObject& o = Box(std::string("piece_") + piece.sprite, p, kCentre, piece.size, piece.pos);
        Picture(o, piece.sprite);
        o.GetTransform().SetLocalRotation(piece.rotation);
    }
    for (const Beast& beast : beasts) menu_art::Monster(p, beast.kind, beast.pos, beast.scale, true);
    if (carScale > 0.0f) menu_art::PlayerCar(p, carPos, carScale);
    // The caption on its strip.
    SceneObject& strip = Box("captionStrip", c, kTop, {size.x - 28.0f, 48.0f}, {0.0f, -14.0f}, kTop);
    Plain(strip, kCream, false);
    Localize(captionKey, Words(Stretched("caption", strip.GetTransform()), "", 22, kInk));
    return panel;
}

}  // namespace

void BuildComicsScene() {
    SceneObject& canvas = core_scenes::ScreenCanvas("ComicsCanvas", 0);
    canvas.AddComponent<LocalizationObjectReferences>();
    Transform& root = canvas.GetTransform();
    Plain(Stretched("page", root), kPage, true);
    ComicsController& comics = CreateObject("ComicsController").AddComponent<ComicsController>();

    constexpr Vec2 kTopSize{396.0f, 316.0f};
    constexpr Vec2 kLowSize{600.0f, 316.0f};
    const Color day{0.55f, 0.80f, 0.98f, 1.0f};
    const Color dusk{0.98f, 0.66f, 0.40f, 1.0f};
    const Color noon{0.70f, 0.88f, 0.70f, 1.0f};
    const Color smoke{0.62f, 0.58f, 0.70f, 1.0f};
    const Color lava{0.45f, 0.20f, 0.22f, 1.0f};

    comics.contentList.emplace_back(Panel(root, 0, {-416.0f, 176.0f}, kTopSize, day, "parallax_1/hills",
                                          {{"world/cloud", {-110.0f, 80.0f}, {110.0f, 60.0f}},
                                           {"world/tree", {120.0f, 10.0f}, {80.0f, 120.0f}}},
                                          {}, {-10.0f, -70.0f}, 1.0f, TextKey("COMIC_1")));
    comics.contentList.emplace_back(Panel(root, 1, {0.0f, 176.0f}, kTopSize, dusk, "parallax_2/hills", {},
                                          {{1, {-95.0f, -62.0f}, 0.85f}, {3, {-60.0f, 40.0f}, 0.6f}},
                                          {110.0f, -70.0f}, 0.8f, TextKey("COMIC_2")));
    comics.contentList.emplace_back(Panel(root, 2, {416.0f, 176.0f}, kTopSize, noon, "parallax_3/hills",
                                          {{"items/ruby", {-130.0f, 40.0f}, {50.0f, 50.0f}},
                                           {"items/ruby", {-60.0f, 70.0f}, {50.0f, 50.0f}},
                                           {"items/ruby", {10.0f, 80.0f}, {50.0f, 50.0f}},
                                           {"items/ruby", {80.0f, 70.0f}, {50.0f, 50.0f}},
                                           {"items/ruby", {140.0f, 40.0f}, {50.0f, 50.0f}}},
                                          {}, {0.0f, -70.0f}, 0.9f, TextKey("COMIC_3")));
    comics.contentList.emplace_back(Panel(root, 3, {-310.0f, -172.0f}, kLowSize, smoke, "parallax_4/hills",
                                          {{"hud/bomb_0", {-60.0f, 10.0f}, {70.0f, 70.0f}, 20.0f},
                                           {"items/nitro", {210.0f, 60.0f}, {64.0f, 64.0f}}},
                                          {{5, {-190.0f, -66.0f}, 0.95f}}, {110.0f, -76.0f}, 1.0f,
                                          TextKey("COMIC_4")));
    SceneObject& last = Panel(root, 4, {310.0f, -172.0f}, kLowSize, lava, "parallax_4/near",
                              {{"hud/trophy", {230.0f, 70.0f}, {70.0f, 70.0f}}},
                              {{16, {-110.0f, -6.0f}, 0.85f}}, {160.0f, -80.0f}, 0.7f, TextKey("COMIC_5"));
    comics.contentList.emplace_back(last);

    // The last panel's tap area, untouchable until the panel has appeared; its hint appears with it.
    SceneObject& tap = Stretched("tapArea", last.GetTransform());
    Plain(tap, kClear, true);
    tap.AddComponent<UiCollider>().SetEnabled(false);
    Tappable(tap, Call(comics, &ComicsController::OnBtnClick));
    SceneObject& hint = Box("tapHint", last.GetComponentInChildren<CanvasGroup>()->Owner().GetTransform(),
                            kBottom, {420.0f, 40.0f}, {0.0f, 36.0f});
    Localize(TextKey("Tap to continue"), Shadowed(hint, "", 28, kWhite));
}
