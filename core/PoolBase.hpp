#pragma once
// The base of every object pool: per pool name a list of copies of an object template, the first
// inactive copy handed out (one more made when all are in use), placed at a point or following
// another object, and all hidden at once. The pool never destroys a copy.

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Math.hpp"
#include "engine/Object.hpp"
#include "engine/Routine.hpp"
#include "engine/SceneSingleton.hpp"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

class PoolBase : public engine::Component {
public:
    using ObjectList = std::vector<engine::Ref<engine::SceneObject>>;

    /// One pool name and its copies, as stored with the pool's scene object.
    struct PoolClass {
        std::string Name;
        ObjectList Objects;
    };

    /// The stored copy of the table (filled by CopyToSerializedList, read by ReadFromSerializedList).
    std::vector<PoolClass> poolList;
    /// The pool's root; every name gets a folder object under it.
    engine::Ref<engine::SceneObject> poolObject;

    /// Sets the root and starts an empty table (any earlier one is dropped).
    void CreatePool(engine::SceneObject& root);
    /// Makes `count` inactive copies of the template at `path` in a folder "_<path>" under the root.
    void Add(std::string_view path, int count);
    /// The same with copies of a live object, in a folder "_<its name>".
    void Add(const engine::SceneObject& templateObject, int count);
    /// One inactive copy of the template at `path` under `folder`; none (logged) when there is no
    /// such template.
    engine::SceneObject* LoadObject(std::string_view path, engine::Transform* folder);
    /// One inactive copy of a live object under `folder`, listed under its name; none for none.
    engine::SceneObject* LoadObject(const engine::SceneObject* templateObject, engine::Transform* folder);

    /// The first inactive copy of the name, still inactive; when all are in use, a new copy of the
    /// first one in its folder. None for a name the pool does not hold.
    engine::SceneObject* GetObject(std::string_view name);
    /// GetObject with the object's name.
    engine::SceneObject* GetObject(const engine::SceneObject& object);
    /// Every copy of the name; an empty list (logged) for a name the pool does not hold.
    const ObjectList& allObjectsWithName(std::string_view name) const;

    /// A copy of the name, placed at `position` and switched on; none for an unknown name.
    virtual engine::SceneObject* spawnAtPoint(std::string_view name, engine::Vec3 position);
    /// Places `object` at `position` and switches it on; none for none.
    virtual engine::SceneObject* spawnAtPoint(engine::SceneObject* object, engine::Vec3 position);
    /// A copy of the name that follows `target` until either is switched off.
    virtual engine::SceneObject* spawnAtPoint(std::string_view name, engine::SceneObject& target);
    /// Puts `object` on `target`, switches it on and makes it follow until either is switched off.
    virtual engine::SceneObject* spawnAtPoint(engine::SceneObject* object, engine::SceneObject& target);

    /// Switches every copy off, names in the order they were first added.
    void Stop();
    /// Appends one PoolClass per name to poolList (poolList is not cleared first).
    void CopyToSerializedList();
    /// Rebuilds the table from poolList, then adds 10 copies of "Drill_Bullet" in a folder
    /// "_Drill_Bullet" under the pool's own object.
    void ReadFromSerializedList();

private:
    struct Entry {
        std::string name;
        ObjectList objects;
    };
    ObjectList& ListFor(const std::string& name);
    const Entry* FindEntry(std::string_view name) const;
    engine::Routine Follow(engine::Ref<engine::SceneObject> copy, engine::Ref<engine::SceneObject> target);

    // The table: pool name to its copies in creation order; `index_` finds a name's entry.
    std::vector<Entry> objects_;
    std::map<std::string, std::size_t, std::less<>> index_;
};

/// A pool that is the one of its scene (`P::instance()`): a placed one, or one made on its own root
/// object with an empty table.
template <class P>
class PoolSingleton : public engine::SceneSingleton<P> {
public:
    static P& MakeSingleton() {
        P& pool = engine::SceneSingleton<P>::MakeObject();
        pool.CreatePool(pool.Owner());
        return pool;
    }
};
