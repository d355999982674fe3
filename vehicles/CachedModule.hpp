#pragma once
// The modules of a car, found once: the one on the car's object, or a new one added there when the
// object has none.

#include "engine/Object.hpp"
#include "engine/SceneObject.hpp"

template <class T>
T& CachedModule(engine::Ref<T>& cache, engine::SceneObject& car) {
    if (T* m = cache.Get()) return *m;
    T* found = car.GetComponent<T>();
    T& module = found ? *found : car.AddComponent<T>();
    cache = engine::Ref<T>(module);
    return module;
}
