#include "race/EntranceScript.hpp"

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

#include "core/Game.hpp"
#include "core/Progress.hpp"
#include "core/audio/Audio.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Templates.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Sprites.hpp"
#include "race/RaceLogic.hpp"
#include "race/RaceManager.hpp"
#include "race/hud/GuiContainer.hpp"
#include "race/hud/HudPools.hpp"
#include "race/hud/PreloaderCanvas.hpp"
#include "race/level/LevelBuilder.hpp"
#include "race/level/ParallaxSystem.hpp"
#include "vehicles/Car2DController.hpp"
#include "vehicles/FollowSystem.hpp"
#include "vehicles/pool/Pool.hpp"
#include "vehicles/pool/ShadowPool.hpp"
#include "vehicles/pool/SpaceTrashGenerator.hpp"

namespace {

using State = Game::gameState;

int ParseOr0(std::string_view piece) {
    int value = 0;
    const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    return error == std::errc{} && end == piece.data() + piece.size() ? value : 0;
}

/// Screen pixels per world unit of a 720-line screen at the race camera's closest view, 10 units
/// above and below its centre (the loading screen's; the follower then widens it).
constexpr float kRacePixelsPerUnit = 36.0f;

/// What a race draws that its first frames may not show: the pack's enemies and their scraps, the
/// pickups, effects, debris, weapons and the location's scenery, rasterised while the loading screen
/// stands so that the race does not stop to make them as they first come in sight. The level's ground
/// and sky, the car and the HUD are drawn (and rasterised) behind the loading screen itself.
std::vector<engine::SpriteNeed> RaceSprites(int pack, int location) {
    std::vector<engine::SpriteNeed> needs;
    const auto add = [&needs](std::string path) { needs.push_back({std::move(path), kRacePixelsPerUnit}); };
    for (const char* path : {"items", "fx", "debris", "weapons", "bonus", "lvl_pickups", "lvl_dynamic",
                             "obstacles", "sky", "crosspromo/billboard_*", "enemies/enemy_bar_*",
                             "scraps/duct*", "scraps/sc_b*", "scraps/sc_circles*", "scraps/sc_skull*"})
        add(path);
    // Each pack has four kinds of enemy of its own.
    for (int kind = 1; kind <= 4; ++kind) {
        const std::string enemy = std::to_string(4 * (pack - 1) + kind);
        add("enemies/enemy_" + enemy + "_*");
        add("scraps/sc_en_" + enemy + "_*");
    }
    add("enemies/enemy_wheel_" + std::to_string(pack) + "*");
    add("lvl_static_" + std::to_string(location));
    return needs;
}

}  // namespace

std::pair<int, int> EntranceScript::TestRaceOf(std::string_view name) {
    const auto cut = name.find('_');
    const std::string_view first = name.substr(0, cut);
    std::string_view second = cut == std::string_view::npos ? std::string_view{} : name.substr(cut + 1);
    second = second.substr(0, second.find('_'));
    return {ParseOr0(first), ParseOr0(second)};
}

void EntranceScript::Start() {
    StartCoroutine(Enter(), "Enter");
}

engine::RoutineHandle EntranceScript::Bar(float fraction, float seconds) {
    if (test_) return {};
    engine::SceneObject* screen = engine::Engine::Get().Find(kPreloader, true);
    PreloaderCanvas* canvas = screen ? screen->GetComponent<PreloaderCanvas>() : nullptr;
    return canvas ? canvas->MoveToBy(fraction, seconds) : engine::RoutineHandle{};
}

engine::Routine EntranceScript::Enter() {
    engine::Engine& eng = engine::Engine::Get();
    test_ = eng.Scenes().ActiveName() != kScene;
    Game::OnStateChange(State::Preloader);
    engine::SceneObject* screenObj = test_ ? nullptr : eng.Find(kPreloader, true);
    const engine::Ref<PreloaderCanvas> screen(screenObj ? screenObj->GetComponent<PreloaderCanvas>()
                                                        : nullptr);
    int pack = Progress::levels().active_pack;
    int level = Progress::levels().active_level;
    if (test_) std::tie(pack, level) = TestRaceOf(eng.Scenes().ActiveName());
    const int carId = Progress::shop().activeCar;
    const int location = Progress::shop().endlessLevel ? ParallaxSystem::kLocations : pack;
    engine::SpriteLibrary::Get().Want(RaceSprites(std::clamp(pack, 1, 4), location));

    if (engine::RoutineHandle step = Bar(0.3f, 0.5f)) co_await step;
    engine::SceneObject& builderObj = engine::CreateObject(LevelBuilder::kObjectName);
    LevelBuilder& builder = builderObj.AddComponent<LevelBuilder>();
    engine::Ref<engine::SceneObject> start;
    engine::Ref<engine::SceneObject> finish;
    const auto markers = [&start, &finish](engine::Transform& s, engine::Transform& f) {
        start = engine::Ref<engine::SceneObject>(s.Object());
        finish = engine::Ref<engine::SceneObject>(f.Object());
    };
    if (test_) {
        builder.buildTestRace(pack, level, markers);
    } else {
        builder.StartBuilding(pack, level, markers);
    }
    if (!start || !finish) {
        // The builder named the file; the player goes back to choose again.
        engine::Debug::LogError("The level gave no start or finish: leaving the race");
        Game::LoadLevel(RaceLogic::GalleryScene());
        co_return;
    }
    SpawnCar(carId, start->GetTransform().Position());
    if (!car) co_return;
    RaceManager& tally = RaceManager::instance();
    race = engine::Ref<RaceManager>(tally);
    tally.Init(car->Owner(), *start, *finish);

    if (engine::RoutineHandle step = Bar(0.6f, 0.5f)) co_await step;
    Pool::Init();
    LabelPool::Init(1);
    ThumbsPool::Init(20);
    ShadowPool::Init(100);

    if (engine::RoutineHandle step = Bar(0.9f, 0.5f)) co_await step;
    Audio::Stop();
    co_await SpawnGUI();
    SpawnParallax(pack);
    AttachFollower();

    if (engine::RoutineHandle step = Bar(1.0f, 0.1f)) co_await step;
    if (engine::SpriteLibrary::Get().Busy()) {
        co_await engine::WaitUntil{[] { return !engine::SpriteLibrary::Get().Busy(); }};
    }
    if (PreloaderCanvas* s = screen.Get()) s->Hide();
    Game::OnStateChange(State::PreRace);
    if (!gui || !follow) {
        engine::Debug::LogError("The race has no HUD or no camera");
        co_return;
    }
    RaceLogic::instance().Init(*race, *car, *gui, *follow, level, pack);
    engine::Destroy(Owner());
}

void EntranceScript::SpawnCar(int id, engine::Vec3 position) {
    const std::string name = "Car_Player_" + std::to_string(id);
    engine::SceneObject* copy =
        engine::Engine::Get().GetTemplates().Instantiate(name, position, 0.0f, nullptr, true);
    Car2DController* controller = copy ? copy->GetComponent<Car2DController>() : nullptr;
    if (!controller) {
        engine::Debug::LogError("Error loading " + name);
        return;
    }
    car = engine::Ref<Car2DController>(*controller);
    copy->AddComponent<Shadow>().Set(kShadowSize, ShadowType::FixedSize);
    // Its suspension is set up by the race controller's Init, after the loading screen: until then
    // the car stays out of the physics, or its wheels would fold up under the falling body.
    copy->SetActive(false);
}

engine::Routine EntranceScript::SpawnGUI() {
    engine::Engine::Get().Scenes().Load("GUI", engine::LoadMode::Additive);
    co_await engine::WaitUntil{[] { return GuiContainer::Find() != nullptr; }};
    co_await engine::NextFrame{};  // the HUD's first run
    if (GuiContainer* g = GuiContainer::Find()) gui = engine::Ref<GuiContainer>(*g);
}

void EntranceScript::SpawnParallax(int pack) {
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return;
    ParallaxSystem::Create(camera->GetTransform(), pack);
    SpaceTrashGenerator::instance().Target(&camera->Owner());
}

void EntranceScript::AttachFollower() {
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return;
    CarFollow* f = camera->GetComponent<CarFollow>();
    if (!f) f = &camera->Owner().AddComponent<CarFollow>();
    follow = engine::Ref<CarFollow>(*f);
}
