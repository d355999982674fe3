#pragma once
// The engine instance: owns every object, the frame loop, time, routines, scenes, templates and
// assets. One exists at a time; the app makes it, and so does each test.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Assets.hpp"
#include "engine/ComponentRegistry.hpp"
#include "engine/Event.hpp"
#include "engine/Routine.hpp"
#include "engine/Scene.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Templates.hpp"
#include "engine/Time.hpp"

namespace engine {

struct EngineOptions {
    /// Where data/ lives; empty means the folder the build was made from.
    std::filesystem::path assetsDir;
    /// The persistent data folder; empty means the XDG data home.
    std::filesystem::path dataDir;
    /// Null gives a ManualClock (tests, headless); the app passes a SystemClock for a window.
    std::unique_ptr<Clock> clock;
    std::uint64_t seed = 1;
};

class Engine {
public:
    static constexpr float kFixedStep = 0.02f;
    /// Longest frame time counted, so a stall does not run hundreds of physics steps.
    static constexpr float kMaxDeltaTime = 1.0f / 3.0f;

    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Get();
    static bool Exists();

    /// Runs one frame that took `dt` real seconds, in the fixed order: physics steps due, first
    /// runs, frame hooks, routines, late hooks, drawing, end-of-frame routines, destruction, loads.
    void Frame(double dt);

    // Objects.
    SceneObject& CreateObject(std::string name, Transform* parent = nullptr);
    void Destroy(SceneObject& obj);
    void Destroy(Component& c);
    void DontDestroyOnLoad(SceneObject& obj);
    SceneObject& Clone(const SceneObject& source, Transform* parent, bool keepName);
    /// Every object alive, in creation order (destroyed ones drop out at the end of the frame).
    const std::vector<std::unique_ptr<SceneObject>>& Objects() const { return objects_; }
    SceneObject* Find(std::string_view name, bool includeInactive) const;
    /// The earliest added component of type T (or derived from it) on an object that is not being
    /// destroyed; on an active object unless asked. A lookup costs what matches, not what the scenes
    /// hold, so it may run every frame.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    /// Every such component, in the order they were added.
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    /// The same, appended to `out` (a reused vector allocates nothing once it is big enough).
    template <class T>
    void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const;

    /// While building (a scene or a template), new components wait to be created until the
    /// outermost build ends, so a component's Awake sees all its siblings.
    void BeginBuild();
    void EndBuild();

    // Services.
    SceneManager& Scenes() { return scenes_; }
    Templates& GetTemplates() { return templates_; }
    Assets& GetAssets() { return *assets_; }
    RoutineScheduler& Routines() { return routines_; }
    Clock& GetClock() const { return *clock_; }
    const std::filesystem::path& DataDir() const { return dataDir_; }

    // Extension points filled by other engine modules.
    /// Steps the physics world by the fixed step and dispatches its contact notices.
    std::function<void(float)> physicsStep;
    /// Runs once a frame after the steps due, with how far game time has gone into the next step
    /// (0 to 1): the physics world places interpolated bodies between their last two poses.
    std::function<void(float)> physicsAfterSteps;
    /// Keeps a component that is being destroyed (with its object and subtree) in memory until the
    /// next physics step has dispatched its notices, so an exit notice can still name it. Its Refs
    /// read null at the usual time; only the notice's reference to it stays valid.
    void KeepUntilNextStep(Component& c);
    /// Draws the frame (cameras, canvases, immediate-mode GUI).
    Event<> onDraw;
    /// Raised at the start of each frame before any hook (input modules read their queues here).
    Event<> onFrameBegin;
    /// Raised when an object's physics layer changes, so contacts can be filtered again at once.
    Event<SceneObject&> onLayerChanged;

    // Application notices from the platform layer.
    void NotifyPause(bool paused);
    void NotifyQuit();
    /// Asks the app to end after this frame (quit hooks run first).
    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }
    bool Paused() const { return paused_; }

    // Time state (Time reads it).
    struct TimeState {
        float delta = 0.0f;
        float unscaledDelta = 0.0f;
        float scale = 1.0f;
        double time = 0.0;
        double unscaledTime = 0.0;
        double accumulator = 0.0;
        std::int64_t frame = 0;
        std::int64_t fixedSteps = 0;
        bool inFixed = false;
    };
    TimeState& TimeData() { return time_; }
    const TimeState& TimeData() const { return time_; }
    std::int64_t EndOfFramePasses() const { return endOfFramePasses_; }

private:
    friend class SceneObject;
    friend class Component;

    void Adopt(std::unique_ptr<SceneObject> obj);
    void Activate(SceneObject& obj);    // became active in hierarchy
    void Deactivate(SceneObject& obj);  // stopped being active in hierarchy
    void RefreshActive(SceneObject& obj, bool parentActive);
    void Wake(Component& c);         // Awake + OnEnable if due
    void WakeOrDefer(Component& c);  // Wake now, or when the build ends
    void GoLive(Component& c);
    void GoDead(Component& c);
    void AddToLists(Component& c);
    void RemoveFromLists(Component& c);
    void RunList(int list);
    void RunStarts();
    void FixedSteps();
    void ProcessDestroys();
    void DestroyNow(SceneObject& obj);
    void DestroyComponentNow(Component& c);
    void ProcessSceneLoads();
    void BuildScene(const std::string& name, const std::string& registered, LoadMode mode);
    void CollectSubtree(SceneObject& obj, std::vector<SceneObject*>& out) const;
    void CompactObjects();

    std::unique_ptr<Clock> clock_;
    std::unique_ptr<Assets> assets_;
    std::filesystem::path dataDir_;
    TimeState time_;
    RoutineScheduler routines_;
    SceneManager scenes_;
    Templates templates_;

    // Declared before the objects so that it outlives them: components leave it as they die.
    mutable ComponentRegistry componentTypes_;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    // Destroyed objects and components kept until the next physics step (KeepUntilNextStep).
    std::vector<std::unique_ptr<SceneObject>> keptObjects_;
    std::vector<std::unique_ptr<Component>> keptComponents_;
    std::vector<Component*> lists_[3];  // update, late update, fixed update; null marks a hole
    int listDepth_[3] = {0, 0, 0};
    bool listHoles_[3] = {false, false, false};
    std::vector<Ref<Component>> startQueue_;
    std::vector<Ref<Component>> startBatch_;  // the batch RunStarts works through
    std::vector<Ref<SceneObject>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    std::vector<Ref<Component>> buildPending_;
    int buildDepth_ = 0;
    int buildingScene_ = -1;
    bool objectHoles_ = false;
    std::int64_t endOfFramePasses_ = 0;
    bool quitRequested_ = false;
    bool quitNotified_ = false;
    bool paused_ = false;
    bool shuttingDown_ = false;
};

template <class T>
T* Engine::FindObjectOfType(bool includeInactive) const {
    Component* c = componentTypes_.First(detail::TypeQueryId<T>(), includeInactive);
    return c ? detail::ComponentCast<T>(c) : nullptr;
}

template <class T>
void Engine::FindObjectsOfType(std::vector<T*>& out, bool includeInactive) const {
    for (const auto& s : componentTypes_.All(detail::TypeQueryId<T>(), includeInactive)) {
        out.push_back(detail::ComponentCast<T>(s.component));
    }
}

template <class T>
std::vector<T*> Engine::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    FindObjectsOfType(out, includeInactive);
    return out;
}

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return Engine::Get().FindObjectOfType<T>(includeInactive);
}

}  // namespace engine
