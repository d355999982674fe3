#pragma once
// The one form of a component the game keeps one of ("the pool", "the race controller", "the fuel
// object"): the class derives from SceneSingleton<Itself> and gets `instance()`, which finds the one
// there is or makes it, and `Find()`, which never makes one.
//
//     class Pool : public engine::Component, public engine::SceneSingleton<Pool> {
//     public:
//         static constexpr const char* kObjectName = "_pool";
//     };
//
// A class may declare a public `static T& MakeSingleton()` to be made in its own way (from a template, with
// a built canvas, with its pool filled); it can start from `MakeObject()`. A public
// `void SingletonPlaced()` is told when a placed one (not made by instance()) is adopted. A persistent
// singleton (SingletonLife::Persistent) lives on an object that survives scene loads, and one being destroyed
// is replaced at once (only an explicit reset destroys it); a scene singleton ends with its scene.

#include <concepts>

#include "engine/Component.hpp"
#include "engine/Engine.hpp"
#include "engine/Object.hpp"
#include "engine/SceneObject.hpp"

namespace engine {

enum class SingletonLife {
    /// Made in the current scene and gone with it.
    Scene,
    /// Made on an object kept across scene loads.
    Persistent,
};

template <class T, SingletonLife Life = SingletonLife::Scene>
class SceneSingleton {
public:
    /// The one there is: the one held, else the first placed in the loaded scenes (inactive ones
    /// too), else a new one on an object named `T::kObjectName` (or made by `T::MakeSingleton`).
    static T& instance() {
        if (T* t = Find()) return *t;
        T& made = Made();
        held_ = made;
        return made;
    }
    /// The one held or placed, or null; never makes one.
    static T* Find() {
        if (T* t = held_.Get(); t && !(Life == SingletonLife::Persistent && t->Owner().IsDestroying()))
            return t;
        T* placed = FindObjectOfType<T>(true);
        held_ = placed;
        if constexpr (requires(T & t) { t.SingletonPlaced(); }) {
            if (placed) placed->SingletonPlaced();
        }
        return placed;
    }

protected:
    /// A new object named `T::kObjectName` with the component (kept across loads when persistent):
    /// the default making, and the start of a `MakeSingleton` of its own.
    static T& MakeObject() {
        SceneObject& obj = CreateObject(T::kObjectName);
        if constexpr (Life == SingletonLife::Persistent) DontDestroyOnLoad(obj);
        return obj.AddComponent<T>();
    }

private:
    static T& Made() {
        if constexpr (requires {
                          { T::MakeSingleton() } -> std::same_as<T&>;
                      }) {
            return T::MakeSingleton();
        } else {
            return MakeObject();
        }
    }

    static inline Ref<T> held_;
};

}  // namespace engine

namespace engine {

/// A value the engine keeps one of while it runs, such as settings read once from an asset: made by
/// `V::Load()` on first use and held on a persistent object named `V::kKeptName`, so it lives exactly
/// as long as the engine and a second engine reads its own.
template <class V>
class Kept : public Component, public SceneSingleton<Kept<V>, SingletonLife::Persistent> {
public:
    static constexpr const char* kObjectName = V::kKeptName;

    V value;

    static Kept& MakeSingleton() {
        Kept& kept = SceneSingleton<Kept<V>, SingletonLife::Persistent>::MakeObject();
        kept.value = V::Load();
        return kept;
    }
};

}  // namespace engine
