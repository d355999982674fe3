#pragma once
// A small overlay that loads one object template in the background and hands it to a callback.

#include <functional>
#include <optional>
#include <string>

#include "engine/Component.hpp"
#include "engine/Routine.hpp"

namespace engine {
class Templates;
}

class Loading : public engine::Component {
public:
    /// Receives the path of the loaded object template, or nothing when the path names none.
    using LoadCallback = std::function<void(const std::optional<std::string>& objectTemplate)>;

    /// Shows the overlay "GUI/Loading", loads `resouceName` over the next frames, calls `OnLoad`
    /// with it and removes the overlay.
    static void LoadResource(std::string resouceName, LoadCallback OnLoad);
    /// Registers the overlay template "GUI/Loading".
    static void RegisterTemplates(engine::Templates& templates);

    /// The overlay's template path.
    static constexpr const char* kOverlay = "GUI/Loading";

private:
    engine::Routine LoadRoutine(std::string resouceName, LoadCallback OnLoad);
};
