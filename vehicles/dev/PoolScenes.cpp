/*
 * Builds four developer scenes around the effect and debris pool: a button panel for single
 * effects, a target circling a turning centre, a yard of obstacles that throw their debris, and a
 * gallery of pictures in pages. Each Build function only creates objects and fills in their
 * references; the components then do the work in Start, Update and OnGUI. The yard and the
 * gallery's obstacle page both read the kFamilies table, so a change there shows in both. In the
 * gallery, the page builders return the box each page covers, and Show frames the camera on that
 * box.
 */
#include "vehicles/dev/PoolScenes.hpp"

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
#include "vehicles/dev/TestRoad.hpp"
#include "vehicles/pool/ObjectActor.hpp"
#include "vehicles/pool/ParticleHelpers.hpp"
#include "vehicles/pool/Pool.hpp"
#include "vehicles/pool/PoolTemplates.hpp"

namespace {

using engine::Vec2;
using engine::Vec3;

engine::SceneObject& MakeSprite(const std::string& name, std::string_view collection, std::string_view sprite,
                                Vec3 at, engine::Transform* parent = nullptr) {
    engine::SceneObject& o = engine::CreateObject(name, parent);
    o.GetTransform().SetPosition(at);
    o.AddComponent<engine::SpriteRenderer>(collection, sprite);
    return o;
}

/// A full-screen, see-through panel for buttons at fixed screen points.
bool BeginPanel(const char* name) {
    ImGui::SetNextWindowPos({0.0f, 0.0f});
    ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
    // ImGui needs an End for each Begin, even when Begin returns false, so callers put ImGui::End
    // outside the if.
    return ImGui::Begin(name, nullptr, TestRoad::kPanelFlags);
}

// ---- test_pool -----------------------------------------------------------------------------------

/// The buttons of one column: their labels and what they do.
struct PoolButton {
    const char* label;
    int column;
    int row;
    Pool::Explosion effect;
    Pool::Scraps scrap;
};

// Lists the panel's buttons: explosions 0 to 10, 11 to 20 and 21 to 25 in columns 1 to 3, and the
// ten scraps in column 4. The buttons keep bare pointers into the label strings, which is why both
// label arrays are static: they must outlive the returned vector. The label is also the button's
// ImGui ID, so no two may be the same.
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
    // The number picks the label and is also cast to the enum, so label and effect agree only
    // while the enumerators' values follow their numbers. Value 13 gives "exp13" in column 2, row
    // 2.
    const auto effect = [&](int value, int column, int row) {
        buttons.push_back({effectLabels[static_cast<std::size_t>(value)].c_str(), column, row,
                           static_cast<Pool::Explosion>(value), Pool::Scraps::none});
    };
    for (int i = 0; i <= 10; ++i) effect(i, 1, i);
    for (int i = 11; i <= 20; ++i) effect(i, 2, i - 11);
    for (int i = 21; i <= 25; ++i) effect(i, 3, i - 21);
    for (int i = 1; i <= 10; ++i) {
        buttons.push_back({scrapLabels[static_cast<std::size_t>(i - 1)].c_str(), 4, i - 1,
                           Pool::Explosion::none, static_cast<Pool::Scraps>(i)});
    }
    return buttons;
}

void BuildTestPool() {
    TestRoad::Camera({2.0f, 1.0f, -10.0f}, 7.0f, {0.55f, 0.78f, 0.93f, 1.0f});
    MakeSprite("Ground", "world", "ground", {2.0f, -3.3f, 1.0f})
        .GetTransform()
        .SetLocalScale({12.0f, 1.0f, 1.0f});
    // An empty object that only marks where the explosion buttons set their effects off.
    engine::SceneObject& point = engine::CreateObject("dynamicPoint");
    point.GetTransform().SetPosition({6.0f, -1.0f, 0.0f});
    engine::CreateObject("test_pool").AddComponent<test_pool>().dynamicPoint =
        engine::Ref<engine::SceneObject>(point);
}

// ---- RadianTest ----------------------------------------------------------------------------------

void BuildRadianTest() {
    TestRoad::Camera({0.0f, 0.0f, -10.0f}, 4.0f, {0.12f, 0.14f, 0.25f, 1.0f});
    engine::SceneObject& centre = MakeSprite("Center", "sky", "orbiter", {0.0f, 0.0f, 0.0f});
    centre.AddComponent<Rotate>();
    // RadianTest takes its radius and starting angle from where this stands, so moving it changes
    // the circle.
    engine::SceneObject& target = MakeSprite("Target", "items", "ruby", {2.0f, 1.0f, 0.0f});
    auto& test = engine::CreateObject("RadianTest").AddComponent<RadianTest>();
    test.Center = engine::Ref<engine::SceneObject>(centre);
    test.Target = engine::Ref<engine::SceneObject>(target);
}

// ---- ScrapGallery --------------------------------------------------------------------------------

/// An obstacle picture and the run of its debris pictures.
struct Family {
    std::string_view obstacle;
    // The pieces are reached by adding 0 to pieces - 1 to this value, so they must be consecutive
    // enumerators: sc_beams5 with 4 pieces runs up to sc_beams8.
    Pool::ScrapDynamic first;
    int pieces;
};

// The order sets the layout: the first eight stand in the yard's upper row and in the left column
// of the gallery's obstacle page, the rest in the lower row and the right column. The yard has
// room for 16; a 17th would land on top of the ninth.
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

// ---- TestSrcapObjects ----------------------------------------------------------------------------

constexpr int kYardColumns = 8;
constexpr float kYardSpacing = 3.2f;

/// Every obstacle family on two rows, each set to throw one of each of its debris pictures.
void BuildTestSrcapObjects() {
    TestRoad::Camera({0.0f, 1.5f, -10.0f}, 7.5f, {0.55f, 0.78f, 0.93f, 1.0f});
    for (std::size_t f = 0; f < std::size(kFamilies); ++f) {
        const Family& family = kFamilies[f];
        const auto column = static_cast<float>(f % kYardColumns);
        const float row = f < kYardColumns ? 3.0f : -1.5f;
        // Columns are centred on x = 0: column 0 stands at (0 - 3.5) * 3.2 = -11.2 and column 7 at
        // 11.2.
        engine::SceneObject& obstacle =
            MakeSprite(std::string(family.obstacle), "obstacles", family.obstacle,
                       {(column - (kYardColumns - 1) * 0.5f) * kYardSpacing, row, 0.0f});
        obstacle.SetTag("Object");
        auto& actor = obstacle.AddComponent<ObjectActor>();
        for (int i = 0; i < family.pieces; ++i) {
            // The 1 is how many of this piece to throw.
            actor.scrapsDynamicObject.push_back(
                {static_cast<Pool::ScrapDynamic>(static_cast<int>(family.first) + i), 1});
        }
    }
    engine::CreateObject("TestSrcapObjects").AddComponent<TestSrcapObjects>();
}

/// One picture of a gallery row.
struct Shown {
    std::string collection;
    std::string sprite;
};

/// Lays rows of pictures out left to right, each row under the last, from a page's top left, and
/// keeps the box they cover.
class Rows {
public:
    // The y axis points up, so y_ starts at the top and falls with each row; it is the top edge of
    // the next row, while x_ is the left edge of the next picture.
    Rows(Vec2 topLeft, float gap) : left_(topLeft.x), x_(topLeft.x), y_(topLeft.y), gap_(gap) {
        covered_ = {topLeft.x, topLeft.y, 0.0f, 0.0f};
    }

    // Takes two passes, because each picture is centred on the row's height and the tallest must
    // be known before the first is placed. A picture that FindSprite does not find is left out of
    // both passes and leaves no hole in the row.
    void Row(const std::vector<Shown>& pictures) {
        float height = 0.0f;
        for (const Shown& p : pictures) {
            if (const engine::Sprite* s = engine::FindSprite(p.collection, p.sprite)) {
                height = std::max(height, s->WorldSize().y);
            }
        }
        for (const Shown& p : pictures) {
            const engine::Sprite* s = engine::FindSprite(p.collection, p.sprite);
            if (!s) continue;
            // For a picture 2 wide and 4 high with its pivot at (0.5, 0), the middle lies 2 above
            // the pivot. As the tallest in a row whose top is 0, its middle belongs at -2, so the
            // object goes to -4.
            const Vec2 size = s->WorldSize();
            // Sprites stand on their pivot: place the picture's middle in its cell.
            const Vec2 pivotToMiddle{(0.5f - s->pivot.x) * size.x, (0.5f - s->pivot.y) * size.y};
            MakeSprite(p.sprite, p.collection, p.sprite,
                       {x_ + size.x * 0.5f - pivotToMiddle.x, y_ - height * 0.5f - pivotToMiddle.y, 0.0f});
            x_ += size.x + gap_;
        }
        // x_ already includes the gap after the last picture, which is not part of the box.
        right_ = std::max(right_, x_ - gap_);
        y_ -= height + gap_;
        x_ = left_;
    }

    /// The box of the rows so far: lower-left corner and size.
    engine::Rect Covered() const { return {left_, y_ + gap_, right_ - left_, covered_.y - y_ - gap_}; }

private:
    float left_;
    float x_;
    float y_;
    float gap_;
    // Starts at 0 and only grows, so the widths are right only for pages at x = 0 or further
    // right.
    float right_ = 0.0f;
    // Only its y is read again, as the fixed top from which Covered measures the height. Covered
    // also takes back the gap below the last row, so it needs at least one row: top 0, one row 2
    // high and a gap of 0.3 leave y_ at -2.3 and give a box from -2, 2 high.
    engine::Rect covered_;
};

// Both ends are included: "obj_" from 1 to 10 gives ten names, obj_1 to obj_10.
std::vector<Shown> Run(std::string_view collection, std::string_view stem, int first, int last) {
    std::vector<Shown> out;
    for (int i = first; i <= last; ++i)
        out.push_back({std::string(collection), std::string(stem) + std::to_string(i)});
    return out;
}

/// Pages, side by side: enemies 1 to 8, enemies 9 to 16, obstacles, other debris and projectiles,
/// and the pooled effects.
constexpr float kPageWidth = 40.0f;
constexpr int kPages = 5;
// Show starts the effects when it gets this index, so it must match the place of the effects page
// in both kPageNames and gallery.pages.
constexpr int kEffectsPage = 4;
/// The effects page: a grid of this many columns, this far apart.
constexpr int kEffectColumns = 5;
constexpr float kEffectSpacing = 4.5f;
// Anchors are handed out by position, these first and the bonuses after them, so adding an entry
// moves the later ones along the grid.
constexpr Pool::Explosion kEffects[] = {
    Pool::Explosion::exp2,  Pool::Explosion::exp5,  Pool::Explosion::exp7,  Pool::Explosion::exp9,
    Pool::Explosion::exp25, Pool::Explosion::exp26, Pool::Explosion::exp27, Pool::Explosion::exp28,
    Pool::Explosion::exp29, Pool::Explosion::exp30, Pool::Explosion::exp31,
};
constexpr Pool::Bonus kBonusEffects[] = {Pool::Bonus::flip, Pool::Bonus::health, Pool::Bonus::turbo,
                                         Pool::Bonus::bomb};
// 11 explosions and 4 bonuses make 15, which fills three rows of five.
constexpr int kEffectCount = static_cast<int>(std::size(kEffects) + std::size(kBonusEffects));
/// Room above a page for the buttons, as a share of the view's height.
constexpr float kButtonRoom = 0.1f;

Vec2 PageTopLeft(int page) {
    return {kPageWidth * static_cast<float>(page), 0.0f};
}

// The page number also chooses the enemies: page 0 shows 1 to 8 and page 1 shows 9 to 16, so this
// builder fits only the first two pages.
engine::Rect BuildEnemyPage(int page) {
    Rows rows(PageTopLeft(page), 0.3f);
    for (int n = 8 * page + 1; n <= 8 * page + 8; ++n) {
        // The car whole and in its two damage skins, then its debris.
        std::vector<Shown> row;
        for (int skin = 0; skin <= 2; ++skin) {
            row.push_back({"enemies", "enemy_" + std::to_string(n) + "_" + std::to_string(skin)});
        }
        for (int i = 1; i <= 5; ++i) {
            row.push_back(
                {std::string(kScrapsCollection), "sc_en_" + std::to_string(n) + "_" + std::to_string(i)});
        }
        rows.Row(row);
    }
    return rows.Covered();
}

engine::Rect BuildObstaclePage(int page) {
    const Vec2 topLeft = PageTopLeft(page);
    constexpr std::size_t kLeftColumn = 8;
    const auto rowOf = [](const Family& family) {
        std::vector<Shown> row = {{"obstacles", std::string(family.obstacle)}};
        for (int i = 0; i < family.pieces; ++i) {
            const auto piece = static_cast<Pool::ScrapDynamic>(static_cast<int>(family.first) + i);
            row.push_back({std::string(kScrapsCollection), std::string(Pool::SpriteName(piece))});
        }
        return row;
    };
    Rows left(topLeft, 0.3f);
    for (std::size_t f = 0; f < kLeftColumn; ++f) left.Row(rowOf(kFamilies[f]));
    const engine::Rect a = left.Covered();
    // The right column starts 1 unit past the widest row on the left, so the left one has to be
    // laid out completely first.
    Rows right({a.x + a.w + 1.0f, topLeft.y}, 0.3f);
    for (std::size_t f = kLeftColumn; f < std::size(kFamilies); ++f) right.Row(rowOf(kFamilies[f]));
    const engine::Rect b = right.Covered();
    // The box must hold both columns, so it reaches down to the lower of the two bottoms; their
    // top is the same.
    const float bottom = std::min(a.y, b.y);
    return {a.x, bottom, b.x + b.w - a.x, topLeft.y - bottom};
}

engine::Rect BuildDebrisPage(int page) {
    Rows rows(PageTopLeft(page), 0.35f);
    const std::string debris(kDebrisCollection);
    rows.Row(Run(debris, "obj_", 1, 10));
    rows.Row(Run(debris, "trash_", 1, 13));
    std::vector<Shown> car = {{"cars", "player_body"}};
    for (const Shown& s : Run(debris, "car_panel_", 1, 5)) car.push_back(s);
    for (const Shown& s : Run(debris, "car_shard_", 1, 5)) car.push_back(s);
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
    return rows.Covered();
}

/// Moves the camera from page to page, each framed whole under the buttons.
class ScrapGallery : public engine::GuiBehaviour {
public:
    static constexpr std::array<const char*, kPages> kPageNames = {"Enemies 1-8", "Enemies 9-16", "Obstacles",
                                                                   "Debris", "Effects"};

    engine::Ref<engine::Camera> camera;
    // Indexed by page like kPageNames. BuildScrapGallery fills these and the camera, and both must
    // be set before Start shows page 0.
    std::array<engine::Rect, kPages> pages{};
    /// Where the effects page shows each effect; the pickup effects follow theirs.
    std::vector<engine::Ref<engine::SceneObject>> anchors;

    void Start() override { Show(0); }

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
        engine::Camera* c = camera.Get();
        if (!c) return;
        const engine::Rect& r = pages[static_cast<std::size_t>(page)];
        // Half the view's height, taken from whichever side of the page is the tighter fit, plus a
        // margin. A page 20 wide and 10 high at 16:9 needs max(5, 5.625) * 1.1 + 0.3, about 6.49.
        const float half = std::max(r.h * 0.5f, r.w * 0.5f / c->Aspect()) * (1.0f + kButtonRoom) + 0.3f;
        c->orthographicSize = half;
        // The page's top sits just under the buttons.
        c->GetTransform().SetPosition({r.x + r.w * 0.5f, r.y + r.h - half * (1.0f - kButtonRoom), -10.0f});
        if (page == kEffectsPage) PlayEffects();
    }

    /// Fills the pool on first use and sets every pooled effect off at its place on the page.
    void PlayEffects() {
        Pool::Init();
        // Runs on through both loops, in the order BuildEffectsPage made the anchors; there must
        // be kEffectCount of them, as the index is not checked. Explosions get a position, while
        // bonus effects get the anchor's transform itself.
        std::size_t i = 0;
        for (const Pool::Explosion e : kEffects) Pool::Animate(e, anchors[i++]->GetTransform().Position());
        for (const Pool::Bonus b : kBonusEffects) Pool::Animate(b, anchors[i++]->GetTransform());
    }
};

/// The places of the effects page.
engine::Rect BuildEffectsPage(int page, std::vector<engine::Ref<engine::SceneObject>>& anchors) {
    const Vec2 topLeft = PageTopLeft(page);
    // Division rounded up, so a last row that is only partly filled still counts: 16 effects would
    // need 4 rows.
    const int rows = (kEffectCount + kEffectColumns - 1) / kEffectColumns;
    for (int i = 0; i < kEffectCount; ++i) {
        engine::SceneObject& at = engine::CreateObject("EffectPlace");
        // Each place is the middle of its cell: effect 7 is in column 2, row 1, so it stands 11.25
        // right of and 6.75 below the page's top left.
        at.GetTransform().SetPosition(
            {topLeft.x + kEffectSpacing * (static_cast<float>(i % kEffectColumns) + 0.5f),
             topLeft.y - kEffectSpacing * (static_cast<float>(i / kEffectColumns) + 0.5f), 0.0f});
        anchors.emplace_back(at);
    }
    return {topLeft.x, topLeft.y - kEffectSpacing * static_cast<float>(rows), kEffectSpacing * kEffectColumns,
            kEffectSpacing * static_cast<float>(rows)};
}

void BuildScrapGallery() {
    // This position and size are only a start; Show replaces both as soon as page 0 is shown.
    engine::Camera& camera = TestRoad::Camera({0.0f, 0.0f, -10.0f}, 10.0f, {0.93f, 0.9f, 0.84f, 1.0f});
    auto& gallery = engine::CreateObject("ScrapGallery").AddComponent<ScrapGallery>();
    gallery.camera = engine::Ref<engine::Camera>(camera);
    // Each builder gets the index its box has in this list, so the buttons and the pages' places
    // agree. BuildEffectsPage also fills the gallery's anchors along the way.
    gallery.pages = {BuildEnemyPage(0), BuildEnemyPage(1), BuildObstaclePage(2), BuildDebrisPage(3),
                     BuildEffectsPage(kEffectsPage, gallery.anchors)};
}

}  // namespace

void test_pool::Start() {
    Pool::Init();
}

void test_pool::OnGUI() {
    // Built once, on the first draw, and shared by every test_pool after that.
    static const std::vector<PoolButton> buttons = PoolButtons();
    if (BeginPanel("test_pool")) {
        for (const PoolButton& b : buttons) {
            const Vec2 at = ButtonAt(b.column, b.row);
            ImGui::SetCursorPos({at.x, at.y});
            if (!ImGui::Button(b.label, {kButtonWidth, kButtonHeight})) continue;
            // A button carries either a scrap or an effect, and the unused one is none. Scraps
            // need no point, while an effect button does nothing if dynamicPoint is gone; the
            // "none" button takes the effect path too.
            if (b.scrap != Pool::Scraps::none) {
                Pool::ScrapExample(b.scrap);
            } else if (const engine::SceneObject* point = dynamicPoint.Get()) {
                Pool::Animate(b.effect, point->GetTransform().Position());
            }
        }
    }
    ImGui::End();
}

void TestSrcapObjects::Start() {
    Pool::Init();
}

void TestSrcapObjects::OnGUI() {
    if (BeginPanel("TestSrcapObjects")) {
        ImGui::SetCursorPos({kButton.x, kButton.y});
        if (ImGui::Button("test", {kButtonSize.x, kButtonSize.y})) {
            // One press acts on every obstacle in the scene at once.
            for (const ObjectActor* obstacle : engine::Engine::Get().FindObjectsOfType<ObjectActor>()) {
                Pool::ScrapDynamicDeco(*obstacle);
            }
        }
    }
    ImGui::End();
}

// Stores the radius and the angle from the target to the centre, not the other way round; Update
// makes up for that. With the centre at (0, 0) and the target at (2, 1), dist is about 2.236 and
// angel about -153.4 degrees, kept in radians. The centre's own rotation is not read here.
void RadianTest::Start() {
    const engine::SceneObject* target = Target.Get();
    const engine::SceneObject* centre = Center.Get();
    if (!target || !centre) return;
    const Vec3 t = target->GetTransform().Position();
    const Vec3 c = centre->GetTransform().Position();
    dist = (c.xy() - t.xy()).Length();
    angel = std::atan2(c.y - t.y, c.x - t.x);
}

void RadianTest::Update() {
    engine::SceneObject* target = Target.Get();
    const engine::SceneObject* centre = Center.Get();
    if (!target || !centre) return;
    const Vec3 c = centre->GetTransform().Position();
    // The half turn taken off reverses angel, so that it points from the centre to the target. At
    // rotation 0 the sum is -333.4 degrees, the same as 26.6, and the target stays at (2, 1); at
    // 90 degrees it has moved to (-1, 2).
    const float a = centre->GetTransform().Rotation() * engine::kDeg2Rad - engine::kPi;
    // The position is worked out afresh from the centre each frame, so no error builds up and the
    // target follows if the centre moves.
    target->GetTransform().SetPosition(
        {c.x + dist * std::cos(a + angel), c.y + dist * std::sin(a + angel), 0.0f});
}

void RegisterVehiclePoolScenes(engine::SceneManager& scenes) {
    // Done before the scenes are registered, so the pool's templates are there whichever of the
    // four is built first.
    RegisterPoolTemplates(engine::Engine::Get().GetTemplates());
    scenes.Register("test_pool", BuildTestPool);
    scenes.Register("RadianTest", BuildRadianTest);
    scenes.Register("TestSrcapObjects", BuildTestSrcapObjects);
    scenes.Register("ScrapGallery", BuildScrapGallery);
}
