#pragma once
// The car test road begins 40 units behind the car's start; a pack of enemies placed further back
// than that needs road to stand on. The run-up is flat ground from `from` to the road's start, at the
// road's height there.

#include <vector>

#include "engine/Math.hpp"
#include "engine/SceneObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "vehicles/GameLayers.hpp"
#include "vehicles/dev/CarTest.hpp"

inline void LayRunUp(float from) {
    engine::SceneObject& ground = engine::CreateObject("RunUp");
    ground.SetLayer(GameLayers::Ground());
    const float y = cartest::Height(cartest::kRoadStart);
    ground.AddComponent<engine::EdgeCollider2D>().SetPoints(
        std::vector<engine::Vec2>{{from, y}, {cartest::kRoadStart, y}});
}
