#pragma once
// The one way a lower layer calls up. A lower subsystem declares the calls it makes as an interface
// beside the caller; the higher subsystem installs its implementation when it starts; the caller
// asks for the installed one and skips its call (or uses the interface's do-nothing defaults) while
// there is none. An installed component is held by a weak handle, so it counts exactly as long as
// it lives; any other implementation (a static object of the higher layer) is kept alive by its
// installer until it uninstalls it. Static function hooks only stand in for subsystems above that
// are not built yet.

#include <type_traits>

#include "engine/Component.hpp"
#include "engine/Object.hpp"

namespace engine {

/// The installed implementation of the interface `I`: one at a time, the latest installed.
template <class I>
class Installed {
public:
    /// Installs `implementation`, which implements `I`; it counts until it is uninstalled or
    /// replaced by another, and a component also until it is destroyed.
    template <class T>
    static void Install(T& implementation) {
        static_assert(std::is_base_of_v<I, T>, "an installed implementation implements the interface");
        if constexpr (std::is_base_of_v<Component, T>) {
            component_ = static_cast<Component&>(implementation);
            isComponent_ = true;
        } else {
            component_.Reset();
            isComponent_ = false;
        }
        interface_ = &implementation;
    }
    /// Nothing is installed from now on.
    static void Uninstall() {
        component_.Reset();
        isComponent_ = false;
        interface_ = nullptr;
    }
    /// Uninstalls `implementation` when it is the one installed (an implementation leaving never
    /// takes its successor with it).
    static void Uninstall(const I& implementation) {
        if (Get() == &implementation) Uninstall();
    }
    /// The installed implementation, or null while none is installed or its component is gone.
    static I* Get() { return !isComponent_ || component_ ? interface_ : nullptr; }
    /// The installed implementation, or a stand-in whose calls do nothing (`I`'s own defaults).
    static I& Use()
        requires std::is_default_constructible_v<I>
    {
        static I none;
        I* installed = Get();
        return installed ? *installed : none;
    }

private:
    static inline Ref<Component> component_;
    static inline bool isComponent_ = false;
    /// The implementation seen as the interface; for a component, valid while `component_` lives.
    static inline I* interface_ = nullptr;
};

}  // namespace engine
