#pragma once
// The level developer tools of the test scenes: the level-pack panel that compares downloadable
// packs with the pack server and opens the debug scene, two camera controls for looking at the
// parallax background of each location, and a second camera whose viewport spans two world points.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "core/GameRules.hpp"
#include "engine/Component.hpp"
#include "engine/Object.hpp"
#include "engine/Routine.hpp"
#include "engine/imgui/ImGuiLayer.hpp"

namespace engine {
class Camera;
class SceneObject;
class Text;
}  // namespace engine

/// The level-pack panel: "no i-net" without a network; its button opens the debug scene.
class DataUpdater : public engine::Component {
public:
    /// The settings asset naming the pack server (an https address; empty: no server).
    static constexpr const char* kSettings = "LevelPackSettings";
    static constexpr const char* kNoNet = "no i-net";
    /// Level packs the server offers (downloads, not the game's packs).
    static constexpr int kServerPacks = 2;

    engine::Ref<engine::Text> label;

    void Start() override;
    /// Bound to the panel's button: the configuration download scene.
    void UpdateData();
    /// A download finished: its object goes and the label's panel hides.
    void DownloadCallback(engine::SceneObject& obj);
    /// True when the persistent data folder holds both pack files "/Pack1.bytes" and "/Pack2.bytes".
    bool hasData() const;
    /// Asks the pack server for each pack file's modification time and calls `done` with true as
    /// soon as the server's is later than the local file's; false without a network or when
    /// neither is newer. Requests go over https with the server's certificate checked; a failed
    /// request is skipped.
    void isOldData(std::function<void(bool)> done);

    /// The local pack file of pack n.
    static std::filesystem::path PackFile(int pack);
    /// The server's address of pack n, from the settings ("" without a server).
    static std::string PackUrl(int pack);

private:
    engine::Routine Check(std::function<void(bool)> done);
};

/// A camera tool for the parallax of locations 1 to 4: pinch to zoom, drag or arrow keys to move,
/// and a button stepping through the locations.
class TextParallax : public engine::GuiBehaviour {
public:
    int i = 0;
    float speed = 0.1f;
    float startsize = 0.0f;
    float startdistance = 0.0f;
    bool doubletouch = false;
    engine::Ref<engine::Camera> cam;

    void Start() override;
    void Update() override;
    void OnGUI() override;
    /// The location after `i`: 1, 2, 3, 4, then 1 again.
    int NextLocation() const { return i < game_rules::kPacks ? i + 1 : 1; }
    /// Replaces the background with location `i`'s.
    void ShowLocation();
};

/// A camera tool for any location: arrow keys move it, a text field and "SetLocation" pick one.
class CameraController : public engine::GuiBehaviour {
public:
    int locnum = 0;
    std::string locnums = "1";

    void Update() override;
    void OnGUI() override;
    /// Reads `locnums` and shows that location (a text that is no whole number keeps the last one).
    void SetLocation();
};

/// Keeps a second camera's viewport on the screen rectangle between two world points.
class TestViewportRect : public engine::Component {
public:
    engine::Ref<engine::Camera> secondCamera;
    engine::Ref<engine::SceneObject> p1;
    engine::Ref<engine::SceneObject> p2;

    void LateUpdate() override;
};
