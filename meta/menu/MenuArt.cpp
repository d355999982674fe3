/*
 * Assembles cars from sprites as UI boxes, with each size and offset multiplied by the scale so
 * that the proportions hold.
 */
#include "meta/menu/MenuArt.hpp"

#include "engine/SceneObject.hpp"
#include "race/hud/HudWidgets.hpp"

namespace menu_art {

using namespace engine;
using namespace hud_widgets;

SceneObject& PlayerCar(Transform& parent, Vec2 pos, float scale) {
    SceneObject& car = Box("PlayerCar", parent, kCentre, {200.0f * scale, 120.0f * scale}, pos);
    // The wheels are not quite symmetric, at -60 and 62, to fit this body; they are added before
    // it so that it covers their tops.
    for (const float x : {-60.0f, 62.0f}) {
        Picture(Box("wheel", car.GetTransform(), kCentre, {52.0f * scale, 52.0f * scale},
                    {x * scale, -34.0f * scale}),
                "cars/wheel");
    }
    Picture(Box("body", car.GetTransform(), kCentre, {200.0f * scale, 92.0f * scale}, {0.0f, 4.0f * scale}),
            "cars/player_body");
    return car;
}

SceneObject& Monster(Transform& parent, int kind, Vec2 pos, float scale, bool chasing) {
    // Every fourth kind is its pack's boss, drawn on the bigger sprite.
    const bool boss = kind % 4 == 0;
    // Four kinds make a pack: kinds 5 to 8 give pack 2, with 8 as its boss. A kind below 1 would
    // break this numbering.
    const int pack = (kind - 1) / 4 + 1;
    const Vec2 body = boss ? Vec2{320.0f, 196.0f} : Vec2{200.0f, 112.0f};
    const float wheel = boss ? 78.0f : 50.0f;
    // The box is taller than the body by 0.4 of a wheel to make room for the wheels below: a boss
    // gets 196 + 31.2 = 227.2 units at scale 1.
    SceneObject& car = Box("Monster" + std::to_string(kind), parent, kCentre,
                           {body.x * scale, (body.y + wheel * 0.4f) * scale}, pos);
    const std::string wheelSprite = "enemies/enemy_wheel_" + std::to_string(pack) + (boss ? "_boss" : "");
    for (const float x : {-0.3f, 0.3f}) {
        Picture(Box("wheel", car.GetTransform(), kCentre, {wheel * scale, wheel * scale},
                    {x * body.x * scale, -body.y * 0.42f * scale}),
                wheelSprite);
    }
    Picture(Box("body", car.GetTransform(), kCentre, {body.x * scale, body.y * scale},
                {0.0f, wheel * 0.1f * scale}),
            "enemies/enemy_" + std::to_string(kind) + "_0");
    // Drawn facing left, as they come at the player; a chasing one is turned round.
    if (chasing) car.GetTransform().SetLocalScale({-1.0f, 1.0f, 1.0f});
    return car;
}

}  // namespace menu_art
