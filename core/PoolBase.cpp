/*
 * Keeps copies of object templates in one list per name and lends them out, with a copy's
 * switched-off state as the mark that it is free. CreatePool sets the root that Add needs; Add
 * makes a folder and has LoadObject make, list and switch off each copy. GetObject picks a free
 * copy or makes one more, and spawnAtPoint places it and switches it on. Switching a copy off, by
 * Stop, Follow or a caller, gives it back.
 */
#include "core/PoolBase.hpp"

#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Templates.hpp"

namespace {

constexpr const char* kNoRoot = "Create Pool before adding objects to it.";
constexpr const char* kErrorLoading = "Error loading ";
constexpr const char* kDrillBullet = "Drill_Bullet";
constexpr int kDrillBulletCopies = 10;

engine::Transform& MakeFolder(const std::string& name, engine::Transform& parent) {
    return engine::CreateObject(name, &parent).GetTransform();
}

}  // namespace

// Table and index are cleared together, because the index holds positions in the table. Copies
// made earlier are left as they are but no longer listed, so Stop and GetObject do not reach them.
void PoolBase::CreatePool(engine::SceneObject& root) {
    poolObject = engine::Ref<engine::SceneObject>(root);
    objects_.clear();
    index_.clear();
}

void PoolBase::Add(std::string_view path, int count) {
    engine::SceneObject* root = poolObject.Get();
    if (!root) {
        engine::Debug::Log(kNoRoot);
        return;
    }
    engine::Transform& folder = MakeFolder("_" + std::string(path), root->GetTransform());
    // The result is not checked: a missing template logs an error for each of the `count` tries.
    for (int i = 0; i < count; ++i) LoadObject(path, &folder);
}

void PoolBase::Add(const engine::SceneObject& templateObject, int count) {
    engine::SceneObject* root = poolObject.Get();
    if (!root) {
        engine::Debug::Log(kNoRoot);
        return;
    }
    engine::Transform& folder = MakeFolder("_" + templateObject.Name(), root->GetTransform());
    for (int i = 0; i < count; ++i) LoadObject(&templateObject, &folder);
}

engine::SceneObject* PoolBase::LoadObject(std::string_view path, engine::Transform* folder) {
    engine::Templates& templates = engine::Engine::Get().GetTemplates();
    if (!templates.Exists(path)) {
        engine::Debug::LogError(kErrorLoading + std::string(path));
        return nullptr;
    }
    engine::SceneObject* copy = templates.Instantiate(path, folder, true);
    if (!copy) return nullptr;
    // The list key is the name the copy carries, not `path`; GetObject has to be asked for that
    // name.
    ListFor(copy->Name()).emplace_back(*copy);
    copy->SetActive(false);
    return copy;
}

engine::SceneObject* PoolBase::LoadObject(const engine::SceneObject* templateObject,
                                          engine::Transform* folder) {
    if (!templateObject) return nullptr;
    engine::SceneObject& copy = engine::Clone(*templateObject, folder, true);
    ListFor(copy.Name()).emplace_back(copy);
    copy.SetActive(false);
    return &copy;
}

// Free means that the copy itself is switched off, and the scan goes in list order. With copies
// on, destroyed, off it returns the third; with on, on it clones the first. The result is not
// marked as taken, so two calls without switching it on in between return the same copy. When
// every reference is dead there is nothing left to clone, and the result is null.
engine::SceneObject* PoolBase::GetObject(std::string_view name) {
    const Entry* entry = FindEntry(name);
    if (!entry) return nullptr;
    const engine::SceneObject* first = nullptr;
    for (const auto& ref : entry->objects) {
        engine::SceneObject* copy = ref.Get();
        if (!copy) continue;
        if (!copy->ActiveSelf()) return copy;
        if (!first) first = copy;
    }
    if (!first) return nullptr;
    // LoadObject lists the clone and may grow the vectors that `entry` points into, so `entry`
    // must not be read after this call.
    return LoadObject(first, first->GetTransform().Parent());
}

engine::SceneObject* PoolBase::GetObject(const engine::SceneObject& object) {
    return GetObject(object.Name());
}

const PoolBase::ObjectList& PoolBase::allObjectsWithName(std::string_view name) const {
    static const ObjectList kNone;
    if (const Entry* entry = FindEntry(name)) return entry->objects;
    engine::Debug::LogError("No pool named " + std::string(name));
    return kNone;
}

engine::SceneObject* PoolBase::spawnAtPoint(std::string_view name, engine::Vec3 position) {
    return spawnAtPoint(GetObject(name), position);
}

engine::SceneObject* PoolBase::spawnAtPoint(engine::SceneObject* object, engine::Vec3 position) {
    if (!object) return nullptr;
    // Placed before it is switched on, so whatever starts on enabling starts at the new spot.
    object->GetTransform().SetPosition(position);
    object->SetActive(true);
    return object;
}

engine::SceneObject* PoolBase::spawnAtPoint(std::string_view name, engine::SceneObject& target) {
    return spawnAtPoint(GetObject(name), target);
}

engine::SceneObject* PoolBase::spawnAtPoint(engine::SceneObject* object, engine::SceneObject& target) {
    if (!object) return nullptr;
    object->GetTransform().SetPosition(target.GetTransform().Position());
    object->SetActive(true);
    StartCoroutine(
        Follow(engine::Ref<engine::SceneObject>(*object), engine::Ref<engine::SceneObject>(target)));
    return object;
}

engine::Routine PoolBase::Follow(engine::Ref<engine::SceneObject> copy,
                                 engine::Ref<engine::SceneObject> target) {
    for (;;) {
        engine::SceneObject* c = copy.Get();
        // Also ends the following when the copy was switched off elsewhere, for example by Stop.
        if (!c || !c->ActiveSelf()) co_return;
        engine::SceneObject* t = target.Get();
        // A destroyed target counts as switched off.
        if (!t) {
            c->SetActive(false);
            co_return;
        }
        c->GetTransform().SetPosition(t->GetTransform().Position());
        if (!t->ActiveSelf()) c->SetActive(false);
        co_await engine::NextFrame{};
    }
}

void PoolBase::Stop() {
    for (const Entry& entry : objects_) {
        for (const auto& ref : entry.objects) {
            if (engine::SceneObject* copy = ref.Get()) copy->SetActive(false);
        }
    }
}

void PoolBase::CopyToSerializedList() {
    for (const Entry& entry : objects_) poolList.push_back({entry.name, entry.objects});
}

void PoolBase::ReadFromSerializedList() {
    objects_.clear();
    index_.clear();
    for (const PoolClass& stored : poolList) {
        // Tested before ListFor, which would create the entry and make every name look stored
        // twice.
        if (FindEntry(stored.Name)) {
            engine::Debug::LogWarning("Pool name " + stored.Name + " is stored twice; its copies are joined");
        }
        ObjectList& list = ListFor(stored.Name);
        list.insert(list.end(), stored.Objects.begin(), stored.Objects.end());
    }
    engine::Transform& folder = MakeFolder(std::string("_") + kDrillBullet, GetTransform());
    for (int i = 0; i < kDrillBulletCopies; ++i) LoadObject(kDrillBullet, &folder);
}

PoolBase::ObjectList& PoolBase::ListFor(const std::string& name) {
    const auto it = index_.find(name);
    if (it != index_.end()) return objects_[it->second].objects;
    // A position is stored rather than a pointer, because push_back may move the entries; for the
    // same reason the returned reference holds only until the next new name. The size is read
    // before the push, so the third name gets 2.
    index_.emplace(name, objects_.size());
    objects_.push_back({name, {}});
    return objects_.back().objects;
}

const PoolBase::Entry* PoolBase::FindEntry(std::string_view name) const {
    const auto it = index_.find(name);
    return it == index_.end() ? nullptr : &objects_[it->second];
}
