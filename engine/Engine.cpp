/*
 * Carries components from creation to destruction and runs the frame that calls their hooks.
 * Waking a component makes it live and queues its Start; once started it joins the update lists,
 * and it leaves them again when it goes dead. Destroy requests only set flags and fill queues,
 * which the end of the frame drains before it handles scene loads. Hooks may create, destroy or
 * switch objects at almost any point, so many loops here go by index, re-read sizes and flags, and
 * leave null holes that are closed later. Scene building and cloning hold back waking until the
 * whole tree stands.
 */
#include "engine/Engine.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <exception>
#include <unordered_map>

#include "engine/Log.hpp"
#include "engine/Random.hpp"
#include "engine/platform/Paths.hpp"
#include "engine/platform/Prefs.hpp"

namespace engine {
namespace {

// Set by the constructor and cleared as the destructor's last act, so hooks that run during
// teardown can still reach the engine through Get().
Engine* g_engine = nullptr;

// These values index lists_, listDepth_, listHoles_ and each component's listIndex_, as well as
// kListHook below, so the order of all of them must agree.
enum List { kUpdate = 0, kLate = 1, kFixed = 2 };
constexpr std::uint32_t kListHook[3] = {kHookUpdate, kHookLateUpdate, kHookFixedUpdate};

/// Runs one hook; an exception it throws is logged and goes no further than this call.
template <class F>
void Safely(const Component& c, const char* hook, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Debug::LogError(std::string(hook) + " of a component on '" + c.Owner().Name() +
                        "' failed: " + e.what());
    } catch (...) {
        Debug::LogError(std::string(hook) + " of a component on '" + c.Owner().Name() + "' failed");
    }
}

// Packs an id into one map key, index in the high half: index 3 with generation 2 gives 3 * 2^32 +
// 2 = 12884901890. The index is widened before the shift so its bits are not lost, and a reused
// index with another generation gets another key.
std::uint64_t Key(ObjectId id) {
    return (static_cast<std::uint64_t>(id.index) << 32) | id.generation;
}

}  // namespace

Engine::Engine(EngineOptions options) {
    if (g_engine) {
        std::fprintf(stderr, "Only one engine may exist at a time\n");
        std::abort();
    }
    g_engine = this;
    clock_ = options.clock ? std::move(options.clock) : std::make_unique<ManualClock>();
    assets_ = std::make_unique<Assets>(options.assetsDir.empty() ? std::filesystem::path(BM_DATA_DIR)
                                                                 : options.assetsDir);
    dataDir_ = options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
    std::error_code ec;
    // The error code overload keeps a folder that cannot be made from throwing out of the
    // constructor.
    std::filesystem::create_directories(dataDir_, ec);
    PlayerPrefs::UseFolder(dataDir_);
    Random::Seed(options.seed);
    // Objects made before the first load belong to an unnamed first scene, not the persistent set.
    scenes_.loaded_.push_back({1, ""});
    // Id 0 is left for objects that outlive loads (see DontDestroyOnLoad), so real scenes count
    // from 1 and the next one loaded gets 2.
    scenes_.activeId_ = 1;
    scenes_.nextId_ = 2;
    for (auto& l : lists_) l.reserve(1024);
}

Engine::~Engine() {
    // Makes DestroyNow free everything at once instead of keeping objects for a physics step that
    // will not come.
    shuttingDown_ = true;
    routines_.Halt();
    // Only roots are destroyed here, since each takes its subtree along. DestroyNow empties slots
    // without moving others, and objects made by OnDestroy hooks land at the end, so this index
    // walk reaches them too.
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        SceneObject* o = objects_[i].get();
        if (o && !o->GetTransform().Parent()) DestroyNow(*o);
    }
    objects_.clear();
    keptObjects_.clear();
    keptComponents_.clear();
    PlayerPrefs::Close();  // checkpointed and closed with the engine that opened it
    PlayerPrefs::UseFolder({});
    g_engine = nullptr;
}

Engine& Engine::Get() {
    if (!g_engine) {
        std::fprintf(stderr, "No engine exists\n");
        std::abort();
    }
    return *g_engine;
}

bool Engine::Exists() {
    return g_engine != nullptr;
}

// ---- objects -------------------------------------------------------------------------------------

SceneObject& Engine::CreateObject(std::string name, Transform* parent) {
    // While a scene builds, new objects belong to it even if it is loaded additively and so is not
    // the active one.
    const int scene = buildingScene_ >= 0 ? buildingScene_ : scenes_.activeId_;
    std::unique_ptr<SceneObject> obj(new SceneObject(std::move(name), scene));
    SceneObject& ref = *obj;
    ObjectRegistry::Adopt(ref);
    ref.index_ = objects_.size();
    objects_.push_back(std::move(obj));
    if (parent) {
        ref.transform_.parent_ = parent;
        parent->children_.push_back(&ref.transform_);
    }
    // The flag is set directly, without RefreshActive: a new object has no components yet, so
    // there is no hook to run.
    ref.activeInHierarchy_ = ref.activeSelf_ && (!parent || parent->Object().ActiveInHierarchy());
    return ref;
}

void Engine::DontDestroyOnLoad(SceneObject& obj) {
    // Only the root is marked, because loads and unloads look at the scene id of roots alone. A
    // child keeps its old id, which counts again if it ever becomes a root itself.
    obj.GetTransform().Root().Object().sceneId_ = 0;
}

void Engine::CollectSubtree(SceneObject& obj, std::vector<SceneObject*>& out) const {
    // A parent always comes before its children in the result. Clone relies on this to find the
    // parent's copy, and DestroyNow walks the list backwards to free children first.
    out.push_back(&obj);
    for (Transform* c : obj.transform_.children_) CollectSubtree(c->Object(), out);
}

void Engine::Destroy(SceneObject& obj) {
    if (obj.destroyPending_) return;
    std::vector<SceneObject*> subtree;
    CollectSubtree(obj, subtree);
    // The whole subtree is flagged at once so lookups skip it for the rest of the frame, but only
    // the top is queued. A later Destroy of a child then returns early.
    for (SceneObject* o : subtree) o->destroyPending_ = true;
    destroyQueue_.emplace_back(obj);
}

void Engine::Destroy(Component& c) {
    if (c.destroyPending_) return;
    c.destroyPending_ = true;
    componentDestroyQueue_.emplace_back(c);
}

SceneObject* Engine::Find(std::string_view name, bool includeInactive) const {
    // For "Door/Handle" the head "Door" is matched against object names and "Handle" is looked up
    // below each match. Without a slash, npos makes the head the whole name.
    const std::size_t slash = name.find('/');
    const std::string_view head = name.substr(0, slash);
    for (const auto& o : objects_) {
        if (!o || o->destroyPending_ || o->name_ != head) continue;
        SceneObject* found = o.get();
        if (slash != std::string_view::npos) {
            Transform* t = o->transform_.Find(name.substr(slash + 1));
            // A match without the rest of the path, or an inactive one below, does not end the
            // search: a later object of the same name may still fit.
            if (!t) continue;
            found = &t->Object();
        }
        if (!includeInactive && !found->activeInHierarchy_) continue;
        return found;
    }
    return nullptr;
}

// ---- activation ----------------------------------------------------------------------------------

void Engine::RefreshActive(SceneObject& obj, bool parentActive) {
    const bool active = obj.activeSelf_ && parentActive;
    // An unchanged flag means nothing below can change either, so the walk stops. An object that
    // is switched off itself stays inactive when its parent comes on, and its subtree is not
    // visited.
    if (active == obj.activeInHierarchy_) return;
    obj.activeInHierarchy_ = active;
    if (active) {
        Activate(obj);
    } else {
        Deactivate(obj);
    }
    // Hooks may have changed the flag again; children follow what it is now. The hooks may also
    // change the children, so a copy of the list is walked: one scratch list per depth of the
    // walk, kept between calls, so switching pooled objects on and off allocates nothing.
    if (obj.transform_.children_.empty()) return;
    static std::deque<std::vector<Transform*>> scratch;  // a deque: deeper lists never move these
    static std::size_t depth = 0;
    if (depth == scratch.size()) scratch.emplace_back();
    std::vector<Transform*>& children = scratch[depth];
    children.assign(obj.transform_.children_.begin(), obj.transform_.children_.end());
    // Restores the depth on every way out, an exception included, so the next walk starts again at
    // the right scratch list.
    struct Deeper {
        Deeper() { ++depth; }
        ~Deeper() { --depth; }
    } deeper;
    for (Transform* c : children) RefreshActive(c->Object(), obj.activeInHierarchy_);
}

void Engine::Activate(SceneObject& obj) {
    // Awake and OnEnable may add components, hence the index and the size read each turn; they may
    // also switch the object off, which ends the pass.
    for (std::size_t i = 0; i < obj.components_.size(); ++i) {
        if (!obj.activeInHierarchy_) return;
        Component& c = *obj.components_[i];
        if (!c.destroyPending_) WakeOrDefer(c);
    }
}

void Engine::Deactivate(SceneObject& obj) {
    for (std::size_t i = 0; i < obj.components_.size(); ++i) {
        Component& c = *obj.components_[i];
        GoDead(c);
        // Routines are stopped for components that were not live as well, for which GoDead does
        // nothing.
        routines_.StopOwned(c.Id());
    }
}

void Engine::WakeOrDefer(Component& c) {
    if (buildDepth_ > 0) {
        buildPending_.emplace_back(c);
    } else {
        Wake(c);
    }
}

void Engine::Wake(Component& c) {
    if (!c.awoken_) {
        // Set before the hook, so that if Awake leads back here it does not run a second time.
        c.awoken_ = true;
        if (c.hooks_ & kHookAwake) Safely(c, "Awake", [&] { c.Awake(); });
    }
    // Read after Awake, which may have disabled or destroyed the component. A disabled component
    // on an active object thus gets its Awake but no OnEnable until it is enabled.
    if (c.enabled_ && !c.destroyPending_ && c.owner_->activeInHierarchy_) GoLive(c);
}

void Engine::GoLive(Component& c) {
    if (c.live_) return;
    c.live_ = true;
    if (c.hooks_ & kHookOnEnable) Safely(c, "OnEnable", [&] { c.OnEnable(); });
    // OnEnable may have switched the component off again; queuing it now would leave a dead
    // component waiting for a Start.
    if (!c.live_) return;
    // A component enters the frame lists only once started, so no Update, LateUpdate or
    // FixedUpdate comes before its Start. One that was started earlier and is now enabled again
    // joins at once.
    if (c.started_) {
        AddToLists(c);
    } else if (!c.startQueued_) {
        c.startQueued_ = true;
        startQueue_.emplace_back(c);
    }
}

void Engine::GoDead(Component& c) {
    if (!c.live_) return;
    c.live_ = false;
    // Leaving the lists before OnDisable means that a hook which enables the component again adds
    // it afresh, at the end of each list, and that entry stays.
    RemoveFromLists(c);
    if (c.hooks_ & kHookOnDisable) Safely(c, "OnDisable", [&] { c.OnDisable(); });
}

void Engine::BeginBuild() {
    ++buildDepth_;
}

void Engine::EndBuild() {
    // Only the outermost end wakes anything; an end without a begin is ignored. From here the
    // depth is 0, so components added by an Awake are woken directly.
    if (buildDepth_ == 0 || --buildDepth_ > 0) return;
    // An Awake may itself clone, and the clone's own EndBuild then walks this same list and clears
    // it. That is why the entry is copied to a pointer first and the size is read again each turn.
    for (std::size_t i = 0; i < buildPending_.size(); ++i) {
        Component* c = buildPending_[i].Get();
        if (c && !c->destroyPending_ && c->owner_->activeInHierarchy_) Wake(*c);
    }
    buildPending_.clear();
}

// ---- frame lists ---------------------------------------------------------------------------------

void Engine::AddToLists(Component& c) {
    for (int l = 0; l < 3; ++l) {
        // A component already in a list is not added twice, which matters when OnEnable switched
        // it off and on and a nested GoLive has listed it already.
        if (!(c.hooks_ & kListHook[l]) || c.listIndex_[l] >= 0) continue;
        c.listIndex_[l] = static_cast<std::int32_t>(lists_[l].size());
        lists_[l].push_back(&c);
    }
}

void Engine::RemoveFromLists(Component& c) {
    for (int l = 0; l < 3; ++l) {
        if (c.listIndex_[l] < 0) continue;
        // The slot is nulled rather than erased, because a pass may be going through this list by
        // index; erasing would shift the next component into a place already passed.
        lists_[l][static_cast<std::size_t>(c.listIndex_[l])] = nullptr;
        c.listIndex_[l] = -1;
        listHoles_[l] = true;
    }
}

void Engine::RunList(int l) {
    auto& list = lists_[l];
    // Holes are closed only when no pass of this list is under way, since an outer pass holds
    // positions in it. Order is kept: [A, null, C] becomes [A, C] and C's index goes from 2 to 1.
    if (listHoles_[l] && listDepth_[l] == 0) {
        std::size_t w = 0;
        for (std::size_t r = 0; r < list.size(); ++r) {
            if (!list[r]) continue;
            list[r]->listIndex_[l] = static_cast<std::int32_t>(w);
            list[w++] = list[r];
        }
        list.resize(w);
        listHoles_[l] = false;
    }
    ++listDepth_[l];
    const std::size_t n = list.size();  // components joining during the pass run from the next one
    std::size_t i = 0;
    // One try covers a whole run of hooks. After an exception the index steps past the component
    // that threw and this outer loop enters the try again for the rest.
    while (i < n) {
        try {
            for (; i < n; ++i) {
                // Read by position each time: a hook may have nulled a later slot, or made the
                // vector grow and move its storage.
                Component* c = list[i];
                if (!c) continue;
                if (l == kUpdate) {
                    c->Update();
                } else if (l == kLate) {
                    c->LateUpdate();
                } else {
                    c->FixedUpdate();
                }
            }
        } catch (const std::exception& e) {
            Debug::LogError("A frame hook on '" + list[i]->Owner().Name() + "' failed: " + e.what());
            ++i;
        } catch (...) {
            Debug::LogError("A frame hook on '" + list[i]->Owner().Name() + "' failed");
            ++i;
        }
    }
    --listDepth_[l];
}

void Engine::RunStarts() {
    // Components made by a Start get theirs in the same pass.
    while (!startQueue_.empty()) {
        // Two lists swapped back and forth keep their room, so a frame of new components allocates
        // nothing once warm.
        std::vector<Ref<Component>>& batch = startBatch_;
        batch.swap(startQueue_);
        for (const Ref<Component>& ref : batch) {
            Component* c = ref.Get();
            if (!c) continue;
            // Cleared even when Start does not run now. A component switched off before its turn
            // is queued again by GoLive the next time it goes live.
            c->startQueued_ = false;
            if (!c->live_ || c->started_) continue;
            c->started_ = true;
            if (c->hooks_ & kHookStart) Safely(*c, "Start", [&] { c->Start(); });
            // If Start switched the component off, it stays out of the lists; GoLive adds it
            // later, as it now counts as started.
            if (c->live_) AddToLists(*c);
        }
        batch.clear();
    }
}

// ---- the frame -----------------------------------------------------------------------------------

void Engine::Frame(double dt) {
    if (dt < 0.0) dt = 0.0;
    clock_->Advance(dt);
    ++time_.frame;
    // The clock gets the full time, the game only the capped part. With dt 0.5 and scale 0.5, the
    // clock moves 0.5 s, unscaledDelta is 0.333 and delta is about 0.167.
    time_.unscaledDelta = static_cast<float>(std::min(dt, static_cast<double>(kMaxDeltaTime)));
    time_.delta = time_.unscaledDelta * time_.scale;
    time_.time += time_.delta;
    time_.unscaledTime += time_.unscaledDelta;

    assets_->Poll(time_.frame);
    onFrameBegin.Raise();
    FixedSteps();
    if (physicsAfterSteps) {
        // The tolerance in FixedSteps can leave the accumulator a hair below zero, hence the
        // clamp. With 0.005 s left over, the value passed is 0.25.
        physicsAfterSteps(std::clamp(static_cast<float>(time_.accumulator / kFixedStep), 0.0f, 1.0f));
    }
    RunStarts();
    RunList(kUpdate);
    routines_.RunFramePass();
    RunList(kLate);
    onDraw.Raise();
    ++endOfFramePasses_;
    routines_.RunEndOfFramePass();
    // Destruction waits until the hooks, routines and drawing are over, so pointers to an object
    // destroyed in this frame hold until here. Compaction comes last to close the holes left by
    // scene unloads too.
    ProcessDestroys();
    ProcessSceneLoads();
    CompactObjects();
}

void Engine::FixedSteps() {
    // With time stopped no step runs, so objects kept for the next step stay in memory until time
    // moves again.
    if (time_.scale <= 0.0f) return;
    time_.accumulator += time_.delta;
    // Lets a step run when rounding leaves the sum just short of it.
    constexpr double kEpsilon = 1e-7;
    // 0.333 / 0.02 is cut to 16, plus 1 makes 17 steps. A full frame at scale 1 fits, while scale
    // 2 would ask for about 33 and is cut off after 17. Normally 0.05 s gives two steps and
    // carries 0.01 over.
    const int maxSteps = static_cast<int>(kMaxDeltaTime / kFixedStep) + 1;
    int steps = 0;
    while (time_.accumulator + kEpsilon >= kFixedStep) {
        if (steps++ == maxSteps) {
            time_.accumulator = 0.0;  // a long stall: drop the rest rather than spiral
            break;
        }
        time_.accumulator -= kFixedStep;
        // The whole pass sees the fixed step as its frame time: step hooks, contact notices and
        // the routines that waited for the step.
        time_.inFixed = true;
        RunList(kFixed);
        if (physicsStep) physicsStep(kFixedStep);
        keptObjects_.clear();  // their exit notices went out with this step
        keptComponents_.clear();
        ++time_.fixedSteps;
        routines_.RunFixedPass();
        time_.inFixed = false;
    }
}

void Engine::KeepUntilNextStep(Component& c) {
    // Only leaves a mark, which DestroyComponentNow and DestroyNow read, so it must be set before
    // the destruction is carried out.
    c.keepUntilStep_ = true;
}

void Engine::ProcessDestroys() {
    // OnDestroy hooks may queue more, so this repeats until both queues are empty. Each batch is
    // swapped out first, so additions do not disturb the walk, and a Ref whose target went with an
    // earlier entry is skipped.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        std::vector<Ref<Component>> comps;
        comps.swap(componentDestroyQueue_);
        for (const auto& ref : comps) {
            if (Component* c = ref.Get()) DestroyComponentNow(*c);
        }
        std::vector<Ref<SceneObject>> objs;
        objs.swap(destroyQueue_);
        for (const auto& ref : objs) {
            if (SceneObject* o = ref.Get()) DestroyNow(*o);
        }
    }
}

void Engine::DestroyComponentNow(Component& c) {
    GoDead(c);
    routines_.StopOwned(c.Id());
    // A component that never woke gets no OnDestroy, so the hook can count on Awake having been
    // called.
    if (c.awoken_ && (c.hooks_ & kHookOnDestroy)) Safely(c, "OnDestroy", [&] { c.OnDestroy(); });
    auto& list = c.owner_->components_;
    // Looked up after the hooks, which may have changed the object's component list.
    const auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
    if (it == list.end()) return;
    if (c.keepUntilStep_) {
        ObjectRegistry::Revoke(c);
        componentTypes_.Remove(c);  // gone for lookups now, freed after the next step
        // Moving the pointer out leaves an empty entry, so the erase below frees nothing in this
        // case; in the other case the erase deletes the component.
        keptComponents_.push_back(std::move(*it));
    }
    list.erase(it);
}

void Engine::DestroyNow(SceneObject& obj) {
    std::vector<SceneObject*> subtree;
    CollectSubtree(obj, subtree);
    // The whole subtree goes dead before the first OnDestroy runs, so no component in it is still
    // live or listed while others are being torn down.
    for (SceneObject* o : subtree) {
        o->destroyPending_ = true;
        for (auto& c : o->components_) {
            GoDead(*c);
            routines_.StopOwned(c->Id());
        }
    }
    for (SceneObject* o : subtree) {
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (c.awoken_ && (c.hooks_ & kHookOnDestroy)) Safely(c, "OnDestroy", [&] { c.OnDestroy(); });
        }
    }
    // The hooks may have made children under a dying object; they die with it.
    subtree.clear();
    CollectSubtree(obj, subtree);
    // Unlinked before anything is freed, so the surviving parent holds no pointer to a dead child.
    if (Transform* parent = obj.transform_.parent_) {
        auto& siblings = parent->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &obj.transform_), siblings.end());
        obj.transform_.parent_ = nullptr;
        obj.transform_.MarkWorldStale();
    }
    // A partner's pending exit notice may still name one of these: keep the subtree until the step.
    const bool keep = !shuttingDown_ && std::any_of(subtree.begin(), subtree.end(), [](const SceneObject* o) {
        return std::any_of(o->components_.begin(), o->components_.end(),
                           [](const auto& c) { return c->keepUntilStep_; });
    });
    // Children go before their parents. The slots stay as holes so that the index_ of other
    // objects, and loops over objects_ further up the call chain, remain right until
    // CompactObjects.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        SceneObject* o = *it;
        for (auto& c : o->components_) ObjectRegistry::Revoke(*c);
        ObjectRegistry::Revoke(*o);
        objectHoles_ = true;
        if (keep) {
            keptObjects_.push_back(std::move(objects_[o->index_]));
        } else {
            objects_[o->index_].reset();
        }
    }
}

void Engine::CompactObjects() {
    if (!objectHoles_) return;
    std::size_t w = 0;
    for (std::size_t r = 0; r < objects_.size(); ++r) {
        if (!objects_[r]) continue;
        // Survivors move down in order, which keeps objects_ in creation order, and index_ must
        // follow because DestroyNow finds the slot through it.
        objects_[r]->index_ = w;
        if (w != r) objects_[w] = std::move(objects_[r]);
        ++w;
    }
    objects_.resize(w);
    objectHoles_ = false;
}

// ---- scenes --------------------------------------------------------------------------------------

void Engine::ProcessSceneLoads() {
    // Loads asked for while these scenes build wait for the end of the next frame, so the new
    // scene's objects get their first run and frame before anything replaces them.
    std::vector<SceneManager::Pending> pending;
    pending.swap(scenes_.pending_);
    {
        for (const auto& p : pending) {
            const std::string registered = scenes_.Resolve(p.name);
            if (p.unload) {
                // Unloading goes by the name the scene was loaded under and takes the first match,
                // so of two additive loads of one scene a request removes one. A name that is not
                // loaded is passed over.
                const auto it = std::find_if(scenes_.loaded_.begin(), scenes_.loaded_.end(),
                                             [&](const Scene& s) { return s.name == p.name; });
                if (it == scenes_.loaded_.end()) continue;
                const int id = it->id;
                scenes_.loaded_.erase(it);
                for (std::size_t i = 0; i < objects_.size(); ++i) {
                    SceneObject* o = objects_[i].get();
                    if (o && !o->transform_.parent_ && o->sceneId_ == id) DestroyNow(*o);
                }
                continue;
            }
            if (registered.empty()) continue;
            BuildScene(p.name, registered, p.mode);
        }
    }
}

void Engine::BuildScene(const std::string& name, const std::string& registered, LoadMode mode) {
    if (mode == LoadMode::Single) {
        // Clears every scene but the persistent objects with id 0. Objects that OnDestroy hooks
        // create meanwhile are appended and so are reached as well, unless they are persistent.
        for (std::size_t i = 0; i < objects_.size(); ++i) {
            SceneObject* o = objects_[i].get();
            if (o && !o->transform_.parent_ && o->sceneId_ != 0) DestroyNow(*o);
        }
        // Carries out what those hooks queued, so that nothing from the old scenes is left to do
        // once the new one builds.
        ProcessDestroys();
        CompactObjects();
        scenes_.loaded_.clear();
    }
    const Scene scene{scenes_.nextId_++, name};
    scenes_.loaded_.push_back(scene);
    // An additive load leaves the active scene as it was; its objects get their scene through
    // buildingScene_ instead.
    if (mode == LoadMode::Single) {
        scenes_.activeId_ = scene.id;
        scenes_.activeName_ = name;
    }
    const int previous = buildingScene_;
    buildingScene_ = scene.id;
    BeginBuild();
    try {
        scenes_.builders_.at(registered)();
    } catch (const std::exception& e) {
        // A builder that fails part way leaves what it made: the scene stays loaded, and the build
        // is still closed so its components wake.
        Debug::LogError("Building scene '" + name + "' failed: " + e.what());
    }
    // Runs while buildingScene_ is still set, so objects made in Awake belong to the new scene
    // too.
    EndBuild();
    buildingScene_ = previous;

    // Live components of all scenes are told, the persistent ones included. Those of the new scene
    // have had Awake and OnEnable by now, but their Start waits for the next frame.
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        SceneObject* o = objects_[i].get();
        if (!o || !o->activeInHierarchy_) continue;
        for (std::size_t k = 0; k < o->components_.size(); ++k) {
            Component& c = *o->components_[k];
            if (c.live_ && (c.hooks_ & kHookSceneLoaded)) {
                Safely(c, "OnSceneLoaded", [&] { c.OnSceneLoaded(name); });
            }
        }
    }
    scenes_.onLoaded_.Raise(name, mode);
}

// ---- cloning -------------------------------------------------------------------------------------

SceneObject& Engine::Clone(const SceneObject& source, Transform* parent, bool keepName) {
    std::vector<SceneObject*> subtree;
    CollectSubtree(const_cast<SceneObject&>(source), subtree);

    // Reserve ids for every copy first, so Refs copied below can be pointed at the copies.
    std::unordered_map<std::uint64_t, ObjectId> remap;
    for (SceneObject* o : subtree) {
        remap[Key(o->Id())] = ObjectRegistry::Reserve();
        for (const auto& c : o->components_) remap[Key(c->Id())] = ObjectRegistry::Reserve();
    }

    // Holds back Awake until every object and component of the copy is in place, even when the
    // clone is made outside any scene build.
    BeginBuild();
    std::unordered_map<const SceneObject*, SceneObject*> copies;
    SceneObject* root = nullptr;
    for (SceneObject* o : subtree) {
        const Transform* srcParent = o->transform_.parent_;
        // The source's parent is not part of the copied tree, so the root takes the given parent;
        // for the others the parent's copy already exists, as parents come first.
        Transform* newParent = o == &source ? parent : &copies.at(&srcParent->Object())->transform_;
        std::string name = o->name_;
        if (o == &source && !keepName) name += "(Clone)";
        // A copy under a parent joins that parent's scene; only a root copy falls back to the
        // scene being built or the active one.
        const int scene = newParent ? newParent->Object().sceneId_
                                    : (buildingScene_ >= 0 ? buildingScene_ : scenes_.activeId_);
        std::unique_ptr<SceneObject> copy(new SceneObject(std::move(name), scene));
        SceneObject& c = *copy;
        ObjectRegistry::Adopt(c, remap.at(Key(o->Id())));
        c.index_ = objects_.size();
        objects_.push_back(std::move(copy));
        c.tag_ = o->tag_;
        c.layer_ = o->layer_;
        c.activeSelf_ = o->activeSelf_;
        c.transform_.localPosition_ = o->transform_.localPosition_;
        c.transform_.localRotation_ = o->transform_.localRotation_;
        c.transform_.localScale_ = o->transform_.localScale_;
        if (newParent) {
            c.transform_.parent_ = newParent;
            newParent->children_.push_back(&c.transform_);
        }
        c.activeInHierarchy_ = c.activeSelf_ && (!newParent || newParent->Object().activeInHierarchy_);
        copies[o] = &c;
        if (o == &source) root = &c;
    }

    CloneRemap::Install(
        [](void* ctx, ObjectId from) {
            const auto& m = *static_cast<std::unordered_map<std::uint64_t, ObjectId>*>(ctx);
            const auto it = m.find(Key(from));
            // An id from outside the copied tree maps to itself. A Ref to a child of the source
            // thus points at the child's copy, while one to an unrelated object still names that
            // object.
            return it == m.end() ? from : it->second;
        },
        &remap);
    for (SceneObject* o : subtree) {
        SceneObject& copy = *copies.at(o);
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            const Component& src = *o->components_[i];
            if (src.destroyPending_) continue;
            std::unique_ptr<Component> c = src.cloner_ ? src.cloner_(src) : nullptr;
            if (!c) {
                Debug::LogError("A component on '" + o->name_ +
                                "' cannot be copied; the clone goes without it");
                continue;
            }
            copy.Attach(std::move(c), src.typeId_, src.hooks_, src.messages_, src.cloner_,
                        remap.at(Key(src.Id())));
        }
    }
    // The installed pointer is to a local map, so it must be cleared before this returns, and
    // before EndBuild, whose hooks should copy Refs unchanged.
    CloneRemap::Clear();
    EndBuild();
    return *root;
}

// ---- application notices -------------------------------------------------------------------------

void Engine::NotifyPause(bool paused) {
    paused_ = paused;
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        SceneObject* o = objects_[i].get();
        if (!o || !o->activeInHierarchy_) continue;
        for (std::size_t k = 0; k < o->components_.size(); ++k) {
            Component& c = *o->components_[k];
            if (c.live_ && (c.hooks_ & kHookAppPause)) {
                Safely(c, "OnApplicationPause", [&] { c.OnApplicationPause(paused); });
            }
        }
    }
}

void Engine::NotifyQuit() {
    quitRequested_ = true;
    // The quit hooks run once however often this is called; RequestQuit sets only the flag and
    // does not use them up.
    if (quitNotified_) return;
    quitNotified_ = true;
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        SceneObject* o = objects_[i].get();
        if (!o || !o->activeInHierarchy_) continue;
        for (std::size_t k = 0; k < o->components_.size(); ++k) {
            Component& c = *o->components_[k];
            if (c.live_ && (c.hooks_ & kHookAppQuit))
                Safely(c, "OnApplicationQuit", [&] { c.OnApplicationQuit(); });
        }
    }
}

}  // namespace engine
