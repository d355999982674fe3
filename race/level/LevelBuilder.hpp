#pragma once
// The level builder: turns a level description into a running level. It loads a story level, or
// assembles an arena or special-mission run from the base layout and 40 random chunks with the
// pack's enemy schedule; leaves out the tickets the player has collected; copies the description
// for the run; creates the six streaming activators around the camera; and places the start and
// finish markers, the signs, the wall behind the start and, in story levels, the promotion
// billboards. It serves every activator its activation distance.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Component.hpp"
#include "engine/Object.hpp"
#include "engine/SceneSingleton.hpp"
#include "race/level/LevelNode.hpp"

namespace engine {
class Camera;
class SceneObject;
class Transform;
}  // namespace engine

class GroundActivation;
class StaticObjectsActivator;
class DynamicObjectsActivator;
class CollectibleObjectsActivator;
class ConstructionsObjectsActivator;
class AIActivator;

class LevelBuilder : public engine::Component, public engine::SceneSingleton<LevelBuilder> {
public:
    using LevelNode = xmlClassTemplate::LevelData::LevelNode;
    /// Receives the "Start" and "Finish" markers once the level stands.
    using Callback = std::function<void(engine::Transform& start, engine::Transform& finish)>;

    /// Name of the builder's object in the race scene.
    static constexpr const char* kObjectName = "_levelBuilder";
    /// The base layout of every assembled run.
    static constexpr std::string_view kBaseLayout = "GameData/Level_5_0";
    /// Ground set of the arena runs.
    static constexpr int kArenaGroundSet = 5;
    /// Segments of the ground pool.
    static constexpr int kGroundSegments = 6;
    /// The invisible wall behind the start: centre 20 units behind it, 10 wide and 100 high.
    static constexpr float kWallBehind = 20.0f;
    static constexpr float kWallWidth = 10.0f;
    static constexpr float kWallHeight = 100.0f;
    /// Where the camera waits while the level is built: above the start, out of the way.
    static constexpr float kBuildCameraY = 1000.0f;

    /// Milliseconds the parts of the last build took, in the order they ran.
    struct BuildTimes {
        double read = 0.0;
        double copy = 0.0;
        double ground = 0.0;
        double statics = 0.0;
        double dynamics = 0.0;
        double pickups = 0.0;
        double constructions = 0.0;
        double enemies = 0.0;
        /// Billboards, markers, signs and the wall.
        double rest = 0.0;

        double Total() const;
        /// "read 12.0, copy 0.8, ..." for a log line.
        std::string Text() const;
    };

    /// Doors to the subsystems above the race; empty until they install them, and then skipped.
    struct Hooks {
        /// Prepares the fortune wheel without showing it, at the start of a build.
        std::function<void()> fortuneInitNoShow;
    };
    static inline Hooks hooks;

    int level = 1;
    int pack = 1;
    /// Margins of the activation distances beyond the camera's half-width.
    float groundActivationDistance = 40.0f;
    float staticActivationDistance = 15.0f;
    float dynamicActivationDistance = 20.0f;
    float collectibleActivationDistance = 10.0f;
    float constructionsActivationDistance = 30.0f;
    float aiActivationDistance = 10.0f;

    engine::Ref<GroundActivation> groundActivator;
    engine::Ref<StaticObjectsActivator> staticActivator;
    engine::Ref<DynamicObjectsActivator> dynamicActivator;
    engine::Ref<CollectibleObjectsActivator> collectibleActivator;
    engine::Ref<ConstructionsObjectsActivator> constructionsActivator;
    engine::Ref<AIActivator> aiActivator;
    engine::Ref<engine::SceneObject> startSign;
    engine::Ref<engine::SceneObject> finishSign;
    /// The description as loaded or assembled, without the collected tickets.
    LevelNode levelNodeInput;
    /// The copy the current run streams and changes; it is replaced only through CopyInput, which
    /// tells the activators first.
    LevelNode levelNode;
    engine::Ref<engine::Camera> p_camera;
    /// Half the camera's visible width, measured every frame.
    float p_camWidth = 0.0f;
    engine::Ref<engine::SceneObject> tStart;
    engine::Ref<engine::SceneObject> tFinish;
    /// What the last StartBuilding or buildTestRace took.
    BuildTimes lastBuild;

    LevelBuilder() = default;
    LevelBuilder(const LevelBuilder&) = delete;

    /// Half the visible width of the builder's camera (of the main camera without a builder).
    static float camWidth();
    /// The activation distances: camWidth plus the builder's margin of each kind.
    static float groundAD();
    static float staticAD();
    static float dynamicAD();
    static float collectibleAD();
    static float constructionsAD();
    static float aiAD();

    void Awake() override;
    void Update() override;

    /// Builds the level of the pack (an arena or mission run when the shop record says so) and
    /// calls `callback` once at the end. A description that cannot be read is logged with its file
    /// and nothing is built (the callback is not called). A second build in the same scene restarts
    /// the first one's activators on the new level.
    void StartBuilding(int pack, int level, const Callback& callback);
    /// Rebuilds the level in the running scene for Next and Restart: level `lev` of `packs` when it
    /// differs from the running one, else the loaded description again. False, logged with its
    /// file and with the running level left as it was, when the description cannot be read.
    static bool LoadLevel(int lev, int packs);
    /// Builds a flat test strip and calls `callback` with its start and finish.
    void buildTestRace(int pack, int level, const Callback& callback);

    /// The story level at its path, or nothing (logged).
    static std::optional<LevelNode> LoadStory(int pack, int level);
    /// An arena or mission run of the pack: the base layout and 40 chunks drawn with the game's
    /// random source, enemies by the pack's schedule; nothing (logged) without a base layout.
    static std::optional<LevelNode> Assemble(int pack);
    /// The flat strip of the test race.
    static LevelNode TestStrip();
    /// Leaves out the tickets whose rounded x is listed in `collected` (x values joined by "|";
    /// pieces that are no whole number are ignored).
    static void RemoveCollectedTickets(LevelNode& node, std::string_view collected);

private:
    /// Steps 4 to 11 of a build over `levelNodeInput`.
    void Build(const Callback& callback);
    void RemoveCollectedTickets();
    void CreateActivators(engine::Transform& follower);
    void PlaceMarkers();
    void PlaceSignsAndWall();
    void RestartActivators();
    /// Makes `levelNode` a fresh copy of `levelNodeInput`; the activators let the old lists go in
    /// the same call, so none reaches an entry of the copy replaced.
    void CopyInput();
    void SetActivatorsEnabled(bool on);
    static void LogUnreadable(int pack, int level, bool assembled);
    static engine::SceneObject* MakeSign(const char* name);

    bool endless_ = false;
    bool mission_ = false;
};
