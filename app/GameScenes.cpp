// Every scene of the game, registered in the order the executable has always used.

#include "app/GameScenes.hpp"
#include "core/devconfig/DebugSceneView.hpp"
#include "core/scenes/CoreScenes.hpp"
#include "engine/demo/Demos.hpp"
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

// Hands one scene manager to a chain of registration functions, which add their modules' scenes to
// it once the layers are loaded. The order of the calls is part of the behaviour: the first scene
// registered is the default start, and a later call can take over a name that an earlier one
// registered. No result is checked or returned; the effect is what the manager holds afterwards.
// The executable passes this function to App::AddScenes instead of calling it itself.
void RegisterGameScenes(engine::SceneManager& scenes) {
    GameLayers::LoadForApp(scenes);  // before any scene is built
    // Stays ahead of the other registrars: the first scene registered is the one opened without
    // --scene, so a registrar moved above this line could change where the game starts.
    RegisterStartupScenes(scenes);
    RegisterEngineDemo(scenes);
    RegisterWorldDemo(scenes);
    RegisterWidgetGallery(scenes);
    RegisterPhysicsSandbox(scenes);
    // Brings the plain "Menu", so it has to stay above RegisterMetaScenes; swapped, the plain menu
    // would be the one left.
    RegisterCoreScenes(scenes);
    RegisterCrossPromoScenes(scenes);
    RegisterGamesScenes(scenes);
    RegisterSocialScenes(scenes);
    RegisterAdsScenes(scenes);
    RegisterRateScenes(scenes);
    RegisterDebugEntry(scenes);
    RegisterDevConfigScenes(scenes);
    RegisterVehicleScenes(scenes);
    RegisterVehiclePoolScenes(scenes);
    RegisterRaceLevelScenes(scenes);
    RegisterRaceScenes(scenes);
    RegisterRace(scenes);
    RegisterRaceHud(scenes);
    RegisterHudRoad(scenes);
    RegisterGuiTestModel(scenes);
    RegisterVehicleWeaponScenes(scenes);
    RegisterMetaScenes(scenes);  // after the core: its "Menu" replaces the plain one
    RegisterMetaDevScenes(scenes);
    RegisterGarage(scenes);
    RegisterGarageDevScenes(scenes);
    RegisterFortune(scenes);
    RegisterFortuneDevScenes(scenes);
    RegisterGalleryScenes(scenes);
}
