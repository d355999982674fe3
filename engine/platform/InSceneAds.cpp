/*
 * Supplies the in-scene advertising service in use, creating a desktop one on demand that keeps
 * the camera, logs its start and reports no advertisement as loaded.
 */
#include "engine/platform/InSceneAds.hpp"

#include "engine/Log.hpp"
#include "engine/Object.hpp"
#include "engine/render/Camera.hpp"

namespace engine::platform {
namespace {

class DesktopInSceneAds final : public InSceneAdService {
public:
    void SetMainCamera(Camera* camera) override { camera_ = camera; }
    void Start() override {
        Debug::Log(std::string("In-scene advertising: started ") + (camera_ ? "with" : "without") +
                   " a camera; no advertisements on desktop, placements show their fallback pictures");
    }
    bool AdLoaded(const std::string& /*placementId*/) const override { return false; }

private:
    Ref<Camera> camera_;
};

// Kept inside a function so that it is built on first use, whatever order other static objects
// start in.
std::unique_ptr<InSceneAdService>& Current() {
    static std::unique_ptr<InSceneAdService> service;
    return service;
}

}  // namespace

std::unique_ptr<InSceneAdService> MakeDesktopInSceneAds() {
    return std::make_unique<DesktopInSceneAds>();
}

InSceneAdService& InSceneAds() {
    auto& service = Current();
    // Covers both the first call and the call after SetInSceneAds was given null.
    if (!service) service = MakeDesktopInSceneAds();
    return *service;
}

void SetInSceneAds(std::unique_ptr<InSceneAdService> service) {
    Current() = std::move(service);
}

}  // namespace engine::platform
