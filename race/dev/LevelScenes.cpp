/*
 * Builders set up the level test scenes, and a viewer component streams a level's ground past the
 * main camera. The viewer loads a level in Begin, moves the camera along x in Update and records
 * the live segments in Count. Once x reaches the level's end, Finish adds up the counters and, in
 * the sweep of all levels, calls Begin for the next one. Levels with the same ground set share one
 * ground activator, whose counters keep running, so Begin takes their readings off the totals and
 * Finish adds the later readings.
 */
#include "race/dev/LevelScenes.hpp"

#include <algorithm>
#include <string>

#include "core/GameRules.hpp"
#include "core/scenes/ScreenParts.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Time.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Selectable.hpp"
#include "race/dev/LevelDevTools.hpp"
#include "race/level/GroundActivation.hpp"
#include "race/level/LevelBuilder.hpp"
#include "race/level/LevelRules.hpp"
#include "race/level/LevelTemplates.hpp"
#include "race/level/ParallaxSystem.hpp"

namespace {

using game_rules::kPacks;
constexpr int kLevels = game_rules::kLevelsPerPack;
/// The race camera's half-height: 12 when slow on the ground, 17 at its widest.
constexpr float kViewHalfHeight = 14.0f;
constexpr float kSweepHalfHeight = 17.0f;
/// How far above the ground the camera's centre rides, and how much of the way it closes a frame.
constexpr float kCameraLift = 4.0f;
constexpr float kCameraFollow = 0.1f;

engine::Camera& MainCamera(float halfHeight) {
    auto& cam = engine::Camera::CreateMain({0.0f, 0.0f, -10.0f}, halfHeight);
    cam.clearViewport = true;
    return cam;
}

// The camera has to exist before the viewer starts: LevelViewer::Start takes the main camera, and
// without one the viewer ends at once.
void BuildLevelView(int pack, int level, LevelViewer::Mode mode) {
    const bool all = mode == LevelViewer::Mode::SweepAll;
    MainCamera(all ? kSweepHalfHeight : kViewHalfHeight);
    engine::CreateObject(all ? "_levelSweep" : "_levelView").AddComponent<LevelViewer>(pack, level, mode);
}

void BuildParallaxLocations() {
    engine::Camera& cam = MainCamera(12.0f);
    cam.Owner().AddComponent<TextParallax>();
}

void BuildParallaxCamera() {
    engine::Camera& cam = MainCamera(12.0f);
    cam.Owner().AddComponent<CameraController>();
}

engine::SceneObject& Marker(const char* name, engine::Vec3 at) {
    engine::SceneObject& obj = engine::CreateObject(name);
    obj.GetTransform().SetPosition(at);
    obj.AddComponent<engine::SpriteRenderer>("lvl_pickups", "10_ticket").SetSortingLayerName("Default");
    return obj;
}

void BuildViewportTest() {
    engine::Camera& main = MainCamera(12.0f);
    main.GetTransform().SetPosition({20.0f, 5.0f, -10.0f});
    // In Still mode the viewer leaves the camera alone, so the ground streams around the position
    // set above.
    engine::CreateObject("_levelView").AddComponent<LevelViewer>(1, 1, LevelViewer::Mode::Still);
    engine::SceneObject& secondObj = engine::CreateObject("Second Camera", &main.GetTransform());
    auto& second = secondObj.AddComponent<engine::Camera>();
    second.orthographicSize = 5.0f;
    second.depth = 1.0f;
    second.clearViewport = true;
    second.background = {0.16f, 0.13f, 0.2f, 1.0f};
    auto& tool = engine::CreateObject("_viewport").AddComponent<TestViewportRect>();
    tool.secondCamera = &second;
    // The markers keep the order TestViewportRect needs: p1 is the lower left point and p2 the
    // upper right one.
    tool.p1 = &Marker("p1", {14.0f, 1.0f, 0.0f});
    tool.p2 = &Marker("p2", {30.0f, 10.0f, 0.0f});
}

void BuildLevelPacks() {
    engine::SceneObject& canvas = core_scenes::ScreenCanvas("LevelPacksCanvas", 0);
    core_scenes::Backdrop(canvas.GetTransform(), {0.16f, 0.13f, 0.2f, 1.0f}, false);
    engine::SceneObject& panel =
        core_scenes::Placed("Panel", canvas.GetTransform(), {520.0f, 260.0f}, {0.0f, 0.0f});
    core_scenes::Backdrop(panel.GetTransform(), {0.3f, 0.25f, 0.38f, 1.0f}, false);
    engine::SceneObject& labelObj =
        core_scenes::Placed("Label", panel.GetTransform(), {480.0f, 60.0f}, {0.0f, 60.0f});
    engine::Text& label = core_scenes::TextOn(labelObj, "Level packs", 30, {1.0f, 1.0f, 1.0f, 1.0f});
    engine::SceneObject& buttonObj =
        core_scenes::Placed("UpdateButton", panel.GetTransform(), {300.0f, 80.0f}, {0.0f, -50.0f});
    engine::Button& button = core_scenes::CaptionedButton(
        buttonObj, "Update", 30, {0.42f, 0.75f, 0.29f, 1.0f}, {0.17f, 0.13f, 0.2f, 1.0f});
    // The updater sits on the canvas, not on the panel, so it stays active when DownloadCallback
    // hides the panel around the label.
    auto& updater = canvas.AddComponent<DataUpdater>();
    updater.label = &label;
    const engine::Ref<DataUpdater> ref = &updater;
    button.onClick.Bind([ref] {
        if (DataUpdater* u = ref.Get()) u->UpdateData();
    });
}

}  // namespace

// ---- LevelViewer ----

void LevelViewer::Start() {
    camera_ = engine::Camera::Main();
    // When the first level cannot begin there is no ground to count, so Finish leaves swept_ at 0
    // and ends the run; the sweep of all levels then quits without trying another level.
    if (!Begin()) Finish();
}

float LevelViewer::GroundY(float x) const {
    float y = 0.0f;
    if (node_) level_rules::GroundHeight(*node_, x, y);
    return y;
}

// Loads the current level and readies camera and ground for it. The level is read into a local
// first, so a failed load leaves the previous level's node and activator as they were.
bool LevelViewer::Begin() {
    engine::Camera* camera = camera_.Get();
    if (!camera) return false;
    const std::string path = xmlClassTemplate::LevelData::LevelPath(pack_, level_);
    std::optional<xmlClassTemplate::LevelData::LevelNode> node = xmlClassTemplate::LevelData::LoadLevel(path);
    if (!node || node->l_ground.empty()) {
        engine::Debug::LogError("LevelView: no level " + path);
        return false;
    }
    const bool all = mode_ == Mode::SweepAll;
    // Story packs use the ground set of their own number; any higher pack number takes the arena's
    // set.
    const int set = pack_ <= kPacks ? pack_ : LevelBuilder::kArenaGroundSet;
    const bool newSet = !ground_ || set != groundSet_;
    if (GroundActivation* old = ground_.Get(); old && newSet) {
        // It still holds entries of the level it streamed: off at once, gone at the frame's end.
        old->SetEnabled(false);
        engine::Destroy(old->Owner());
    }
    // The activator streams from this copy's ground list from here on.
    node_ = std::move(node);
    // Within one pack the activator and its pools carry over from level to level; Restart below
    // hands it the new ground list.
    if (newSet) {
        auto& g = engine::CreateObject("_Ground", &GetTransform()).AddComponent<GroundActivation>();
        g.CreateStack(camera->GetTransform(), set, 6);
        ground_ = &g;
        groundSet_ = set;
    }
    if (mode_ != Mode::SweepAll) {
        ParallaxSystem::Create(camera->GetTransform(), set);
        const auto sign = [](const char* name, engine::Vec3 at) {
            engine::SceneObject& obj = engine::CreateObject(name);
            obj.GetTransform().SetPosition(at);
            obj.AddComponent<engine::SpriteRenderer>("lvl_signs", name).SetSortingLayerName("Ground");
        };
        // GroundY reads node_, so the signs can be placed only after the new level has been moved
        // in.
        const float startX = node_->startPosition.x + 3.0f;
        const float finishX = node_->FinishPoint().x;
        sign("start", {startX, GroundY(startX) - 0.1f, 0.0f});
        sign("finish", {finishX, GroundY(finishX) - 0.1f, 0.0f});
    }
    // The sweep of all levels also covers the ground before the start and after the finish; the
    // other modes begin at the start and set the end 20 units past the finish.
    x_ = node_->startPosition.x - (all ? level_rules::kGroundBeforeStart : 0.0f);
    end_ = node_->FinishPoint().x + (all ? level_rules::kGroundAfterFinish : 20.0f);
    // A way from x 0 to 300 gives 300 / 15 = 20 units a second, so long and short levels take the
    // same time to view.
    speed_ = mode_ == Mode::Still ? 0.0f : (end_ - x_) / kSweepSeconds;
    if (mode_ != Mode::Still) camera->GetTransform().SetPosition({x_, GroundY(x_) + kCameraLift, -10.0f});
    levelMostLive_ = 0;
    // The counters run on across levels, so only the change during this level may count. With a
    // total of 5 and a reading of 8 now and 11 at the end, Finish arrives at 5 - 8 + 11 = 8. Until
    // then grown_ and misses_ are interim values and can be negative.
    grown_ -= ground_->Grown() + (ground_->groundDecor() ? ground_->groundDecor()->Grown() : 0);
    misses_ -= ground_->groundDecor() ? ground_->groundDecor()->Misses() : 0;
    ground_->Restart(node_->l_ground);
    return true;
}

void LevelViewer::Update() {
    if (done_ || mode_ == Mode::Still) return;
    engine::Camera* camera = camera_.Get();
    if (!camera || !ground_) return;
    if (mode_ == Mode::SweepAll) {
        // Forty steps of 6 units cover up to 240 units a frame. Count may end a level and begin
        // the next inside this loop, so x_, end_ and ground_ are read afresh at each step.
        for (int i = 0; i < kFastStepsPerFrame && !done_; ++i) {
            x_ += kFastStep;
            camera->GetTransform().SetPosition({x_, GroundY(x_) + kCameraLift, -10.0f});
            // The activator is stepped by hand, because its own turn once a frame would miss the
            // camera positions in between.
            ground_->Update();
            Count();
        }
        return;
    }
    x_ += speed_ * engine::Time::DeltaTime();
    engine::Vec3 p = camera->GetTransform().Position();
    p.x = x_;
    // Each frame closes a tenth of the height gap, whatever the frame time: a gap of 10 units
    // becomes 9, then 8.1.
    p.y += (GroundY(x_) + kCameraLift - p.y) * kCameraFollow;
    camera->GetTransform().SetPosition(p);
    Count();
}

void LevelViewer::Count() {
    const GroundActivation* ground = ground_.Get();
    if (!ground) return;
    const int live = static_cast<int>(ground->activeGrounds.size());
    // The first maximum starts again with each level and feeds its log line; the second spans the
    // whole sweep. Both are updated before the end test, so the last step counts too.
    levelMostLive_ = std::max(levelMostLive_, live);
    mostLive_ = std::max(mostLive_, live);
    if (x_ >= end_) Finish();
}

void LevelViewer::Finish() {
    if (GroundActivation* g = ground_.Get()) {
        grown_ += g->Grown() + (g->groundDecor() ? g->groundDecor()->Grown() : 0);
        misses_ += g->groundDecor() ? g->groundDecor()->Misses() : 0;
        ++swept_;
        engine::Debug::Log("LevelView " + std::to_string(pack_) + "-" + std::to_string(level_) +
                           ": at most " + std::to_string(levelMostLive_) +
                           " live ground segments; pools grown " + std::to_string(grown_) +
                           ", decorations missed " + std::to_string(misses_) + " so far");
    }
    const bool all = mode_ == Mode::SweepAll;
    if (all && swept_ > 0 && (level_ < kLevels || pack_ < kPacks)) {
        // After the last level of a pack comes level 1 of the next pack. The condition above stops
        // this at the last level of the last pack.
        if (++level_ > kLevels) {
            level_ = 1;
            ++pack_;
        }
        // A level that cannot be loaded ends the sweep here instead of being skipped; the totals
        // so far are still logged.
        if (Begin()) return;
    }
    done_ = true;
    if (all) {
        engine::Debug::Log("LevelSweep: " + std::to_string(swept_) + " levels swept, at most " +
                           std::to_string(mostLive_) + " live ground segments, " + std::to_string(grown_) +
                           " grown, " + std::to_string(misses_) + " missed");
        engine::Engine::Get().RequestQuit();
    }
}

void RegisterRaceLevelScenes(engine::SceneManager& scenes) {
    race_level::RegisterTemplates(engine::Engine::Get().GetTemplates());
    scenes.Register("LevelView", [] { BuildLevelView(1, 1, LevelViewer::Mode::View); });
    for (int pack = 1; pack <= kPacks; ++pack) {
        for (int level = 1; level <= kLevels; ++level) {
            // The lambda copies pack and level, since the loop variables are gone by the time the
            // scene is opened.
            scenes.Register("LevelView_" + std::to_string(pack) + "_" + std::to_string(level),
                            [pack, level] { BuildLevelView(pack, level, LevelViewer::Mode::View); });
        }
    }
    scenes.Register("LevelSweep", [] { BuildLevelView(1, 1, LevelViewer::Mode::SweepAll); });
    scenes.Register("ParallaxLocations", BuildParallaxLocations);
    scenes.Register("ParallaxCamera", BuildParallaxCamera);
    scenes.Register("ViewportTest", BuildViewportTest);
    scenes.Register("LevelPacks", BuildLevelPacks);
}
