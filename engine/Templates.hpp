#pragma once
// Object templates: registered factories by path ("Car_Player_0", "GUI/Loading"), instantiated into
// the current scene, and clones of live objects.

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/Math.hpp"

namespace engine {

class SceneObject;
class Transform;

class Templates {
public:
    /// Fills a fresh, already named object with components and children.
    using Factory = std::function<void(SceneObject& root)>;

    void Register(std::string path, Factory factory);
    bool Exists(std::string_view path) const;

    /// Makes an object from a template under `parent`; it is named after the last part of the path
    /// with "(Clone)" appended unless `keepName`. Its components are created once the whole template
    /// is built. Null (and logged) when no such template exists.
    SceneObject* Instantiate(std::string_view path, Transform* parent = nullptr, bool keepName = false);
    SceneObject* Instantiate(std::string_view path, Vec3 position, float rotation,
                             Transform* parent = nullptr, bool keepName = false);

private:
    std::map<std::string, Factory, std::less<>> factories_;
};

/// Copies a live object and its subtree with every component's state. Refs inside the copy that
/// pointed into the source subtree point to the copies; others keep their target. The copy is
/// named like the source plus "(Clone)" unless `keepName`.
SceneObject& Clone(const SceneObject& source, Transform* parent = nullptr, bool keepName = false);

}  // namespace engine
