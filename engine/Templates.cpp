/*
 * Maps paths to factories and runs one on a freshly created object, between BeginBuild and
 * EndBuild. The overload with a position wraps the plain one, and Clone passes straight to the
 * engine.
 */
#include "engine/Templates.hpp"

#include "engine/Engine.hpp"
#include "engine/Log.hpp"

namespace engine {

void Templates::Register(std::string path, Factory factory) {
    factories_[std::move(path)] = std::move(factory);
}

bool Templates::Exists(std::string_view path) const {
    return factories_.find(path) != factories_.end();
}

SceneObject* Templates::Instantiate(std::string_view path, Transform* parent, bool keepName) {
    const auto it = factories_.find(path);
    // Returns before BeginBuild, so a failed lookup leaves no build open.
    if (it == factories_.end()) {
        Debug::LogError("No template '" + std::string(path) + "'");
        return nullptr;
    }
    const std::size_t slash = path.rfind('/');
    // "GUI/Loading" has its last slash at 3, giving "Loading" and then "Loading(Clone)"; a path
    // without a slash is used whole.
    std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
    if (!keepName) name += "(Clone)";
    Engine& eng = Engine::Get();
    eng.BeginBuild();
    SceneObject& obj = eng.CreateObject(std::move(name), parent);
    it->second(obj);
    eng.EndBuild();
    return &obj;
}

SceneObject* Templates::Instantiate(std::string_view path, Vec3 position, float rotation, Transform* parent,
                                    bool keepName) {
    Engine& eng = Engine::Get();
    // Encloses the inner call's own begin and end, so the position is set before this outer
    // EndBuild, which is reached for an unknown path too.
    eng.BeginBuild();
    SceneObject* obj = Instantiate(path, parent, keepName);
    if (obj) obj->GetTransform().SetPositionAndRotation(position, rotation);
    eng.EndBuild();
    return obj;
}

SceneObject& Clone(const SceneObject& source, Transform* parent, bool keepName) {
    return Engine::Get().Clone(source, parent, keepName);
}

}  // namespace engine
