// The level gallery "Levels": a strip of the four packs' landscapes (the races' own parallax art)
// with the level cells on a winding road, each pack's arena at its end and the boss's face over its
// ninth level; over it the counters and the back, garage and premium buttons at the top, the
// special-mission button at the lower left, the mission and arena windows, and the first visit's
// hand tutorial on level 1-1.

#include <memory>
#include <string>
#include <vector>

#include "core/GameEnergyLogic.hpp"
#include "core/GameRules.hpp"
#include "core/scenes/ScreenParts.hpp"
#include "core/ui/ButtonPressTween.hpp"
#include "core/ui/LocalizationObjectReferences.hpp"
#include "engine/Engine.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Templates.hpp"
#include "engine/anim/AnimationPlayer.hpp"
#include "engine/anim/Clip.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/Text.hpp"
#include "meta/CellContainer.hpp"
#include "meta/CellContainerArena.hpp"
#include "meta/GalleryRules.hpp"
#include "meta/GalleryStart.hpp"
#include "meta/LevelGalleryCanvasView.hpp"
#include "meta/LevelGalleryPackScroll.hpp"
#include "meta/LevelGalleryTutorial.hpp"
#include "meta/LevelParticlsBossOff.hpp"
#include "meta/scenes/GalleryScenes.hpp"
#include "meta/scenes/MetaScenes.hpp"
#include "race/hud/HudWidgets.hpp"
#include "race/hud/RaceShopHooks.hpp"
#include "services/social/FacebookFriendsLevelLogic.hpp"
#include "services/social/MapFriendContainer.hpp"

namespace gallery_layout {

namespace {
/// The road winds up and down between the cells of a pack.
constexpr std::array<float, 9> kWinding = {-30.0f, 60.0f, -10.0f, 100.0f, 0.0f, 80.0f, -40.0f, 50.0f, 70.0f};
/// The first cell of each pack, and the step between two cells.
constexpr std::array<float, 4> kFirstCell = {80.0f, 1250.0f, 2420.0f, 3590.0f};
constexpr float kCellStep = 105.0f;
/// The arena stands this far beyond the pack's ninth level.
constexpr float kArenaGap = 150.0f;
constexpr float kArenaY = 40.0f;
}  // namespace

engine::Vec2 CellPosition(int pack, int level) {
    const auto p = static_cast<std::size_t>(pack - 1);
    return {kFirstCell[p] + kCellStep * static_cast<float>(level - 1),
            kWinding[static_cast<std::size_t>(level - 1)]};
}

engine::Vec2 ArenaPosition(int pack) {
    return {CellPosition(pack, gallery_rules::kLevelsPerPack).x + kArenaGap, kArenaY};
}

}  // namespace gallery_layout

namespace {

using namespace engine;
using namespace hud_widgets;
using gallery_layout::kPackStart;
using gallery_layout::kStripHeight;
using gallery_layout::kStripWidth;

constexpr int kPacks = gallery_rules::kPacks;
constexpr int kLevels = gallery_rules::kLevelsPerPack;
constexpr Vec2 kCellSize{128.0f, 128.0f};
constexpr Vec2 kArenaSize{180.0f, 200.0f};
/// Where the car stands over an active cell, and over a boss level.
constexpr float kCarY = 86.0f;
constexpr float kBossCarY = 150.0f;
/// The arena of a pack opens with its ninth level, the boss's.
constexpr int kArenaOpensAt = 9;
constexpr Color kSkyTop{0.37f, 0.62f, 0.88f, 1.0f};
constexpr Color kRed{0.90f, 0.24f, 0.18f, 1.0f};
constexpr Color kPurple{0.56f, 0.36f, 0.84f, 1.0f};

/// The level art's sky colours of the four locations, top and bottom (tools/levelart).
constexpr std::array<std::array<Color, 2>, kPacks> kSkies = {{
    {Color{0.37f, 0.71f, 0.94f, 1.0f}, Color{0.80f, 0.93f, 1.0f, 1.0f}},
    {Color{0.95f, 0.60f, 0.29f, 1.0f}, Color{1.0f, 0.88f, 0.64f, 1.0f}},
    {Color{0.50f, 0.69f, 0.88f, 1.0f}, Color{0.91f, 0.96f, 1.0f, 1.0f}},
    {Color{0.23f, 0.12f, 0.25f, 1.0f}, Color{0.78f, 0.33f, 0.24f, 1.0f}},
}};

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.0f};
}

/// A widget anchored at the strip's left end inside a pack area of the strip, at strip x and y
/// from the strip's middle: the cells' anchored x are strip units, as the strip's positioning
/// reads them.
SceneObject& OnStrip(const std::string& name, Transform& area, int pack, Vec2 size, Vec2 at) {
    const auto p = static_cast<std::size_t>(pack - 1);
    const float width = kPackStart[p + 1] - kPackStart[p];
    const Vec2 anchor{-kPackStart[p] / width, 0.5f};
    SceneObject& o = CreateObject(name, &area);
    o.AddComponent<RectTransform>().Set(anchor, anchor, kCentre, size, at);
    return o;
}

std::shared_ptr<const AnimationClip> Spin() {
    static const auto clip = [] {
        auto c = std::make_shared<AnimationClip>("sparkle_spin", WrapMode::Loop);
        c->AddCurve("", AnimProperty::Rotation, AnimationCurve::Linear(0.0f, 0.0f, 6.0f, -360.0f));
        return c;
    }();
    return clip;
}

std::shared_ptr<const AnimationClip> Pulse(const char* name, float low, float high, float seconds) {
    auto c = std::make_shared<AnimationClip>(name, WrapMode::Loop);
    const AnimationCurve curve({{0.0f, low}, {seconds / 2.0f, high}, {seconds, low}});
    c->AddCurve("", AnimProperty::ScaleX, curve);
    c->AddCurve("", AnimProperty::ScaleY, curve);
    return c;
}

/// The gates' clip: the doors slide into the pillars and fade; backward, they close.
std::shared_ptr<const AnimationClip> GateClip(float slide) {
    auto c = std::make_shared<AnimationClip>(CellContainerArena::kGateClip);
    c->AddCurve("gate_l", AnimProperty::PositionX, AnimationCurve::EaseInOut(0.0f, 0.0f, 0.45f, -slide));
    c->AddCurve("gate_r", AnimProperty::PositionX, AnimationCurve::EaseInOut(0.0f, 0.0f, 0.45f, slide));
    c->AddCurve("gate_l", AnimProperty::Alpha, AnimationCurve::Linear(0.25f, 1.0f, 0.5f, 0.0f));
    c->AddCurve("gate_r", AnimProperty::Alpha, AnimationCurve::Linear(0.25f, 1.0f, 0.5f, 0.0f));
    return c;
}

/// The first race's barrier lifting.
std::shared_ptr<const AnimationClip> BarrierClip() {
    auto c = std::make_shared<AnimationClip>(LevelGalleryTutorial::kGateClip);
    c->AddCurve("bar", AnimProperty::Rotation, AnimationCurve::EaseInOut(0.0f, 0.0f, 0.6f, 80.0f));
    return c;
}

/// The prize parts' looks: won, this arena's (a golden pulse), still ahead (a grey blink).
std::vector<std::shared_ptr<const AnimationClip>> PartClips() {
    auto won = std::make_shared<AnimationClip>(CellContainerArena::kPartWon);
    won->AddCurve("", AnimProperty::ColorR, AnimationCurve::Constant(0.0f, 0.1f, 1.0f));
    won->AddCurve("", AnimProperty::ColorG, AnimationCurve::Constant(0.0f, 0.1f, 1.0f));
    won->AddCurve("", AnimProperty::ColorB, AnimationCurve::Constant(0.0f, 0.1f, 1.0f));
    won->AddCurve("", AnimProperty::Alpha, AnimationCurve::Constant(0.0f, 0.1f, 1.0f));
    auto here = std::make_shared<AnimationClip>(CellContainerArena::kPartThis, WrapMode::Loop);
    const AnimationCurve grow({{0.0f, 1.0f}, {0.5f, 1.12f}, {1.0f, 1.0f}});
    here->AddCurve("", AnimProperty::ScaleX, grow);
    here->AddCurve("", AnimProperty::ScaleY, grow);
    here->AddCurve("", AnimProperty::ColorB, AnimationCurve({{0.0f, 1.0f}, {0.5f, 0.55f}, {1.0f, 1.0f}}));
    here->AddCurve("", AnimProperty::Alpha, AnimationCurve::Constant(0.0f, 1.0f, 1.0f));
    auto ahead = std::make_shared<AnimationClip>(CellContainerArena::kPartAhead, WrapMode::Loop);
    for (AnimProperty channel : {AnimProperty::ColorR, AnimProperty::ColorG, AnimProperty::ColorB})
        ahead->AddCurve("", channel, AnimationCurve::Constant(0.0f, 1.6f, 0.35f));
    ahead->AddCurve("", AnimProperty::Alpha, AnimationCurve({{0.0f, 0.9f}, {0.8f, 0.4f}, {1.6f, 0.9f}}));
    return {won, here, ahead};
}

Text& Label(SceneObject& o, const std::string& text, int size, Color color,
            TextAnchor align = TextAnchor::MiddleCenter) {
    return Words(o, text, size, color, align);
}

/// A picture button with the kit's press feedback and click sound; code wires its handler.
Button& IconButton(const std::string& name, Transform& parent, Vec2 anchor, Vec2 size, Vec2 pos,
                   const std::string& sprite) {
    SceneObject& o = Box(name, parent, anchor, size, pos);
    Image& face = o.AddComponent<Image>(sprite);
    face.preserveAspect = true;
    o.AddComponent<ButtonPressTween>();
    return o.AddComponent<Button>();
}

/// A captioned window button (the HUD's sliced face) that code wires.
Button& WindowButton(const std::string& name, Transform& parent, Vec2 anchor, Vec2 size, Vec2 pos,
                     const std::string& caption, Color tint) {
    SceneObject& o = Box(name, parent, anchor, size, pos);
    return core_scenes::CaptionedButton(o, caption, 32, tint, kInk);
}

/// A fuel cost tag: the can and "-cost", under a start button.
void CostTag(Transform& parent, int cost) {
    SceneObject& o = Box("cost", parent, {0.5f, 0.0f}, {120.0f, 34.0f}, {0.0f, -22.0f});
    Picture(Box("can", o.GetTransform(), kLeftEdge, {30.0f, 30.0f}, {22.0f, 0.0f}), "hud/fuel");
    Words(Box("n", o.GetTransform(), kLeftEdge, {80.0f, 30.0f}, {42.0f, 0.0f}, {0.0f, 0.5f}),
          "-" + std::to_string(cost), 24, kInk, TextAnchor::MiddleLeft);
}

/// A window: a dim that takes every tap behind it and the HUD's framed panel; hidden. Windows are
/// built after the strip and the bars, so they draw over them.
SceneObject& Window(const std::string& name, Transform& root, Vec2 size, Transform*& panel) {
    SceneObject& window = Stretched(name, root);
    Plain(window, kDim, true);
    SceneObject& frame = Box("panel", window.GetTransform(), kCentre, size, {});
    Image& face = frame.AddComponent<Image>("ui/panel");
    face.type = ImageType::Sliced;
    panel = &frame.GetTransform();
    window.SetActive(false);
    return window;
}

struct Strip {
    Transform* root = nullptr;
    std::array<Transform*, kPacks> areas{};
    std::vector<Ref<CellContainer>> cells;
    std::vector<Ref<CellContainerArena>> arenas;
    std::array<SceneObject*, kPacks> bosses{};
};

/// A pack's landscape: the level art's sky, far range, hills and near layer of its location, the
/// tiles laid across the area as the parallax lays them (each tile beside its mirror image).
void Landscape(Transform& area, int pack, float width) {
    const auto& sky = kSkies[static_cast<std::size_t>(pack - 1)];
    constexpr int kBands = 6;
    for (int i = 0; i < kBands; ++i) {
        const float h = kStripHeight / kBands;
        SceneObject& band = Box("sky", area, {0.0f, 1.0f}, {width, h + 1.0f},
                                {0.0f, -h * static_cast<float>(i)}, {0.0f, 1.0f});
        Plain(band, Mix(sky[0], sky[1], static_cast<float>(i) / (kBands - 1)), false);
    }
    struct Layer {
        const char* name;
        Vec2 tile;
        float bottom;
    };
    // Tile sizes in strip units and where each layer's foot stands above the area's lower edge.
    const Layer layers[] = {{"mountains", {600.0f, 360.0f}, 330.0f},
                            {"hills", {600.0f, 330.0f}, 100.0f},
                            {"near", {576.0f, 288.0f}, 0.0f}};
    const std::string folder = "parallax_" + std::to_string(pack) + "/";
    for (const Layer& layer : layers) {
        int n = 0;
        for (float x = 0.0f; x < width; x += layer.tile.x, ++n) {
            // Every second tile is the first one mirrored: it stands on its right edge, turned over.
            const bool mirrored = n % 2 != 0;
            const Vec2 size = layer.tile + Vec2{1.0f, 0.0f};
            SceneObject& tile = Box(layer.name, area, {0.0f, 0.0f}, size,
                                    {mirrored ? x + size.x : x, layer.bottom}, {0.0f, 0.0f});
            if (mirrored) tile.GetTransform().SetLocalScale({-1.0f, 1.0f, 1.0f});
            Image& image = tile.AddComponent<Image>(folder + layer.name);
            image.raycastTarget = false;
        }
    }
}

/// The stones of the road from one cell to the next.
void Road(Transform& area, int pack, Vec2 from, Vec2 to) {
    constexpr int kStones = 3;
    for (int i = 1; i <= kStones; ++i) {
        const float t = static_cast<float>(i) / (kStones + 1);
        Picture(OnStrip("dot", area, pack, {32.0f, 32.0f}, from + (to - from) * t), "gallery/dot");
    }
}

/// The three car pictures over a cell, all hidden.
std::vector<Ref<SceneObject>> Cars(Transform& cell, float y) {
    std::vector<Ref<SceneObject>> cars;
    for (int id = 0; id < 3; ++id) {
        SceneObject& car = Box("car_" + std::to_string(id), cell, kCentre, {132.0f, 76.0f}, {0.0f, y});
        Picture(car, "gallery/car_" + std::to_string(id));
        car.SetActive(false);
        cars.emplace_back(car);
    }
    return cars;
}

CellContainer& LevelCell(Transform& area, int pack, int level) {
    SceneObject& o = OnStrip("cell_" + std::to_string(pack) + "_" + std::to_string(level), area, pack,
                             kCellSize, gallery_layout::CellPosition(pack, level));
    Transform& t = o.GetTransform();
    // The cell's own widget is its tap area; its face is a child, so the sparkle can turn behind it.
    Plain(o, kClear, true);
    o.AddComponent<ButtonPressTween>();
    Button& button = o.AddComponent<Button>();
    // The cells are off while the gallery opens and during a start: they keep their look.
    button.colors.disabled = button.colors.normal;
    CellContainer& cell = o.AddComponent<CellContainer>();
    cell.Pack = pack;
    cell.Level = level;
    cell.Arena = false;
    cell.button = button;
    SceneObject& sparkle = Box("particls", t, kCentre, {190.0f, 190.0f}, {});
    Picture(sparkle, "gallery/sparkle", {1.0f, 1.0f, 1.0f, 0.9f});
    Player(sparkle, {Spin()}, false).playAutomatically = true;
    sparkle.SetActive(false);
    cell.particls = sparkle;
    Picture(Stretched("face", t), "gallery/cell_" + std::to_string(pack));
    SceneObject& ring = Box("Active", t, kCentre, {160.0f, 160.0f}, {0.0f, 0.0f});
    Picture(ring, "gallery/active_ring");
    ring.SetActive(false);
    cell.Active = ring;
    SceneObject& lock = Box("Lock", t, kCentre, kCellSize, {});
    Picture(lock, "gallery/lock");
    cell.Lock = lock;
    cell.text = Words(Box("text", t, kCentre, {100.0f, 60.0f}, {0.0f, 2.0f}), "", 42, kInk);
    for (int n = 1; n <= 3; ++n) {
        SceneObject& badge = Box("boxes_" + std::to_string(n), t, kCentre, {128.0f, 44.0f}, {0.0f, -62.0f});
        Picture(badge, "gallery/boxes_" + std::to_string(n));
        badge.SetActive(false);
        cell.boxes[static_cast<std::size_t>(n - 1)] = badge;
    }
    // Over a boss level the car stands above the boss's horns.
    cell.cars = Cars(t, level == kLevels ? kBossCarY : kCarY);
    // The friends box under the cell, fed the cell's ticket badges (the friends logic hides it).
    if (SceneObject* boxObj = Engine::Get().GetTemplates().Instantiate("GUI/MapFriendContainer", &t, true)) {
        if (MapFriendContainer* box = boxObj->GetComponent<MapFriendContainer>()) {
            box->Boxes1 = cell.boxes[0];
            box->Boxes2 = cell.boxes[1];
            box->Boxes3 = cell.boxes[2];
            cell.FacebookFriendContainer = *box;
        }
    }
    return cell;
}

/// The boss's face behind the ninth level of a pack, its horns over the cell.
SceneObject& BossFace(Transform& area, int pack) {
    const Vec2 at = gallery_layout::CellPosition(pack, kLevels) + Vec2{0.0f, 66.0f};
    SceneObject& face = OnStrip("boss_" + std::to_string(pack), area, pack, {140.0f, 127.0f}, at);
    Picture(face, "gallery/boss_" + std::to_string(pack));
    Player(face, {Pulse("boss_breath", 1.0f, 1.06f, 1.4f)}, false).playAutomatically = true;
    return face;
}

CellContainerArena& ArenaCell(Transform& area, int pack, SceneObject*& glowOut) {
    const Vec2 at = gallery_layout::ArenaPosition(pack);
    SceneObject& glow = OnStrip("arena_glow_" + std::to_string(pack), area, pack, {260.0f, 260.0f}, at);
    Picture(glow, "gallery/arena_glow");
    Player(glow, {Spin()}, false).playAutomatically = true;
    glowOut = &glow;
    SceneObject& o = OnStrip("arena_" + std::to_string(pack), area, pack, kArenaSize, at);
    Transform& t = o.GetTransform();
    Image& arch = o.AddComponent<Image>("gallery/arena_arch");
    arch.preserveAspect = true;
    o.AddComponent<ButtonPressTween>();
    Button& button = o.AddComponent<Button>();
    button.colors.disabled = button.colors.normal;
    CellContainerArena& cell = o.AddComponent<CellContainerArena>();
    cell.Pack = pack;
    cell.Level = kArenaOpensAt;
    cell.PackS = pack;
    cell.LevelS = gallery_rules::kArenaLevel;
    cell.Arena = true;
    cell.button = button;
    for (const char* side : {"gate_l", "gate_r"}) Picture(Stretched(side, t), std::string("gallery/") + side);
    cell.animHideShowParticks.emplace_back(Player(o, {GateClip(36.0f)}, true));
    SceneObject& ring = Box("Active", t, kCentre, {230.0f, 230.0f}, {});
    Picture(ring, "gallery/active_ring");
    ring.SetActive(false);
    cell.Active = ring;
    SceneObject& lock = Box("Lock", t, kCentre, {120.0f, 120.0f}, {0.0f, -30.0f});
    Picture(lock, "gallery/lock");
    cell.Lock = lock;
    cell.cars = Cars(t, 130.0f);
    cell.arenanamer1 =
        Shadowed(Box("arenanamer1", t, kCentre, {220.0f, 40.0f}, {0.0f, -122.0f}), "", 28, kCream);
    return cell;
}

Strip BuildStrip(Transform& root, LevelGalleryCanvasView& view) {
    Strip s;
    SceneObject& stripObj = CreateObject("ScrollView", &root);
    RectTransform& rt = stripObj.AddComponent<RectTransform>();
    rt.Set({0.0f, 0.0f}, {0.0f, 0.0f}, {gallery_rules::kFirstScreenX / kStripWidth, 0.5f},
           {kStripWidth, kStripHeight}, {gallery_rules::kFirstScreenX, gallery_rules::kStripY});
    view.scrollView = rt;
    s.root = &stripObj.GetTransform();
    for (int p = 1; p <= kPacks; ++p) {
        const auto i = static_cast<std::size_t>(p - 1);
        const float width = kPackStart[i + 1] - kPackStart[i];
        SceneObject& area = Box("pack_" + std::to_string(p), *s.root, {0.0f, 0.5f}, {width, kStripHeight},
                                {kPackStart[i], 0.0f}, {0.0f, 0.5f});
        // The area's own hit surface takes the swipes; the pictures on it take no taps.
        Plain(area, kSkies[i][0], true);
        area.AddComponent<LevelGalleryPackScroll>();
        view.packsTransforms.emplace_back(*area.GetComponent<RectTransform>());
        s.areas[i] = &area.GetTransform();
        Landscape(area.GetTransform(), p, width);
    }
    // The road first, so the cells stand on it.
    Vec2 last{};
    bool first = true;
    for (int p = 1; p <= kPacks; ++p) {
        Transform& area = *s.areas[static_cast<std::size_t>(p - 1)];
        for (int l = 1; l <= kLevels; ++l) {
            const Vec2 at = gallery_layout::CellPosition(p, l);
            if (!first) Road(area, p, last, at);
            first = false;
            last = at;
        }
        Road(area, p, last, gallery_layout::ArenaPosition(p));
        last = gallery_layout::ArenaPosition(p);
    }
    for (int p = 1; p <= kPacks; ++p) {
        Transform& area = *s.areas[static_cast<std::size_t>(p - 1)];
        s.bosses[static_cast<std::size_t>(p - 1)] = &BossFace(area, p);
        for (int l = 1; l <= kLevels; ++l) {
            CellContainer& cell = LevelCell(area, p, l);
            s.cells.emplace_back(cell);
        }
        SceneObject* glow = nullptr;
        s.arenas.emplace_back(ArenaCell(area, p, glow));
        view.particls.emplace_back(*glow);
    }
    return s;
}

/// The counters, the back button and the garage buttons along the top.
void BuildTopBar(Transform& root, LevelGalleryCanvasView& view, SceneObject*& fuelIcon,
                 SceneObject*& premium) {
    SceneObject& back = Box("btn_back", root, kTopLeft, {96.0f, 96.0f}, {64.0f, -60.0f});
    Picture(back, "gallery/back").raycastTarget = true;
    Tappable(back, Call<LevelGalleryCanvasLogic>(view, &LevelGalleryCanvasLogic::ButtonBackClicked));

    const auto pill = [&](const char* name, float x) -> Transform& {
        SceneObject& o = Box(name, root, kTopLeft, {220.0f, 64.0f}, {x, -60.0f}, {0.0f, 0.5f});
        Image& plate = o.AddComponent<Image>("gallery/pill");
        plate.type = ImageType::Sliced;
        plate.raycastTarget = false;
        return o.GetTransform();
    };
    Transform& rubies = pill("rubies", 140.0f);
    Picture(Box("icon", rubies, kLeftEdge, {56.0f, 56.0f}, {28.0f, 2.0f}), "items/ruby");
    view.txtRubies = Words(Box("txtRubies", rubies, kLeftEdge, {150.0f, 50.0f}, {62.0f, 0.0f}, {0.0f, 0.5f}),
                           "0", 36, kCream, TextAnchor::MiddleLeft);
    Transform& fuel = pill("fuel", 380.0f);
    SceneObject& can = Box("fuelIcon", fuel, kLeftEdge, {52.0f, 52.0f}, {30.0f, 2.0f});
    Picture(can, "hud/fuel");
    fuelIcon = &can;
    view.txtEnergy = Words(Box("txtEnergy", fuel, kLeftEdge, {150.0f, 50.0f}, {64.0f, 0.0f}, {0.0f, 0.5f}),
                           "0", 36, kCream, TextAnchor::MiddleLeft);
    SceneObject& inf = Box("InfEnergy", fuel, kLeftEdge, {76.0f, 42.0f}, {104.0f, 0.0f});
    Picture(inf, "hud/infinity");
    view.InfEnergy = inf;
    // A plus at the end of each counter: the coins-and-fuel window on its coins or fuel panel.
    const auto more = [](const char* name, Transform& pill, bool coins) {
        SceneObject& o = Box(name, pill, kRightEdge, {52.0f, 52.0f}, {-30.0f, 0.0f});
        Picture(o, "hud/round_button", kGreen).raycastTarget = true;
        Picture(Box("icon", o.GetTransform(), kCentre, {32.0f, 32.0f}, {}), "hud/plus");
        Tappable(o, [coins] { gallery_start::ShowBuyCanvasWindow(coins); });
    };
    more("btn_more_rubies", rubies, true);
    more("btn_more_fuel", fuel, false);

    view.btnShop =
        IconButton("btn_garage", root, kTopRight, {104.0f, 104.0f}, {-66.0f, -62.0f}, "hud/round_button");
    view.btnShop->GetComponent<Image>()->color = {0.62f, 0.72f, 0.86f, 1.0f};
    Picture(Box("icon", view.btnShop->GetTransform(), kCentre, {76.0f, 76.0f}, {}), "hud/garage");
    // The garage lights this glow, under the button's face, while something is affordable.
    RaceShopHooks::SetShopButton(&GarageGlow(view.btnShop->Owner()));
    view.btnPremiumShop =
        IconButton("btn_premium", root, kTopRight, {104.0f, 104.0f}, {-184.0f, -62.0f}, "gallery/premium");
    SceneObject& marker =
        Box("marker", view.btnPremiumShop->GetTransform(), kTopRight, {44.0f, 44.0f}, {-12.0f, -12.0f});
    Picture(marker, "gallery/marker");
    premium = &marker;
}

/// The special-mission button at the lower left in its three looks, and its two windows.
void BuildMissions(Transform& root, LevelGalleryCanvasView& view) {
    const Vec2 place{-90.0f, 86.0f};
    constexpr Vec2 kButton{136.0f, 136.0f};
    Button& locked =
        IconButton("MissionsBtn_inactive", root, kBottomRight, kButton, place, "gallery/mission_locked");
    view.MissionsBtn_inactive = locked;
    for (int n = 2; n <= 6; ++n) {
        SceneObject& pips = Stretched("pips_" + std::to_string(n), locked.GetTransform());
        Picture(pips, "gallery/mission_pips_" + std::to_string(n));
        pips.SetActive(false);
        view.MissionsInactiveButSprites.emplace_back(pips);
    }
    Button& active = IconButton("MissionsBtn_active", root, kBottomRight, kButton, place, "gallery/mission");
    Player(active.Owner(), {Pulse("mission_call", 1.0f, 1.07f, 1.2f)}, false).playAutomatically = true;
    view.MissionsBtn_active = active;
    SceneObject& reloading = Box("Missions_reloading", root, kBottomRight, kButton, place);
    Picture(reloading, "gallery/mission_clock");
    view.Missions_reloading = reloading;
    SceneObject& time = Box("MissionTime", reloading.GetTransform(), kTop, {170.0f, 44.0f}, {0.0f, 16.0f});
    view.MissionTime = Shadowed(time, "", 34, kCream);
    Button& refresh = IconButton("MissionsBtn_refresh", root, kBottomRight, {88.0f, 66.0f},
                                 place + Vec2{-120.0f, -30.0f}, "hud/video");
    view.MissionsBtn_refresh = refresh;
    SceneObject& caption =
        Box("caption", root, kBottomRight, {300.0f, 36.0f}, place + Vec2{-80.0f, 30.0f}, {1.0f, 0.5f});
    Localize("SPECIAL MISSION", Shadowed(caption, "", 24, kCream, TextAnchor::MiddleRight));

    Transform* panel = nullptr;
    SceneObject& lockWindow = Window("MissionLockWindow", root, {620.0f, 360.0f}, panel);
    view.MissionLockWindow = lockWindow;
    Picture(Box("icon", *panel, kTop, {120.0f, 120.0f}, {0.0f, -90.0f}), "gallery/mission_locked");
    Text& why = Label(Box("text", *panel, kCentre, {540.0f, 110.0f}, {0.0f, -30.0f}),
                      Texts::Fill("OPEN LEVEL * TO UNLOCK SPECIAL MISSIONS!",
                                  std::to_string(gallery_rules::kMissionUnlockLevels)),
                      30, kInk);
    why.wrap = true;
    view.MissionLockWindowClose = IconButton("MissionLockWindowClose", *panel, kTopRight, {80.0f, 80.0f},
                                             {-10.0f, -10.0f}, "gallery/close");

    SceneObject& briefing = Window("MissionBriffingWindow", root, {700.0f, 460.0f}, panel);
    view.MissionBriffingWindow = briefing;
    Localize("SPECIAL MISSION",
             Label(Box("title", *panel, kTop, {600.0f, 60.0f}, {0.0f, -50.0f}), "", 44, kInk));
    Picture(Box("icon", *panel, kTopLeft, {110.0f, 110.0f}, {110.0f, -160.0f}), "gallery/mission");
    Text& goal =
        Label(Box("MissionBriffingText", *panel, kTop, {420.0f, 110.0f}, {60.0f, -160.0f}), "", 34, kInk);
    goal.wrap = true;
    view.MissionBriffingText = goal;
    SceneObject& reward = Box("reward", *panel, kCentre, {300.0f, 60.0f}, {0.0f, -40.0f});
    Localize("REWARD",
             Label(Box("what", reward.GetTransform(), kLeftEdge, {150.0f, 50.0f}, {0.0f, 0.0f}, {0.0f, 0.5f}),
                   "", 30, kInk, TextAnchor::MiddleLeft));
    Picture(Box("ruby", reward.GetTransform(), kLeftEdge, {52.0f, 52.0f}, {176.0f, 0.0f}), "items/ruby");
    view.MissionBriffingRubis = Label(Box("MissionBriffingRubis", reward.GetTransform(), kLeftEdge,
                                          {120.0f, 50.0f}, {206.0f, 0.0f}, {0.0f, 0.5f}),
                                      "", 36, kInk, TextAnchor::MiddleLeft);
    Button& start =
        WindowButton("MissionBriffingStart", *panel, kBottom, {230.0f, 92.0f}, {120.0f, 92.0f}, "", kGreen);
    Localize("GO!", CaptionOf(start));
    start.isDefault = true;  // Return
    CostTag(start.GetTransform(), GameEnergyLogic::StartCost(game_rules::RunKind::Mission));
    view.MissionBriffingStart = start;
    Button& reroll =
        WindowButton("MissionBriffingRefresh", *panel, kBottom, {270.0f, 92.0f}, {-165.0f, 92.0f}, "", kBlue);
    // Two words on one line: a size smaller than Go's.
    Localize("NEW MISSION", CaptionOf(reroll)).fontSize = 26;
    Picture(Box("video", reroll.GetTransform(), {0.5f, 0.0f}, {56.0f, 42.0f}, {0.0f, -20.0f}), "hud/video");
    view.MissionBriffingRefresh = reroll;
    view.MissionBriffingClose = IconButton("MissionBriffingClose", *panel, kTopRight, {80.0f, 80.0f},
                                           {-10.0f, -10.0f}, "gallery/close");
}

/// The arena briefing, shared by the four arena cells.
void BuildArenaBriefing(Transform& root, Strip& strip, LevelGalleryCanvasView& view) {
    Transform* panel = nullptr;
    SceneObject& window = Window("ArenaBriefing", root, {860.0f, 560.0f}, panel);
    StartArenaForButton& briefing = window.AddComponent<StartArenaForButton>();
    briefing.arenanamer1 =
        Label(Box("arenanamer1", *panel, kTop, {600.0f, 60.0f}, {0.0f, -50.0f}), "", 44, kInk);
    Text& goal = Label(Box("ForLocal", *panel, kTop, {760.0f, 80.0f}, {0.0f, -118.0f}), "", 30, kInk);
    goal.wrap = true;
    briefing.ForLocal = goal;
    briefing.txtEnergy = view.txtEnergy;
    const char* parts[] = {"hud/premium_antigravs", "hud/premium_nitro", "hud/premium_gun",
                           "hud/premium_tank"};
    const auto clips = PartClips();
    std::vector<Ref<AnimationPlayer>> fills;
    for (int i = 0; i < kPacks; ++i) {
        SceneObject& slot = Box("part_" + std::to_string(i + 1), *panel, kCentre, {180.0f, 130.0f},
                                {-294.0f + 196.0f * static_cast<float>(i), 10.0f});
        Picture(slot, "gallery/part_slot");
        SceneObject& picture = Box("picture", slot.GetTransform(), kCentre, {160.0f, 114.0f}, {});
        Picture(picture, parts[i]);
        AnimationPlayer& player = picture.AddComponent<AnimationPlayer>();
        for (const auto& c : clips) player.AddClip(c);
        player.unscaledTime = true;
        fills.emplace_back(player);
    }
    // Under the Go button: the padlock a closed arena's briefing shows in its place.
    Picture(Box("locked", *panel, kBottom, {90.0f, 90.0f}, {150.0f, 96.0f}), "gallery/lock");
    Button& go = WindowButton("btnBrifingGo", *panel, kBottom, {250.0f, 96.0f}, {150.0f, 96.0f}, "", kGreen);
    Localize("GO!", CaptionOf(go));
    go.isDefault = true;  // Return
    CostTag(go.GetTransform(), GameEnergyLogic::StartCost(game_rules::RunKind::Arena));
    briefing.btnBrifingGo = go;
    Button& prize =
        WindowButton("btnGoVazivuvizurr", *panel, kBottom, {300.0f, 96.0f}, {-170.0f, 96.0f}, "", kPurple);
    Localize("THE PRIZE", CaptionOf(prize));
    briefing.btnGoVazivuvizurr = prize;
    Button& close =
        IconButton("btnCloseBrifing", *panel, kTopRight, {80.0f, 80.0f}, {-10.0f, -10.0f}, "gallery/close");
    for (const auto& ref : strip.arenas) {
        CellContainerArena& cell = *ref.Get();
        cell.brifing = window;
        cell.btnCloseBrifing = close;
        cell.fakeButton = go.Owner();
        cell.fills = fills;
        cell.CCA = strip.arenas;
        cell.CC = strip.cells;
        cell.txtEnergy = view.txtEnergy;
    }
}

/// The hand tutorial on level 1-1: the barrier in front of the cell, the hand, the tutorial's
/// button over the cell and its panel with its own fuel counter and the cost of a race.
void BuildTutorial(Strip& strip, SceneObject& fuelText, SceneObject& fuelIcon) {
    Transform& area = *strip.areas[0];
    const Vec2 cell = gallery_layout::CellPosition(1, 1);
    SceneObject& root = OnStrip("LevelGalleryTutorial", area, 1, {420.0f, 420.0f}, cell);
    Transform& t = root.GetTransform();
    LevelGalleryTutorial& tutorial = root.AddComponent<LevelGalleryTutorial>();
    tutorial.fuelText = fuelText;
    tutorial.fuelIco = fuelIcon;
    SceneObject& barrier = Box("barrier", t, kCentre, {150.0f, 60.0f}, {0.0f, -10.0f});
    SceneObject& bar =
        Box("bar", barrier.GetTransform(), kLeftEdge, {150.0f, 60.0f}, {16.0f, 0.0f}, {0.107f, 0.5f});
    Picture(bar, "gallery/start_bar");
    tutorial.animHideShowParticks.emplace_back(Player(barrier, {BarrierClip()}, true));
    SceneObject& go = Box("btn_tutorial", t, kCentre, kCellSize, {});
    Plain(go, kClear, true);
    Tappable(go, Call(tutorial, &LevelGalleryTutorial::AnimateFuelAndGo));
    SceneObject& hand = Box("hand", t, kCentre, {110.0f, 128.0f}, {36.0f, 110.0f});
    Picture(hand, "gallery/hand");
    Player(hand, {Pulse("hand_tap", 1.0f, 0.86f, 0.8f)}, true).playAutomatically = true;

    SceneObject& panel = Box("panel", t, kCentre, {440.0f, 220.0f}, {330.0f, 150.0f});
    Image& plate = panel.AddComponent<Image>("ui/panel");
    plate.type = ImageType::Sliced;
    plate.raycastTarget = false;
    Transform& p = panel.GetTransform();
    Text& hint = Localize("Tap the first level to race!",
                          Label(Box("hint", p, kTop, {400.0f, 80.0f}, {0.0f, -56.0f}), "", 30, kInk));
    hint.wrap = true;
    tutorial.textRaceCosts = Label(Box("textRaceCosts", p, kCentre, {400.0f, 40.0f}, {0.0f, -18.0f}),
                                   Texts::Get("A RACE COSTS * FUEL"), 24, {0.45f, 0.4f, 0.5f, 1.0f});
    Picture(Box("can", p, kBottom, {44.0f, 44.0f}, {-40.0f, 40.0f}), "hud/fuel");
    tutorial.energy = Label(Box("energy", p, kBottom, {100.0f, 44.0f}, {-12.0f, 40.0f}, {0.0f, 0.5f}), "", 34,
                            kInk, TextAnchor::MiddleLeft);
}

}  // namespace

void BuildLevelsScene() {
    SceneObject& canvasObj = core_scenes::ScreenCanvas("LevelGalleryCanvas", 0);
    // Every fixed label follows the language through this holder.
    LocalizationObjectReferences& texts = canvasObj.AddComponent<LocalizationObjectReferences>();
    canvasObj.GetComponent<Canvas>()->screenMatchMode = ScreenMatchMode::Expand;
    Transform& root = canvasObj.GetTransform();
    Plain(Stretched("sky", root), kSkyTop, false);
    // The view's fields are all set before the build ends, when it and every cell wake.
    LevelGalleryCanvasView& view = canvasObj.AddComponent<LevelGalleryCanvasView>();
    Strip strip = BuildStrip(root, view);
    SceneObject* fuelIcon = nullptr;
    SceneObject* marker = nullptr;
    BuildTopBar(root, view, fuelIcon, marker);
    BuildMissions(root, view);
    // Bottom left, under the first cells: the reward-video pair (free rubies, free fuel), shown
    // whenever the gallery is.
    BuildVideoButtons(
        Box("RewardVideos", root, kBottomLeft, {340.0f, 180.0f}, {200.0f, 100.0f}).GetTransform(), texts);
    BuildArenaBriefing(root, strip, view);
    BuildTutorial(strip, view.txtEnergy->Owner(), *fuelIcon);

    LevelParticlsBossOff& bosses = canvasObj.AddComponent<LevelParticlsBossOff>();
    Ref<SceneObject>* faces[] = {&bosses.Boss9lvl, &bosses.Boss18lvl, &bosses.Boss27lvl, &bosses.Boss36lvl};
    for (std::size_t p = 0; p < kPacks; ++p) *faces[p] = *strip.bosses[p];
    bosses.marker = *marker;

    FacebookFriendsLevelLogic& friends = canvasObj.AddComponent<FacebookFriendsLevelLogic>();
    for (const auto& cell : strip.cells) friends.containers.emplace_back(cell);
    // The social window comes with the gallery (nothing opens it); closing it clears the flag.
    if (SceneObject* social =
            Engine::Get().GetTemplates().Instantiate("GUI/FB_connect_Bonus", nullptr, true)) {
        social->SetActive(false);
        if (Transform* closeAt = social->GetTransform().Find("Panel/Close")) {
            const Ref<LevelGalleryCanvasView> self(view);
            if (Button* close = closeAt->Object().GetComponent<Button>())
                close->onClick.Bind([self] {
                    if (LevelGalleryCanvasView* v = self.Get()) v->CLOSEBTN(true);
                });
        }
    }
}
