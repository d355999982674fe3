/*
 * Builds three test scenes in code. One is a panel of buttons that fire pool effects and scraps,
 * one keeps a target at a fixed offset from a turning centre, and one is a gallery of sprites laid
 * out on pages side by side. Each builder creates its objects, then hands the component that runs
 * the scene engine::Ref handles to the ones it needs. Those components look the handles up again
 * at each use and do nothing when one is empty. Registration adds the pool templates first and
 * then the builders under their scene names.
 */
#include "vehicles/pool/PoolScenes.hpp"

#include <imgui.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/SceneObject.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/Sprites.hpp"
#include "vehicles/pool/ParticleHelpers.hpp"
#include "vehicles/pool/Pool.hpp"
#include "vehicles/pool/PoolTemplates.hpp"

namespace {

using engine::Vec2;
using engine::Vec3;

// The panel covers the whole screen, so it must not come to the front when clicked, or it would
// lie over every other window.
constexpr ImGuiWindowFlags kPanelFlags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                                         ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                                         ImGuiWindowFlags_NoBringToFrontOnFocus;

// halfHeight is half the visible height in world units, so 7 shows 14 units from top to bottom.
// The width follows from the screen's shape.
engine::Camera& MakeCamera(Vec3 at, float halfHeight, engine::Color background) {
    engine::SceneObject& o = engine::CreateObject("Main Camera");
    o.SetTag("MainCamera");
    o.GetTransform().SetPosition(at);
    auto& camera = o.AddComponent<engine::Camera>();
    camera.orthographicSize = halfHeight;
    camera.clearViewport = true;
    camera.background = background;
    return camera;
}

engine::SceneObject& MakeSprite(const std::string& name, std::string_view collection, std::string_view sprite,
                                Vec3 at, engine::Transform* parent = nullptr) {
    engine::SceneObject& o = engine::CreateObject(name, parent);
    o.GetTransform().SetPosition(at);
    o.AddComponent<engine::SpriteRenderer>(collection, sprite);
    return o;
}

/// A full-screen, see-through panel for buttons at fixed screen points.
bool BeginPanel(const char* name) {
    // Position and size are set again on every call, so the panel follows a change of display
    // size.
    ImGui::SetNextWindowPos({0.0f, 0.0f});
    ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
    // ImGui wants an End for every Begin, even one that returns false, so callers put ImGui::End
    // outside the if.
    return ImGui::Begin(name, nullptr, kPanelFlags);
}

// ---- test_pool -----------------------------------------------------------------------------------

/// The buttons of one column: their labels and what they do.
struct PoolButton {
    // Not owned: it points into the static label arrays of PoolButtons, which outlive every
    // button.
    const char* label;
    int column;
    int row;
    // Used only when scrap is none; a button with a scrap set never plays its effect.
    Pool::Explosion effect;
    Pool::Scraps scrap;
};

// Makes 36 buttons: effects 0 to 25 in columns 1 to 3 and the ten scraps in column 4. The label
// arrays are static because the buttons keep bare c_str pointers into them; as locals they would
// leave those pointers dangling on return.
std::vector<PoolButton> PoolButtons() {
    // Labels as the panel has always shown them, the blank after "exp1" to "exp9" included.
    static const std::array<std::string, 31> effectLabels = [] {
        std::array<std::string, 31> labels;
        labels[0] = "none";
        for (int i = 1; i <= 30; ++i)
            labels[static_cast<std::size_t>(i)] = "exp" + std::to_string(i) + (i < 10 ? " " : "");
        return labels;
    }();
    static const std::array<std::string, 10> scrapLabels = [] {
        std::array<std::string, 10> labels;
        for (int i = 1; i <= 10; ++i) labels[static_cast<std::size_t>(i - 1)] = "scrap" + std::to_string(i);
        return labels;
    }();
    std::vector<PoolButton> buttons;
    // The number picks the label and is also cast straight to the enum, so label and effect agree
    // only while the enumerator values follow the numbers.
    const auto effect = [&](int value, int column, int row) {
        buttons.push_back({effectLabels[static_cast<std::size_t>(value)].c_str(), column, row,
                           static_cast<Pool::Explosion>(value), Pool::Scraps::none});
    };
    for (int i = 0; i <= 10; ++i) effect(i, 1, i);
    // Rows start again at 0 in each column: effect 14 lands in column 2, row 3.
    for (int i = 11; i <= 20; ++i) effect(i, 2, i - 11);
    for (int i = 21; i <= 25; ++i) effect(i, 3, i - 21);
    for (int i = 1; i <= 10; ++i) {
        // Scraps count from 1 but labels and rows from 0: scrap 10 takes label 9 and row 9.
        buttons.push_back({scrapLabels[static_cast<std::size_t>(i - 1)].c_str(), 4, i - 1,
                           Pool::Explosion::none, static_cast<Pool::Scraps>(i)});
    }
    return buttons;
}

void BuildTestPool() {
    MakeCamera({2.0f, 1.0f, -10.0f}, 7.0f, {0.55f, 0.78f, 0.93f, 1.0f});
    MakeSprite("Ground", "world", "ground", {2.0f, -3.3f, 1.0f})
        .GetTransform()
        .SetLocalScale({12.0f, 1.0f, 1.0f});
    // Marks where the effects play; moving this object moves them.
    engine::SceneObject& point = engine::CreateObject("dynamicPoint");
    point.GetTransform().SetPosition({6.0f, -1.0f, 0.0f});
    engine::CreateObject("test_pool").AddComponent<test_pool>().dynamicPoint =
        engine::Ref<engine::SceneObject>(point);
}

// ---- RadianTest ----------------------------------------------------------------------------------

void BuildRadianTest() {
    MakeCamera({0.0f, 0.0f, -10.0f}, 4.0f, {0.12f, 0.14f, 0.25f, 1.0f});
    engine::SceneObject& centre = MakeSprite("Center", "sky", "orbiter", {0.0f, 0.0f, 0.0f});
    centre.AddComponent<Rotate>();
    engine::SceneObject& target = MakeSprite("Target", "items", "ruby", {2.0f, 1.0f, 0.0f});
    // Both handles must be set by the time Start runs, because Start measures the distance and
    // angle once and Update only reuses them.
    auto& test = engine::CreateObject("RadianTest").AddComponent<RadianTest>();
    test.Center = engine::Ref<engine::SceneObject>(centre);
    test.Target = engine::Ref<engine::SceneObject>(target);
}

// ---- ScrapGallery --------------------------------------------------------------------------------

/// An obstacle picture and the run of its debris pictures.
struct Family {
    std::string_view obstacle;
    // The pieces are reached by adding 0 to pieces - 1 to this value, so a family's enumerators
    // must be consecutive. The first barrel family covers sc_barrel1 to sc_barrel4, and the next
    // begins at sc_barrel5.
    Pool::ScrapDynamic first;
    int pieces;
};

// Order matters: BuildObstaclePage puts the first eight entries in the left column and the rest in
// the right, so wall_brick heads the right one.
constexpr Family kFamilies[] = {
    {"barrel_oil", Pool::ScrapDynamic::sc_barrel1, 4},
    {"barrel_toxic", Pool::ScrapDynamic::sc_barrel5, 4},
    {"barrel_wood", Pool::ScrapDynamic::sc_barrel9, 4},
    {"beam_steel", Pool::ScrapDynamic::sc_beams1, 4},
    {"beam_wood", Pool::ScrapDynamic::sc_beams5, 4},
    {"crate_wood", Pool::ScrapDynamic::sc_boxes1, 6},
    {"box_cardboard", Pool::ScrapDynamic::sc_boxes7, 6},
    {"crate_metal", Pool::ScrapDynamic::sc_boxes13, 6},
    {"wall_brick", Pool::ScrapDynamic::sc_bricks1, 5},
    {"block_stone", Pool::ScrapDynamic::sc_bricks6, 5},
    {"block_concrete", Pool::ScrapDynamic::sc_bricks11, 5},
    {"disc_stone", Pool::ScrapDynamic::sc_circles1, 4},
    {"log_slice", Pool::ScrapDynamic::sc_circles5, 4},
    {"tyre", Pool::ScrapDynamic::sc_circles9, 4},
    {"skull", Pool::ScrapDynamic::sc_skull1, 2},
    {"duct", Pool::ScrapDynamic::duct01, 3},
};

/// One picture of a gallery row.
struct Shown {
    // Owned strings, since many names are put together on the fly and a view of them would dangle.
    std::string collection;
    std::string sprite;
};

/// Lays rows of pictures out left to right, each row under the last, from a page's top left.
class Rows {
public:
    Rows(Vec2 topLeft, float gap) : left_(topLeft.x), x_(topLeft.x), y_(topLeft.y), gap_(gap) {}

    // Goes over the pictures twice: the tallest one must be known before any can be centred on the
    // row's middle line.
    void Row(const std::vector<Shown>& pictures) {
        float height = 0.0f;
        for (const Shown& p : pictures) {
            if (const engine::Sprite* s = engine::FindSprite(p.collection, p.sprite)) {
                height = std::max(height, s->WorldSize().y);
            }
        }
        for (const Shown& p : pictures) {
            const engine::Sprite* s = engine::FindSprite(p.collection, p.sprite);
            // A sprite that is not found takes no room, so the next picture closes up. A row with
            // none found still moves the next row down by the gap.
            if (!s) continue;
            const Vec2 size = s->WorldSize();
            // Sprites stand on their pivot: place the picture's middle in its cell.
            const Vec2 pivotToMiddle{(0.5f - s->pivot.x) * size.x, (0.5f - s->pivot.y) * size.y};
            // For a sprite 2 wide and 4 high with its pivot at the middle of the bottom edge,
            // pivotToMiddle is (0, 2), so the object goes 2 units below the row's middle line and
            // the picture is centred on it.
            MakeSprite(p.sprite, p.collection, p.sprite,
                       {x_ + size.x * 0.5f - pivotToMiddle.x, y_ - height * 0.5f - pivotToMiddle.y, 0.0f});
            // x_ is the left edge of the next cell: from -17, a picture 2 wide with a gap of 0.3
            // moves it to -14.7.
            x_ += size.x + gap_;
        }
        x_ = left_;
        y_ -= height + gap_;
    }

private:
    float left_;
    float x_;
    float y_;
    float gap_;
};

// Both ends are included: 0 to 5 gives six names. A first above last gives an empty list.
std::vector<Shown> Run(std::string_view collection, std::string_view stem, int first, int last) {
    std::vector<Shown> out;
    for (int i = first; i <= last; ++i)
        out.push_back({std::string(collection), std::string(stem) + std::to_string(i)});
    return out;
}

/// Pages, side by side: enemies 1 to 8, enemies 9 to 16, obstacles, other debris and projectiles.
constexpr float kPageWidth = 40.0f;
// Also the gallery camera's half height, so a page top at y = 9 leaves a margin of one unit.
constexpr float kPageHalfHeight = 10.0f;
// Must agree with the page names and with the pages that BuildScrapGallery fills.
constexpr int kPages = 4;

// The camera looks at x = kPageWidth * page, so rows start 17 units left of its centre: page 2 is
// centred on 80 and starts at 63.
Vec2 PageTopLeft(int page) {
    return {kPageWidth * static_cast<float>(page) - 17.0f, 9.0f};
}

void BuildEnemyPage(int page) {
    Rows rows(PageTopLeft(page), 0.3f);
    // Page 0 gives enemies 1 to 8 and page 1 gives 9 to 16, one row each, the enemy first and its
    // five scraps after it.
    for (int n = 8 * page + 1; n <= 8 * page + 8; ++n) {
        std::vector<Shown> row = {{"enemies", "enemy_" + std::to_string(n)}};
        for (int i = 1; i <= 5; ++i) {
            row.push_back(
                {std::string(kScrapsCollection), "sc_en_" + std::to_string(n) + "_" + std::to_string(i)});
        }
        rows.Row(row);
    }
}

void BuildObstaclePage(int page) {
    const Vec2 topLeft = PageTopLeft(page);
    Rows left(topLeft, 0.3f);
    // The right column starts half a page further on, at x = 83 when the left one starts at 63.
    // Each Rows keeps its own height, so the columns do not line up row by row.
    Rows right({topLeft.x + kPageWidth * 0.5f, topLeft.y}, 0.3f);
    for (std::size_t f = 0; f < std::size(kFamilies); ++f) {
        const Family& family = kFamilies[f];
        std::vector<Shown> row = {{"obstacles", std::string(family.obstacle)}};
        for (int i = 0; i < family.pieces; ++i) {
            row.push_back({std::string(kScrapsCollection),
                           std::string(Pool::SpriteName(
                               static_cast<Pool::ScrapDynamic>(static_cast<int>(family.first) + i)))});
        }
        (f < 8 ? left : right).Row(row);
    }
}

void BuildDebrisPage(int page) {
    Rows rows(PageTopLeft(page), 0.35f);
    const std::string debris(kDebrisCollection);
    rows.Row(Run(debris, "obj_", 1, 10));
    rows.Row(Run(debris, "trash_", 1, 13));
    std::vector<Shown> car = {{"cars", "player_body"}};
    for (const Shown& s : Run(debris, "car_panel_", 1, 5)) car.push_back(s);
    for (const Shown& s : Run(debris, "car_part_", 1, 5)) car.push_back(s);
    rows.Row(car);
    rows.Row({{debris, "smoke_puff"},
              {debris, "ice_shard"},
              {debris, "fire_bomb"},
              {debris, "cluster_bomb"},
              {"sky", "balloon"},
              {"sky", "ufo"},
              {"sky", "astronaut"},
              {"sky", "astro_sheep"},
              {"sky", "orbiter"}});
    std::vector<Shown> weapons = Run("weapons", "bomb_", 0, 5);
    for (const char* w : {"bullet", "drill_bullet", "tank_rocket", "meteor_0", "meteor_1", "meteor_2",
                          "ice_block", "ai_bullet"}) {
        weapons.push_back({"weapons", w});
    }
    rows.Row(weapons);
    std::vector<Shown> fx;
    for (const char* f : {"dot", "spark", "smoke", "flame", "bolt", "ring", "star", "glow", "shard", "boom",
                          "cross", "chevron"}) {
        fx.push_back({"fx", f});
    }
    rows.Row(fx);
}

/// Moves the camera from page to page.
class ScrapGallery : public engine::GuiBehaviour {
public:
    // Indexed by page number. Raising kPages without adding a name here would leave a null label
    // for the button.
    static constexpr std::array<const char*, kPages> kPageNames = {"Enemies 1-8", "Enemies 9-16", "Obstacles",
                                                                   "Debris"};

    engine::Ref<engine::SceneObject> camera;

    void OnGUI() override {
        if (BeginPanel("ScrapGallery")) {
            for (int page = 0; page < kPages; ++page) {
                ImGui::SetCursorPos({10.0f + 130.0f * static_cast<float>(page), 10.0f});
                if (ImGui::Button(kPageNames[static_cast<std::size_t>(page)], {120.0f, 35.0f})) Show(page);
            }
        }
        ImGui::End();
    }

    void Show(int page) {
        if (engine::SceneObject* c = camera.Get()) {
            // Only x changes between pages: page 3 puts the camera at x = 120, with the same y and
            // z as when it was built.
            c->GetTransform().SetPosition({kPageWidth * static_cast<float>(page), 0.0f, -10.0f});
        }
    }
};

void BuildScrapGallery() {
    engine::Camera& camera = MakeCamera({0.0f, 0.0f, -10.0f}, kPageHalfHeight, {0.93f, 0.9f, 0.84f, 1.0f});
    // These numbers set where each page lies, and the buttons use the same ones, so they must keep
    // the order of kPageNames.
    BuildEnemyPage(0);
    BuildEnemyPage(1);
    BuildObstaclePage(2);
    BuildDebrisPage(3);
    engine::CreateObject("ScrapGallery").AddComponent<ScrapGallery>().camera =
        engine::Ref<engine::SceneObject>(camera.Owner());
}

}  // namespace

void test_pool::Start() {
    Pool::Init();
}

void test_pool::OnGUI() {
    // Built once, on the first call, and then shared by all later frames.
    static const std::vector<PoolButton> buttons = PoolButtons();
    if (BeginPanel("test_pool")) {
        for (const PoolButton& b : buttons) {
            const Vec2 at = ButtonAt(b.column, b.row);
            ImGui::SetCursorPos({at.x, at.y});
            if (!ImGui::Button(b.label, {kButtonWidth, kButtonHeight})) continue;
            // The scrap is tested first because scrap buttons carry Explosion::none. ScrapExample
            // is given no position, so these buttons work without dynamicPoint.
            if (b.scrap != Pool::Scraps::none) {
                Pool::ScrapExample(b.scrap);
            } else if (const engine::SceneObject* point = dynamicPoint.Get()) {
                Pool::Animate(b.effect, point->GetTransform().Position());
            }
        }
    }
    ImGui::End();
}

void RadianTest::Start() {
    const engine::SceneObject* target = Target.Get();
    const engine::SceneObject* centre = Center.Get();
    // Without both objects dist and angel keep the values they had.
    if (!target || !centre) return;
    const Vec3 t = target->GetTransform().Position();
    const Vec3 c = centre->GetTransform().Position();
    dist = (c.xy() - t.xy()).Length();
    // The angle points from the target to the centre, the reverse of what Update needs. A target
    // at (2, 1) around (0, 0) gives dist of about 2.24 and an angle of about -153 degrees.
    angel = std::atan2(c.y - t.y, c.x - t.x);
}

void RadianTest::Update() {
    engine::SceneObject* target = Target.Get();
    const engine::SceneObject* centre = Center.Get();
    if (!target || !centre) return;
    const Vec3 c = centre->GetTransform().Position();
    // Taking off half a turn flips the stored angle so that it points from centre to target. With
    // the centre at rotation 0 the target above comes back to (2, 1); at 90 degrees it goes to
    // (-1, 2).
    const float a = centre->GetTransform().Rotation() * engine::kDeg2Rad - engine::kPi;
    // The position is worked out afresh from the stored distance and angle, so errors do not add
    // up, and any other move of the target is overwritten. Its z becomes 0.
    target->GetTransform().SetPosition(
        {c.x + dist * std::cos(a + angel), c.y + dist * std::sin(a + angel), 0.0f});
}

void RegisterVehiclePoolScenes(engine::SceneManager& scenes) {
    // Runs before the scenes are registered, so the templates are in place before any of these
    // scenes can be built by name.
    RegisterPoolTemplates(engine::Engine::Get().GetTemplates());
    scenes.Register("test_pool", BuildTestPool);
    scenes.Register("RadianTest", BuildRadianTest);
    scenes.Register("ScrapGallery", BuildScrapGallery);
}
