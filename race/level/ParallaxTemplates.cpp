#include "race/level/ParallaxTemplates.hpp"

#include <algorithm>
#include <string>

#include "engine/SceneObject.hpp"
#include "engine/Templates.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "race/level/ParallaxSystem.hpp"

namespace parallax_templates {
namespace {

// Every layer is a picture and its mirror image (the same sprite drawn flipped), each 40 units wide: 80 units
// cover the widest race view (about 75 units at 2.2 : 1 and the camera's largest size), so two copies
// leapfrogging always fill the screen. The sky hangs fixed on the screen; the far range slides back at 8
// percent of the camera's movement, the hills at 20, the near row at 40. Vertical rates stay small, since a
// layer's height follows the camera's height above the level's origin (levels keep within about -30 to 45),
// and each picture reaches far enough down to hide that drift.
constexpr float kTile = 40.0f;
/// The sky is one picture 100 units across: more than the widest view in both directions.
constexpr float kSky = 100.0f;
constexpr std::array<Location, ParallaxSystem::kLocations> kLocationLooks = {{
    {"parallax_1",
     {{{{"sky", ""}, kSky, 0.0f, 0.0f, 0.0f},
       {{"mountains", "mountains_b"}, kTile, -1.0f, 0.08f, 0.03f},
       {{"hills", "hills_b"}, kTile, -6.0f, 0.2f, 0.06f},
       {{"near", "near_b"}, kTile, -11.0f, 0.4f, 0.1f}}}},
    {"parallax_2",
     {{{{"sky", ""}, kSky, 0.0f, 0.0f, 0.0f},
       {{"mountains", "mountains_b"}, kTile, -1.0f, 0.08f, 0.03f},
       {{"hills", "hills_b"}, kTile, -6.0f, 0.2f, 0.06f},
       {{"near", "near_b"}, kTile, -11.0f, 0.4f, 0.1f}}}},
    {"parallax_3",
     {{{{"sky", ""}, kSky, 0.0f, 0.0f, 0.0f},
       {{"mountains", "mountains_b"}, kTile, 0.0f, 0.08f, 0.03f},
       {{"hills", "hills_b"}, kTile, -6.0f, 0.2f, 0.06f},
       {{"near", "near_b"}, kTile, -11.0f, 0.4f, 0.1f}}}},
    {"parallax_4",
     {{{{"sky", ""}, kSky, 0.0f, 0.0f, 0.0f},
       {{"mountains", "mountains_b"}, kTile, -1.0f, 0.08f, 0.03f},
       {{"hills", "hills_b"}, kTile, -6.0f, 0.2f, 0.06f},
       {{"near", "near_b"}, kTile, -11.0f, 0.4f, 0.1f}}}},
    {"parallax_5",
     {{{{"sky", ""}, kSky, 0.0f, 0.0f, 0.0f},
       {{"mountains", "mountains_b"}, kTile, -1.0f, 0.08f, 0.03f},
       {{"hills", "hills_b"}, kTile, -6.0f, 0.2f, 0.06f},
       {{"near", "near_b"}, kTile, -11.0f, 0.4f, 0.1f}}}},
}};

void BuildLocation(engine::SceneObject& root, const Location& look) {
    auto& info = root.AddComponent<ParallaxInformation>();
    int order = 0;
    for (const Layer& layer : look.layers) {
        engine::SceneObject& obj =
            engine::CreateObject("Layer " + std::to_string(order), &root.GetTransform());
        obj.GetTransform().SetLocalPosition({0.0f, layer.y, 0.0f});
        const std::size_t tiles = layer.tiles[1].empty() ? 1 : 2;
        for (std::size_t i = 0; i < tiles; ++i) {
            engine::SceneObject& tile =
                engine::CreateObject(std::string(layer.tiles[i]), &obj.GetTransform());
            const float offset = tiles == 1 ? 0.0f : (static_cast<float>(i) - 0.5f) * layer.tileWidth;
            tile.GetTransform().SetLocalPosition({offset, 0.0f, 0.0f});
            // The second picture is the first one's mirror image.
            auto& sprite = tile.AddComponent<engine::SpriteRenderer>(look.collection, layer.tiles[0]);
            sprite.flipX = i == 1;
            sprite.SetSortingLayerName("Background");
            sprite.SetSortingOrder(order);
        }
        ParallaxSystem::DecorPart part;
        part.Decor[0] = &obj;
        part.DecorSpeed = {layer.speedX, layer.speedY};
        info.LocationComponent.push_back(part);
        ++order;
    }
}

}  // namespace

const Location& LocationLook(int location) {
    return kLocationLooks[static_cast<std::size_t>(std::clamp(location, 1, ParallaxSystem::kLocations) - 1)];
}

void Register(engine::Templates& templates) {
    templates.Register(ParallaxSystem::kTemplate,
                       [](engine::SceneObject& root) { root.AddComponent<ParallaxSystem>(); });
    for (int location = 1; location <= ParallaxSystem::kLocations; ++location) {
        const Location& look = LocationLook(location);
        templates.Register("decor_" + std::to_string(location),
                           [&look](engine::SceneObject& root) { BuildLocation(root, look); });
    }
}

}  // namespace parallax_templates
