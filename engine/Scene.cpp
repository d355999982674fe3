/*
 * Keeps scene builders and aliases by name and queues load and unload requests in pending_.
 * Nothing here runs a builder or changes loaded_. Load vets a name through CanLoad and Resolve
 * before queuing it, while Unload queues without a check.
 */
#include "engine/Scene.hpp"

#include <algorithm>

#include "engine/Log.hpp"

namespace engine {

void SceneManager::Register(std::string name, Builder builder) {
    // Tested before the move below empties name. Registering a name again replaces its builder but
    // keeps its first place in order_.
    if (!builders_.count(name)) order_.push_back(name);
    builders_[std::move(name)] = std::move(builder);
}

void SceneManager::AddAlias(std::string alias, std::string target) {
    aliases_[std::move(alias)] = std::move(target);
}

std::string SceneManager::Resolve(std::string_view name) const {
    if (builders_.find(name) != builders_.end()) return std::string(name);
    // Follows one alias step only: an alias whose target is itself an alias resolves to nothing.
    if (auto it = aliases_.find(name); it != aliases_.end() && builders_.count(it->second)) return it->second;
    return {};
}

bool SceneManager::CanLoad(std::string_view name) const {
    return !Resolve(name).empty();
}

bool SceneManager::Load(std::string_view name, LoadMode mode) {
    if (!CanLoad(name)) {
        Debug::LogError("Scene '" + std::string(name) + "' is not registered");
        return false;
    }
    // Queues the name as asked for, so an alias is still an alias here.
    pending_.push_back({std::string(name), mode, false});
    return true;
}

void SceneManager::Reload() {
    if (!activeName_.empty()) Load(activeName_, LoadMode::Single);
}

void SceneManager::Unload(std::string_view name) {
    pending_.push_back({std::string(name), LoadMode::Additive, true});
}

const std::string& SceneManager::ActiveName() const {
    return activeName_;
}

bool SceneManager::IsLoaded(std::string_view name) const {
    return std::any_of(loaded_.begin(), loaded_.end(), [&](const Scene& s) { return s.name == name; });
}

}  // namespace engine
