// The brumblemaw executable: registers every scene, then runs.

#include "core/devconfig/DebugSceneView.hpp"
#include "core/scenes/CoreScenes.hpp"
#include "engine/demo/Demos.hpp"
#include "engine/platform/App.hpp"
#include "garage/GarageScene.hpp"
#include "garage/dev/GarageDevScenes.hpp"
#include "meta/dev/LabelCheck.hpp"
#include "meta/fortune/FortuneScenes.hpp"
#include "meta/fortune/dev/FortuneDevScenes.hpp"
#include "meta/scenes/GalleryScenes.hpp"
#include "meta/scenes/MetaScenes.hpp"
#include "race/EntranceScript.hpp"
#include "race/dev/GUI_test_model.hpp"
#include "race/dev/HudRoad.hpp"
#include "race/dev/LevelScenes.hpp"
#include "race/dev/RaceProbe.hpp"
#include "race/hud/HudScene.hpp"
#include "services/ads/AdvertWrapper.hpp"
#include "services/cross/CrossPromoViews.hpp"
#include "services/debug/DebugEntry.hpp"
#include "services/games/GamesScenes.hpp"
#include "services/rate/RateScenes.hpp"
#include "services/social/SocialTemplates.hpp"
#include "services/startup/StartupScenes.hpp"
#include "vehicles/GameLayers.hpp"
#include "vehicles/dev/PoolScenes.hpp"
#include "vehicles/dev/VehicleScenes.hpp"
#include "vehicles/dev/WeaponScenes.hpp"

int main(int argc, char** argv) {
    engine::App app;
    app.AddScenes(GameLayers::LoadForApp);  // before any scene is built
    app.AddScenes(RegisterStartupScenes);
    app.AddScenes(RegisterEngineDemo);
    app.AddScenes(RegisterWorldDemo);
    app.AddScenes(RegisterWidgetGallery);
    app.AddScenes(RegisterPhysicsSandbox);
    app.AddScenes(RegisterCoreScenes);
    app.AddScenes(RegisterCrossPromoScenes);
    app.AddScenes(RegisterGamesScenes);
    app.AddScenes(RegisterSocialScenes);
    app.AddScenes(RegisterAdsScenes);
    app.AddScenes(RegisterRateScenes);
    app.AddScenes(RegisterDebugEntry);
    app.AddScenes(RegisterDevConfigScenes);
    app.AddScenes(RegisterVehicleScenes);
    app.AddScenes(RegisterVehiclePoolScenes);
    app.AddScenes(RegisterRaceLevelScenes);
    app.AddScenes(RegisterRaceScenes);
    app.AddScenes(RegisterRace);
    app.AddScenes(RegisterRaceHud);
    app.AddScenes(RegisterHudRoad);
    app.AddScenes(RegisterGuiTestModel);
    app.AddScenes(RegisterVehicleWeaponScenes);
    app.AddScenes(RegisterMetaScenes);  // after the core: its "Menu" replaces the plain one
    app.AddScenes(RegisterMetaDevScenes);
    app.AddScenes(RegisterGarage);
    app.AddScenes(RegisterGarageDevScenes);
    app.AddScenes(RegisterFortune);
    app.AddScenes(RegisterFortuneDevScenes);
    app.AddScenes(RegisterGalleryScenes);
    return app.Run(argc, argv);
}
