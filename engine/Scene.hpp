#pragma once
// Scenes: named builder functions that fill the world, loaded at the end of a frame.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Event.hpp"

namespace engine {

enum class LoadMode { Single, Additive };

/// A loaded scene: an id objects refer to and the name it was loaded under.
struct Scene {
    int id = 0;
    std::string name;
};

/// The scene registry and loader. Loads requested during a frame take effect at its end, in the
/// order asked. A single load destroys every object but the persistent ones first.
class SceneManager {
public:
    using Builder = std::function<void()>;

    /// Registers a scene by name; its builder creates the scene's objects.
    void Register(std::string name, Builder builder);
    /// Makes `alias` load the scene registered as `target`.
    void AddAlias(std::string alias, std::string target);
    /// True when a scene (or alias) of that name is registered.
    bool CanLoad(std::string_view name) const;
    /// Asks for a load at the end of this frame; false (and logged) when no such scene exists.
    bool Load(std::string_view name, LoadMode mode = LoadMode::Single);
    /// Loads the active scene again.
    void Reload();
    /// Removes an additively loaded scene and its objects at the end of this frame.
    void Unload(std::string_view name);
    /// The scene the last single load brought in ("" before any).
    const std::string& ActiveName() const;
    bool IsLoaded(std::string_view name) const;
    const std::vector<Scene>& Loaded() const { return loaded_; }
    /// Registered scene names (not aliases) in the order they were first registered.
    const std::vector<std::string>& Names() const { return order_; }
    /// Raised after a scene's objects were built and created, before their first run.
    Event<const std::string&, LoadMode>& OnLoaded() { return onLoaded_; }

private:
    friend class Engine;
    struct Pending {
        std::string name;
        LoadMode mode;
        bool unload;
    };
    std::string Resolve(std::string_view name) const;

    std::map<std::string, Builder, std::less<>> builders_;
    std::vector<std::string> order_;
    std::map<std::string, std::string, std::less<>> aliases_;
    std::vector<Scene> loaded_;
    std::vector<Pending> pending_;
    int activeId_ = 0;
    int nextId_ = 1;
    std::string activeName_;
    Event<const std::string&, LoadMode> onLoaded_;
};

}  // namespace engine
