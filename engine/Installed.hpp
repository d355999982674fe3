#pragma once
// The one way a lower layer calls up: it declares a small interface beside the caller, and the
// higher layer installs its implementation when it starts. With none installed, Get gives null
// and the caller does what it does without the higher layer.

namespace engine {

/// The implementation of `Interface` installed for the process, if any. The installer keeps it
/// alive until it uninstalls it (a static object of the higher layer, usually).
template <class Interface>
class Installed {
public:
    /// The installed implementation, or null.
    static Interface* Get() { return held_; }
    /// Installs `impl`, replacing any other.
    static void Install(Interface& impl) { held_ = &impl; }
    /// Removes `impl` when it is the installed one.
    static void Uninstall(const Interface& impl) {
        if (held_ == &impl) held_ = nullptr;
    }

private:
    static inline Interface* held_ = nullptr;
};

}  // namespace engine
