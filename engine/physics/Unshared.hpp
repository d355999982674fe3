#pragma once
// Run-time state of a physics component that a clone must not share with its source.

namespace engine {

/// Holds a value that is not copied: a copy starts from the default value. Components keep their
/// live Box2D handles in one, so a cloned object builds bodies, fixtures and joints of its own.
template <class T>
struct Unshared {
    T value{};

    Unshared() = default;
    Unshared(const Unshared&) {}
    Unshared& operator=(const Unshared&) { return *this; }

    T* operator->() { return &value; }
    const T* operator->() const { return &value; }
};

}  // namespace engine
