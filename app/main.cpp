// The brumblemaw executable: registers every scene, then runs.

#include "core/scenes/CoreScenes.hpp"
#include "engine/demo/Demos.hpp"
#include "engine/platform/App.hpp"
#include "services/ads/AdvertWrapper.hpp"
#include "services/startup/StartupScenes.hpp"

int main(int argc, char** argv) {
    engine::App app;
    app.AddScenes(RegisterStartupScenes);
    app.AddScenes(RegisterEngineDemo);
    app.AddScenes(RegisterWorldDemo);
    app.AddScenes(RegisterWidgetGallery);
    app.AddScenes(RegisterPhysicsSandbox);
    app.AddScenes(RegisterCoreScenes);
    app.AddScenes(RegisterAdsScenes);
    return app.Run(argc, argv);
}
