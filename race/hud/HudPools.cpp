/*
 * Lends out ready-made floating labels and map thumbs. Init copies a template and wraps the copies
 * in a list; the getters walk that list and take a switched-off object as free. There is no other
 * mark of use: whoever gets an item has to switch it on, or the next call gives out the same one,
 * and switching it off frees it.
 */
#include "race/hud/HudPools.hpp"

#include "engine/Log.hpp"
#include "engine/SceneObject.hpp"
#include "engine/anim/AnimationPlayer.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

namespace {

/// Preloads `count` copies of `path` and wraps `count` of them into `list`, all switched off.
template <class P, class Item>
void Fill(P& pool, const char* path, int count, std::vector<Item>& list) {
    pool.Add(path, count);
    for (int i = 0; i < count; ++i) {
        engine::SceneObject* copy = pool.GetObject(path);
        if (!copy) break;  // no such template: logged by the pool
        list.emplace_back(*copy);
    }
    // Switching off waits until the wrapping is done, because each wrapper's constructor switches
    // its object on.
    for (const Item& item : list) {
        if (engine::SceneObject* o = item.transform.Get()) o->SetActive(false);
    }
}

template <class Item>
Item* FirstFree(std::vector<Item>& list) {
    for (Item& item : list) {
        const engine::SceneObject* o = item.transform.Get();
        if (o && !o->ActiveSelf()) return &item;
    }
    return nullptr;
}

}  // namespace

LabelPool::LabelObject::LabelObject(engine::SceneObject& object)
    : transform(object),
      animation(object.GetComponentInChildren<engine::AnimationPlayer>(true)),
      label(object.GetComponentInChildren<engine::Text>(true)) {
    object.SetActive(true);
}

void LabelPool::Init(int count) {
    LabelPool& pool = instance();
    Fill(pool, kTemplate, count, pool.labelList);
}

LabelPool::LabelObject* LabelPool::GetLabelObject() {
    LabelPool& pool = instance();
    if (LabelObject* free = FirstFree(pool.labelList)) return free;
    if (pool.labelList.empty()) return nullptr;
    engine::Debug::Log(kNoFree);
    LabelObject& first = pool.labelList.front();
    // This label is still on and its clip may be in mid-run, so the clip is stopped for the next
    // user to start afresh.
    if (engine::AnimationPlayer* a = first.animation.Get()) a->Stop();
    return &first;
}

ThumbsPool::ThumbObject::ThumbObject(engine::SceneObject& object)
    : transform(object), sprite(object.GetComponentInChildren<engine::Image>(true)) {
    // Read while the copy still lies in the pool's folder; later it may hang elsewhere, and Return
    // needs the way back.
    if (engine::Transform* parent = object.GetTransform().Parent())
        home = engine::Ref<engine::SceneObject>(parent->Object());
    object.SetActive(true);
}

void ThumbsPool::Init(int count) {
    ThumbsPool& pool = instance();
    Fill(pool, kTemplate, count, pool.thumbsList);
}

ThumbsPool::ThumbObject* ThumbsPool::GetThumbObject() {
    if (ThumbObject* free = FirstFree(instance().thumbsList)) return free;
    engine::Debug::Log(kNoFree);
    return nullptr;
}

void ThumbsPool::Return(const ThumbObject& thumb) {
    engine::SceneObject* o = thumb.transform.Get();
    if (!o) return;
    o->SetActive(false);
    if (engine::SceneObject* home = thumb.home.Get())
        o->GetTransform().SetParent(&home->GetTransform(), false);
}
