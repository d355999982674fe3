#pragma once
// The in-scene advertising SDK: advertisements drawn on placements inside the game world (a
// billboard by the road), whose visibility the SDK measures through the main camera. A placement
// shows its fallback picture while no advertisement is loaded for it. The desktop service has no
// advertisements: it starts like the phone's SDK and never loads one, so every placement shows its
// fallback picture.

#include <memory>
#include <string>

namespace engine {
class Camera;
}

namespace engine::platform {

class InSceneAdService {
public:
    virtual ~InSceneAdService() = default;
    /// Hands over the camera through which the placements are seen (null for none).
    virtual void SetMainCamera(Camera* camera) = 0;
    /// Starts the SDK.
    virtual void Start() = 0;
    /// True when an advertisement is loaded for the placement.
    virtual bool AdLoaded(const std::string& placementId) const = 0;
};

/// The desktop service.
std::unique_ptr<InSceneAdService> MakeDesktopInSceneAds();

/// The service in use; the desktop one until another is installed.
InSceneAdService& InSceneAds();
/// Installs a service (tests put a recording fake here); null puts the desktop one back.
void SetInSceneAds(std::unique_ptr<InSceneAdService> service);

}  // namespace engine::platform
