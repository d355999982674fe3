#pragma once
// The race's level developer scenes:
//   "LevelView", "LevelView_P_L"   a camera sweeps a story level (1-1 by default) from start to
//                                  finish while its ground, decorations and background stream
//   "LevelSweep"                   every story level swept quickly; logs the live ground segments,
//                                  pool growth and decoration misses, then quits
//   "ParallaxLocations"            the parallax of locations 1 to 4 with the TextParallax camera
//   "ParallaxCamera"               any location with the CameraController camera
//   "ViewportTest"                 a second camera fitted between two points of a level
//   "LevelPacks"                   the level-pack panel (DataUpdater)

#include <optional>
#include <string>

#include "engine/Component.hpp"
#include "engine/Object.hpp"
#include "race/level/LevelNode.hpp"

namespace engine {
class Camera;
class SceneManager;
}  // namespace engine

class GroundActivation;

/// Sweeps the main camera over one level, or over every story level one after another, while the
/// ground streams; it logs what the streaming needed.
class LevelViewer : public engine::Component {
public:
    /// Seconds a sweep of one level takes in the viewer; the sweep of all levels moves 6 units a frame.
    static constexpr float kSweepSeconds = 15.0f;
    static constexpr float kFastStep = 6.0f;
    /// Streaming steps the sweep of all levels takes per frame: it checks the streaming at every
    /// step without waiting for a drawn frame each time.
    static constexpr int kFastStepsPerFrame = 40;

    enum class Mode {
        /// Sweeps one level with its background in kSweepSeconds.
        View,
        /// Sweeps every story level from the given one on, fast and without background, then quits.
        SweepAll,
        /// Streams one level's ground around a camera that something else moves.
        Still,
    };

    LevelViewer(int pack, int level, Mode mode) : pack_(pack), level_(level), mode_(mode) {}
    LevelViewer(const LevelViewer&) = delete;

    void Start() override;
    void Update() override;

    /// The most segments live at once, copies the pools made and decorations whose rays missed,
    /// over everything swept so far.
    int MostLive() const { return mostLive_; }
    int Grown() const { return grown_; }
    int Misses() const { return misses_; }
    bool Done() const { return done_; }

private:
    bool Begin();
    /// Keeps the counts after a step and ends the level once the camera is past its end.
    void Count();
    void Finish();
    float GroundY(float x) const;

    int pack_;
    int level_;
    Mode mode_;
    std::optional<xmlClassTemplate::LevelData::LevelNode> node_;
    engine::Ref<engine::Camera> camera_;
    engine::Ref<GroundActivation> ground_;
    int groundSet_ = 0;
    float x_ = 0.0f;
    float end_ = 0.0f;
    float speed_ = 0.0f;
    int levelMostLive_ = 0;
    int mostLive_ = 0;
    int grown_ = 0;
    int misses_ = 0;
    int swept_ = 0;
    bool done_ = false;
};

/// Registers the level templates (race/level/LevelTemplates.hpp) and the level developer scenes.
void RegisterRaceLevelScenes(engine::SceneManager& scenes);
