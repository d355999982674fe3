/*
 * Works out half the view's width afresh per call: aspect 2 and half-height 10 give 20.
 */
#include "race/level/ActivationDistance.hpp"

#include "engine/render/Camera.hpp"

namespace ActivationDistance {

float CamWidth() {
    const engine::Camera* camera = engine::Camera::Main();
    return camera ? camera->Aspect() * camera->HalfHeight() : 0.0f;
}

}  // namespace ActivationDistance
