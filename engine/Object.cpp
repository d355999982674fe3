/*
 * Resolves ids to objects through a table of reusable slots. Reserve takes a slot, Adopt binds an
 * object to it, and Find answers only while the id's generation matches the slot's. Revoke, which
 * the Object destructor also calls, moves the generation on and frees the slot.
 */
#include "engine/Object.hpp"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace engine {
namespace {

struct Slot {
    Object* obj = nullptr;
    std::uint32_t generation = 1;
    bool used = false;
};

struct Table {
    std::vector<Slot> slots;
    std::vector<std::uint32_t> free;
    std::uint32_t live = 0;
};

Table& table() {
    static Table t;
    return t;
}

}  // namespace

void NullRefFault() {
    std::fputs("fault: a null Ref was dereferenced\n", stderr);
    std::abort();
}

Object::~Object() {
    if (id_) ObjectRegistry::Revoke(*this);
}

ObjectId ObjectRegistry::Reserve() {
    Table& t = table();
    std::uint32_t index;
    if (!t.free.empty()) {
        index = t.free.back();
        t.free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(t.slots.size());
        t.slots.push_back({});
    }
    Slot& s = t.slots[index];
    s.used = true;
    // Until Adopt fills the slot, Find gives null for the reserved id.
    s.obj = nullptr;
    return {index, s.generation};
}

ObjectId ObjectRegistry::Adopt(Object& obj, ObjectId reserved) {
    Table& t = table();
    const ObjectId id = reserved ? reserved : Reserve();
    t.slots[id.index].obj = &obj;
    obj.id_ = id;
    ++t.live;
    return id;
}

void ObjectRegistry::Revoke(Object& obj) {
    Table& t = table();
    const ObjectId id = obj.id_;
    if (!id || id.index >= t.slots.size()) return;
    Slot& s = t.slots[id.index];
    // A stale id must not free a slot that now belongs to another object.
    if (s.generation != id.generation || s.obj != &obj) return;
    s.obj = nullptr;
    s.used = false;
    // After {3, 1} is revoked, slot 3 is next handed out as {3, 2}, so old handles find null. The
    // wrap skips 0, which means "no object".
    ++s.generation;
    if (s.generation == 0) s.generation = 1;
    t.free.push_back(id.index);
    obj.id_ = {};
    --t.live;
}

Object* ObjectRegistry::Find(ObjectId id) {
    if (!id) return nullptr;
    const Table& t = table();
    if (id.index >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[id.index];
    return s.generation == id.generation ? s.obj : nullptr;
}

std::uint32_t ObjectRegistry::LiveCount() {
    return table().live;
}

}  // namespace engine
