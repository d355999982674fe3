#include "race/level/GroundTemplates.hpp"

#include <algorithm>
#include <string>

#include "engine/SceneObject.hpp"
#include "engine/Templates.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "race/level/EasyHill2DNode.hpp"
#include "race/level/GroundActivation.hpp"
#include "vehicles/GameLayers.hpp"

namespace ground_templates {
namespace {

// Set 1 meadow, 2 desert canyon, 3 snowy peaks, 4 volcano, 5 the arenas' scrapyard. A strip's top
// stands a little above the collider line, so wheels sink into the grass or snow instead of
// floating on its edge; the decorations stand on that line at 5 to 10 per segment.
constexpr std::array<GroundLook, kSets> kLooks = {{
    {"body_1",
     "strip_1",
     14.0f,
     1.6f,
     0.35f,
     "grounddeco_1",
     {"daisy", "mushroom", "pebble", "tuft_a", "tuft_b", "tulip"},
     5,
     10},
    {"body_2",
     "strip_2",
     14.0f,
     1.3f,
     0.25f,
     "grounddeco_2",
     {"bone", "dry_tuft", "pebble", "rock_small", "sprout_cactus", "succulent"},
     4,
     8},
    {"body_3",
     "strip_3",
     14.0f,
     1.8f,
     0.45f,
     "grounddeco_3",
     {"crystal", "frozen_tuft", "ice_shard", "pinecone", "snow_rock", "snow_tuft"},
     5,
     9},
    {"body_4",
     "strip_4",
     14.0f,
     1.2f,
     0.2f,
     "grounddeco_4",
     {"ash_tuft", "bone_spike", "charred_stump", "crystal_red", "ember_rock", "lava_bubble"},
     5,
     10},
    {"body_5",
     "strip_5",
     14.0f,
     1.1f,
     0.15f,
     "grounddeco_5",
     {"bolt", "can", "gear", "pipe_bit", "spring", "tyre_half"},
     5,
     10},
}};

/// The shape every copy starts with, until the streaming reshapes it from an entry.
constexpr float kTemplateLength = 36.0f;
constexpr int kTemplateSteps = 12;
constexpr float kTemplateThickness = 45.0f;

void Shape(EasyHill2DNode& n) {
    n.p1 = {0.0f, 0.0f};
    n.p2 = {kTemplateLength / 3.0f, 0.0f};
    n.p3 = {2.0f * kTemplateLength / 3.0f, 0.0f};
    n.p4 = {kTemplateLength, 0.0f};
    n.elementNumber = kTemplateSteps;
}

void BuildGround(engine::SceneObject& root, const GroundLook& look) {
    root.SetLayer(GameLayers::Ground());
    auto& body = root.AddComponent<engine::MeshRenderer>();
    body.SetTexture(kGroundCollection, look.body);
    root.AddComponent<engine::EdgeCollider2D>();
    auto& segment = root.AddComponent<EasyHill2DNode>();
    Shape(segment);
    segment.segmentHeight = kTemplateThickness;
    segment.groundStyle = GroundStyle::BEZIER;
    // World-mapped coordinates: neighbouring segments join without a seam.
    segment.textureStyle = TextureStyle::CONSTANT;
    segment.textureRepeatHeight = look.bodyTile;
    segment.sortingLayer = "Ground";
    segment.sortingOrder = 0;

    engine::SceneObject& stripObj = engine::CreateObject("Surface", &root.GetTransform());
    stripObj.GetTransform().SetLocalPosition({0.0f, look.stripLift, 0.0f});
    auto& stripRenderer = stripObj.AddComponent<engine::MeshRenderer>();
    stripRenderer.SetTexture(kGroundCollection, look.strip);
    auto& strip = stripObj.AddComponent<EasyHill2DNode>();
    Shape(strip);
    strip.snapToParent = true;
    strip.groundCollider = false;
    strip.segmentHeight = look.stripHeight;
    strip.groundStyle = GroundStyle::BEZIER;
    // The texture's height spans the strip, its width keeps the texture's aspect along x.
    strip.textureStyle = TextureStyle::FIXED_WIDTH;
    strip.sortingLayer = "Ground";
    strip.sortingOrder = 1;
}

void BuildDeco(engine::SceneObject& root, const GroundLook& look) {
    auto& sprite = root.AddComponent<engine::SpriteRenderer>(look.decoCollection, look.decoNames[0]);
    sprite.SetSortingLayerName("Ground");
    sprite.SetSortingOrder(2);
    auto& decor = root.AddComponent<GroundDecor>();
    decor.sprite = &sprite;
    for (const std::string_view name : look.decoNames) decor.DecorNames.emplace_back(name);
    decor.minPerSegment = look.decoMin;
    decor.maxPerSegment = look.decoMax;
}

}  // namespace

const GroundLook& Look(int set) {
    return kLooks[static_cast<std::size_t>(std::clamp(set, 1, kSets) - 1)];
}

void Register(engine::Templates& templates) {
    for (int set = 1; set <= kSets; ++set) {
        const GroundLook& look = Look(set);
        templates.Register("Ground_" + std::to_string(set),
                           [&look](engine::SceneObject& root) { BuildGround(root, look); });
        templates.Register("GroundDeco_" + std::to_string(set),
                           [&look](engine::SceneObject& root) { BuildDeco(root, look); });
    }
}

}  // namespace ground_templates
