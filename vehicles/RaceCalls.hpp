#pragma once
// The calls vehicles make into the race controller, which sits above them: the race implements
// this interface on its controller component and installs it when it starts. Without one (the
// garage, tests, developer scenes) the calls do nothing or answer "not started".
//
// The car modules, tuning, ghost, component damage and camera follow make no calls into the race.

#include <type_traits>

#include "engine/Component.hpp"
#include "engine/Object.hpp"

class RaceCalls {
public:
    virtual ~RaceCalls() = default;

    /// The installed race controller, or null.
    static RaceCalls* Get() {
        engine::Component* c = installed_.Get();
        return c ? dynamic_cast<RaceCalls*>(c) : nullptr;
    }
    /// Installs the race controller; it counts until it is destroyed or another is installed.
    template <class T>
    static void Install(T& race) {
        static_assert(std::is_base_of_v<engine::Component, T> && std::is_base_of_v<RaceCalls, T>,
                      "the race controller is a component that implements RaceCalls");
        installed_ = static_cast<engine::Component*>(&race);
    }
    static void Uninstall() { installed_.Reset(); }

private:
    static inline engine::Ref<engine::Component> installed_;
};
