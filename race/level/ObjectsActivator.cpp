/*
 * Streams level entries in and out around a followed object. Entries out of range wait on two
 * stacks, one per side, nearest at the back; Update pops those that come into range, shows them,
 * and puts shown ones that leave the range back on the stack of their side. Static sprites,
 * physics objects and pickups borrow pooled copies: CreateStack builds the pool, then Restart
 * fills the stacks. Constructions own one copy per entry, and their CreateStack does both. A
 * physics object, pickup or construction switched off in play goes back on neither stack, so it
 * stays away until the next Restart.
 */
#include "race/level/ObjectsActivator.hpp"

#include <algorithm>
#include <array>
#include <span>
#include <string>

#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Templates.hpp"
#include "engine/anim/AnimationPlayer.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/Sprites.hpp"
#include "race/level/LevelBuilder.hpp"
#include "vehicles/pool/CollectibleItem.hpp"
#include "vehicles/pool/ObjectActor.hpp"
#include "vehicles/pool/Pool.hpp"
#include "vehicles/pool/ShadowPool.hpp"
#include "vehicles/pool/TrackProps.hpp"

namespace x = xmlClassTemplate;

namespace {

// ---- the level format's kinds as the game's own kinds, by member ----

ShadowType GameShadow(x::ShadowType t) {
    // Matched by member rather than cast, so the two enums may number their members differently.
    // None, and a value outside the enum, leave the switch and give None.
    switch (t) {
        case x::ShadowType::FixedSize:
            return ShadowType::FixedSize;
        case x::ShadowType::SmartSize:
            return ShadowType::SmartSize;
        case x::ShadowType::None:
            break;
    }
    return ShadowType::None;
}

// The overload is chosen by the level's enum type, so collision and crash sounds share one name. A
// member added to the level format stays silent until it gets a case here.
ObjectActor::enCollSound GameSound(x::CollSound s) {
    using G = ObjectActor::enCollSound;
    switch (s) {
        case x::CollSound::actor_creature_01_sn:
            return G::actor_creature_01_sn;
        case x::CollSound::actor_creature_02_sn:
            return G::actor_creature_02_sn;
        case x::CollSound::actor_creature_03_sn:
            return G::actor_creature_03_sn;
        case x::CollSound::crash_metal_01_sn:
            return G::crash_metal_01_sn;
        case x::CollSound::crash_metal_02_sn:
            return G::crash_metal_02_sn;
        case x::CollSound::none:
            break;
    }
    return G::none;
}

ObjectActor::enCrashSound GameSound(x::CrashSound s) {
    using G = ObjectActor::enCrashSound;
    switch (s) {
        case x::CrashSound::crash_metal_01_sn:
            return G::crash_metal_01_sn;
        case x::CrashSound::crash_metal_02_sn:
            return G::crash_metal_02_sn;
        case x::CrashSound::crash_rock_04_sn:
            return G::crash_rock_04_sn;
        case x::CrashSound::crash_wood_01_sn:
            return G::crash_wood_01_sn;
        case x::CrashSound::crash_wood_02_sn:
            return G::crash_wood_02_sn;
        case x::CrashSound::none:
            break;
    }
    return G::none;
}

// Has no "none" to fall back on: a value without a case becomes a Rubin.
RaceCalls::enItem GameItem(x::enItem item) {
    using G = RaceCalls::enItem;
    switch (item) {
        case x::enItem::Rubin:
            return G::Rubin;
        case x::enItem::Health:
            return G::Health;
        case x::enItem::Nitro:
            return G::Nitro;
        case x::enItem::Rocket:
            return G::Rocket;
        case x::enItem::Flip:
            return G::Flip;
        case x::enItem::Cloud:
            return G::Cloud;
        case x::enItem::Metor:
            return G::Metor;
        case x::enItem::Freeze:
            return G::Freeze;
        case x::enItem::Enigma:
            return G::Enigma;
        case x::enItem::Ticket:
            return G::Ticket;
    }
    return G::Rubin;
}

/// The pool's debris kind of the same member name; the pool numbers its kinds in blocks from 301.
Pool::ScrapDynamic GameScrap(x::ScrapDynamic s) {
    constexpr std::size_t kCount = std::size(x::kScrapDynamicMembers);
    // Built once, on the first call, by comparing each level name with the pool's sprite names for
    // the values 300 to 399; later calls are a plain index. A name that finds no match keeps the
    // zero value.
    static const std::array<Pool::ScrapDynamic, kCount> table = [] {
        std::array<Pool::ScrapDynamic, kCount> t{};
        constexpr int kFirst = 300;
        constexpr int kLast = 400;
        for (std::size_t i = 0; i < kCount; ++i) {
            for (int v = kFirst; v < kLast; ++v) {
                if (Pool::SpriteName(static_cast<Pool::ScrapDynamic>(v)) == x::kScrapDynamicMembers[i].name) {
                    t[i] = static_cast<Pool::ScrapDynamic>(v);
                    break;
                }
            }
        }
        return t;
    }();
    const auto i = static_cast<std::size_t>(s);
    // The bounds check covers a level value past the end of the member list, which shows as
    // sc_barrel1 instead of reading outside the table.
    return i < kCount ? table[i] : Pool::ScrapDynamic::sc_barrel1;
}

// ---- shapes and pictures ----

void SwitchOffShapes(Colliders& c) {
    if (engine::PolygonCollider2D* p = c.polygon.Get()) p->SetEnabled(false);
    if (engine::CircleCollider2D* p = c.circle.Get()) p->SetEnabled(false);
    if (engine::EdgeCollider2D* p = c.edge.Get()) p->SetEnabled(false);
    if (engine::BoxCollider2D* p = c.box.Get()) p->SetEnabled(false);
}

/// The record's points as the engine's vectors, in a buffer kept for the next shape.
const std::vector<engine::Vec2>& Points(const std::vector<x::Vector2>& vertices) {
    // One buffer serves every call, so the returned reference holds the right points only until
    // the next call; use them up at once, as ApplyShape does, and never keep the reference.
    // Clearing keeps the capacity, so shapes no larger than earlier ones allocate nothing.
    static std::vector<engine::Vec2> points;
    points.clear();
    for (const x::Vector2& v : vertices) points.push_back(v.Vec());
    return points;
}

/// Shapes and switches on the one shape the record names. The record was checked when its entry
/// was stacked (Collider::Valid); any other type switches nothing on.
void ApplyShape(Colliders& c, const x::Collider& record) {
    // Only turns a shape on and never turns another off, so SwitchOffShapes has to run first, as
    // it does in Dress; otherwise a reused copy would keep the shape of its previous entry as
    // well.
    const std::string_view type =
        record.colliderType ? std::string_view(*record.colliderType) : std::string_view();
    const std::vector<x::Vector2>& v = record.vertices;
    if (type == x::Collider::kPolygon) {
        if (engine::PolygonCollider2D* p = c.polygon.Get()) {
            p->SetPoints(Points(v));
            p->SetEnabled(true);
        }
    } else if (type == x::Collider::kCircle && v.size() >= 2) {
        // A circle is stored as two points: the first is the offset, and the x of the second is
        // the radius. Points (0.5, 1) and (2, 0) make a circle of radius 2 around (0.5, 1); the
        // second y is not read.
        if (engine::CircleCollider2D* p = c.circle.Get()) {
            p->SetOffset(v[0].Vec());
            p->SetRadius(v[1].x);
            p->SetEnabled(true);
        }
    } else if (type == x::Collider::kEdge) {
        if (engine::EdgeCollider2D* p = c.edge.Get()) {
            p->SetPoints(std::span<const engine::Vec2>(Points(v)));
            p->SetEnabled(true);
        }
    } else if (type == x::Collider::kBox && v.size() >= 2) {
        // A box uses the same two slots, but the second point is its full size in x and y.
        if (engine::BoxCollider2D* p = c.box.Get()) {
            p->SetOffset(v[0].Vec());
            p->SetSize(v[1].Vec());
            p->SetEnabled(true);
        }
    }
}

// Gives the stacks one way to read an x from whatever they hold. Level entries carry a position
// themselves; a ConstructionNode picks the overload below, which goes through its entry.
template <class Entry>
float ItemX(const Entry& e) {
    return e.position.x;
}
float ItemX(const ConstructionNode& n) {
    return n.node ? n.node->position.x : 0.0f;
}

// Tail for log messages that lets a designer find the entry; std::to_string writes six decimals,
// so 12.5 reads " (entry at x 12.500000)".
std::string At(float x) {
    return " (entry at x " + std::to_string(x) + ")";
}

}  // namespace

// ---- StreamingActivator ----

template <class Item, class Handle>
bool StreamingActivator<Item, Handle>::CamX(float& x) const {
    // The followed object may be destroyed while the level still runs. Then x is left untouched
    // and false is returned, and Update skips the frame with everything left as it stands.
    const engine::SceneObject* follow = followTransform.Get();
    if (!follow) return false;
    x = follow->GetTransform().Position().x;
    return true;
}

// Pops from the back until the nearest entry lies beyond the limit. With the camera at 100 and a
// distance of 30, entries at 110 and 130 are released and one at 131 stops the loop. It looks no
// further than that entry, so the stack must keep its smallest x at the back.
template <class Item, class Handle>
template <class F>
void StreamingActivator<Item, Handle>::ReleaseRight(float limit, F&& release) {
    while (!rStack.empty() && ItemX(*rStack.back()) <= limit) {
        // Copied before the pop, which destroys the stack's own handle.
        const Handle e = rStack.back();
        rStack.pop_back();
        release(*e);
    }
}

// Mirror of ReleaseRight: the left stack has its largest x at the back, and the loop stops at the
// first entry left of the limit.
template <class Item, class Handle>
template <class F>
void StreamingActivator<Item, Handle>::ReleaseLeft(float limit, F&& release) {
    while (!lStack.empty() && ItemX(*lStack.back()) >= limit) {
        const Handle e = lStack.back();
        lStack.pop_back();
        release(*e);
    }
}

// Orders just the entries pushed since the given sizes were read: ascending on the left,
// descending on the right, which puts the one nearest the camera last. The retire loops push in
// the order of the active list, not by x. Read the sizes after the release calls, because those
// shrink the stacks and an older size could point past the end.
template <class Item, class Handle>
void StreamingActivator<Item, Handle>::SortPushed(std::size_t leftBefore, std::size_t rightBefore) {
    std::sort(lStack.begin() + static_cast<std::ptrdiff_t>(leftBefore), lStack.end(),
              [](const Handle& a, const Handle& b) { return ItemX(*a) < ItemX(*b); });
    std::sort(rStack.begin() + static_cast<std::ptrdiff_t>(rightBefore), rStack.end(),
              [](const Handle& a, const Handle& b) { return ItemX(*a) > ItemX(*b); });
}

// ---- PooledActivator ----

template <class Entry, class Node>
void PooledActivator<Entry, Node>::CreateStack(engine::Transform& follower, int count) {
    // The followed object is remembered even when the template is missing. In that case the pool
    // stays empty and the error is logged once here.
    this->followTransform = &follower.Object();
    if (!engine::Engine::Get().GetTemplates().Exists(TemplateName())) {
        engine::Debug::LogError("Error loading " + std::string(TemplateName()));
        return;
    }
    // Room for the pool and a few more, so a steady frame never grows the lists.
    const std::size_t room = static_cast<std::size_t>(count) * 2 + 8;
    // A count of 20 reserves 48 places.
    nodes_.reserve(room);
    freeStack.reserve(room);
    active_.reserve(room);
    for (int i = 0; i < count; ++i) {
        if (Node* n = MakeCopy()) freeStack.push_back(n);
    }
}

// Adds one switched-off copy with its component handles looked up once, so dressing it later needs
// no search. The wrapper lives on the heap and is owned by nodes_, so the raw pointers in
// freeStack and active_ stay valid when nodes_ grows.
template <class Entry, class Node>
Node* PooledActivator<Entry, Node>::MakeCopy() {
    engine::SceneObject* copy =
        engine::Engine::Get().GetTemplates().Instantiate(TemplateName(), &this->GetTransform(), true);
    if (!copy) return nullptr;
    copy->SetActive(false);
    auto node = std::make_unique<Node>();
    node->gameObject = copy;
    node->sprite = copy->GetComponentInChildren<engine::SpriteRenderer>(true);
    node->collider = copy->GetComponent<Colliders>();
    WrapParts(*node);
    nodes_.push_back(std::move(node));
    return nodes_.back().get();
}

// Hands out the copy returned last. The pool size is a starting size, not a cap: an empty pool
// warns, makes one more copy and counts it in grown_. Null comes back only when that copy could
// not be made.
template <class Entry, class Node>
Node* PooledActivator<Entry, Node>::Take() {
    if (freeStack.empty()) {
        // Grown from the template, so the new copy starts as clean as the others.
        engine::Debug::LogWarning(std::string(EmptyPoolWarning()));
        Node* made = MakeCopy();
        if (!made) return nullptr;
        ++grown_;
        freeStack.push_back(made);
    }
    Node* n = freeStack.back();
    freeStack.pop_back();
    return n;
}

// Answers whether a sprite can be drawn, and caches its collection by name on the way. Dress reads
// that cache without checking, so each entry must pass through here before it is stacked. A
// missing collection is not cached and is looked up again next time.
template <class Entry, class Node>
const engine::SpriteCollection* PooledActivator<Entry, Node>::CollectionOf(const x::Sprite& sprite) {
    if (!sprite.Usable()) return nullptr;
    const std::string& name = *sprite.collection;
    const engine::SpriteCollection* collection = nullptr;
    if (const auto it = spriteCollectionData.find(name); it != spriteCollectionData.end()) {
        collection = it->second;
    } else {
        collection = engine::SpriteLibrary::Get().Collection(name);
        if (!collection) return nullptr;
        spriteCollectionData.emplace(name, collection);
    }
    // With five sprites in the collection, ids 0 to 4 pass; -1 and 5 give null.
    const bool inside = sprite.id >= 0 && sprite.id < static_cast<int>(collection->sprites.size());
    return inside ? collection : nullptr;
}

// Starts a run over these entries. Shown copies go back to the pool before the new list is
// attached, because their nodes still refer to the old one. Entries that fail a check are logged
// and left out, and the rest of the level still streams.
template <class Entry, class Node>
void PooledActivator<Entry, Node>::Restart(std::vector<Entry>& entries) {
    this->isStarted = false;
    this->lStack.clear();
    this->rStack.clear();
    while (!active_.empty()) Return(*active_.back());
    entries_.Attach(entries);
    this->rStack.reserve(entries.size());
    this->lStack.reserve(entries.size());
    // Walked from the end so that the first entry lands at the back of the right stack and is
    // released first. Nothing sorts here: the list has to come in ascending x, or a near entry
    // would wait behind a farther one.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (!it->sprite || !CollectionOf(*it->sprite)) {
            engine::Debug::LogError(std::string(SpriteError()) + At(it->position.x));
            continue;
        }
        if (!UsableEntry(*it)) {
            engine::Debug::LogError("Level entry without a collider that makes a shape; left out" +
                                    At(it->position.x));
            continue;
        }
        this->rStack.push_back(entries_.RefTo(*it));
    }
    this->isStarted = true;
}

// Lets go of the entry list. Copies that are shown stay shown and stay in active_; the next
// Restart returns them.
template <class Entry, class Node>
void PooledActivator<Entry, Node>::Detach() {
    entries_.Detach();
    this->lStack.clear();
    this->rStack.clear();
}

// Makes a pooled copy look like the entry while it is still switched off. The entry's position
// packs a pose: x and y are the place and z is the rotation.
template <class Entry, class Node>
void PooledActivator<Entry, Node>::Dress(Node& node, Entry& entry) {
    engine::SceneObject& obj = *node.gameObject;
    obj.GetTransform().SetPositionAndRotation({entry.position.x, entry.position.y, 0.0f}, entry.position.z);
    const x::Sprite& look = *entry.sprite;
    if (engine::SpriteRenderer* sr = node.sprite.Get()) {
        // Neither the find nor the index is checked: CollectionOf accepted this sprite in Restart,
        // before the entry was stacked.
        const engine::SpriteCollection& collection = *spriteCollectionData.find(*look.collection)->second;
        sr->SetSprite(collection.name, collection.sprites[static_cast<std::size_t>(look.id)]->name);
        sr->SetSortingLayerName(look.sortingLayer.value_or("Default"));
        sr->SetSortingOrder(look.sortingOrder);
        sr->color = {look.color.r, look.color.g, look.color.b, look.color.a};
        sr->GetTransform().SetLocalScale({look.scale.x, look.scale.y, 1.0f});
    }
    // Has to come before DressParts, which switches on the shape this entry needs.
    if (Colliders* shapes = node.collider.Get()) SwitchOffShapes(*shapes);
    DressParts(node, entry);
}

// The entry has already left its stack. If no copy can be had, it is not put back and stays out
// until the next Restart.
template <class Entry, class Node>
void PooledActivator<Entry, Node>::Spawn(Entry& entry) {
    Node* node = Take();
    if (!node || !node->gameObject) return;
    node->node = entries_.RefTo(entry);
    Dress(*node, entry);
    node->gameObject->SetActive(true);
    active_.push_back(node);
    ++spawned_;
}

// Ends a copy's use and forgets its entry without stacking it again; a caller that wants the entry
// back must take the reference first. The erase shifts later elements of active_ down by one,
// which the loops over that list have to allow for.
template <class Entry, class Node>
void PooledActivator<Entry, Node>::Return(Node& node) {
    active_.erase(std::find(active_.begin(), active_.end(), &node));
    node.node.Reset();
    engine::SceneObject* obj = node.gameObject.Get();
    if (!obj) return;  // destroyed by something else: the wrapper is gone with it
    obj->SetActive(false);
    if (Colliders* shapes = node.collider.Get()) SwitchOffShapes(*shapes);
    freeStack.push_back(&node);
}

// Returns true when the node left active_. The comparisons are strict while the release loops
// include the limit, so an object exactly on the edge, such as x 130 with the camera at 100 and a
// distance of 30, stays shown instead of being swapped each frame.
template <class Entry, class Node>
bool PooledActivator<Entry, Node>::RetireByX(Node& node, float camX, float ad) {
    const engine::SceneObject* obj = node.gameObject.Get();
    // Copied because Return resets the node's own reference.
    const EntryRef<Entry> entry = node.node;
    if (!obj) {
        Return(node);
        return true;
    }
    const float x = obj->GetTransform().Position().x;
    if (x < camX - ad) {
        Return(node);
        if (entry) this->lStack.push_back(entry);
        return true;
    }
    if (x > camX + ad) {
        Return(node);
        if (entry) this->rStack.push_back(entry);
        return true;
    }
    return false;
}

template <class Entry, class Node>
void PooledActivator<Entry, Node>::Update() {
    float camX = 0.0f;
    if (!this->isStarted || !this->CamX(camX)) return;
    Step(camX, this->distanceToActivate());
}

// ---- static sprites ----

float StaticObjectsActivator::distanceToActivate() const {
    return LevelBuilder::staticAD();
}

bool StaticObjectsActivator::UsableEntry(const x::StaticObject::StaticObjectNode& entry) const {
    return x::Usable(entry);
}

// Only entries of type StaticObject get a shape; other types are pictures. The collider is read
// without a check here, so UsableEntry must have turned away an entry of this type that lacks one.
void StaticObjectsActivator::DressParts(StaticNode& node, x::StaticObject::StaticObjectNode& entry) {
    node.type = entry.type;
    if (entry.type != x::ObjectType::StaticObject) return;
    if (Colliders* shapes = node.collider.Get()) ApplyShape(*shapes, *entry.collider);
}

// Releases first and retires after, so a camera jump sorts itself out in one step: going from 0 to
// 500 with a distance of 30, an entry at 200 is popped from the right, spawned, then retired to
// the left stack.
void StaticObjectsActivator::Step(float camX, float ad) {
    const auto spawn = [this](x::StaticObject::StaticObjectNode& e) { Spawn(e); };
    ReleaseRight(camX + ad, spawn);
    ReleaseLeft(camX - ad, spawn);
    const std::size_t left = lStack.size();
    const std::size_t right = rStack.size();
    // Static sprites are only moved between the stacks; nothing in play switches them off.
    for (std::size_t i = 0; i < active_.size();) {
        // The index moves on only when the node stayed; after a removal the next node sits at the
        // same index.
        if (!RetireByX(*active_[i], camX, ad)) ++i;
    }
    SortPushed(left, right);
}

// ---- physics objects ----

float DynamicObjectsActivator::distanceToActivate() const {
    return LevelBuilder::dynamicAD();
}

bool DynamicObjectsActivator::UsableEntry(const Entry& entry) const {
    return x::Usable(entry);
}

// A part the template lacks leaves an empty handle, and DressParts skips it.
void DynamicObjectsActivator::WrapParts(DynamicNode& node) {
    engine::SceneObject& obj = *node.gameObject;
    node.rigidBody = obj.GetComponent<engine::Rigidbody2D>();
    node.objectActor = obj.GetComponent<ObjectActor>();
    node.shadow = obj.GetComponent<Shadow>();
}

void DynamicObjectsActivator::DressParts(DynamicNode& node, Entry& entry) {
    if (Shadow* shadow = node.shadow.Get()) shadow->Set(entry.shadowSize, GameShadow(entry.shadowType));
    if (entry.collider) {
        if (Colliders* shapes = node.collider.Get()) ApplyShape(*shapes, *entry.collider);
    }
    if (engine::Rigidbody2D* body = node.rigidBody.Get()) {
        body->SetMass(entry.rigidBodyMass);
        // A mass of 0 marks an object that physics must not push. It is set for every entry, since
        // the copy may have been kinematic for its last one.
        body->SetKinematic(entry.rigidBodyMass == 0.0f);
    }
    if (ObjectActor* actor = node.objectActor.Get()) {
        actor->Health = entry.health;
        // A pooled obstacle is created once; its immortality follows the entry it now shows.
        actor->_immortal = entry.health <= 0;
        // The list still holds the debris of the copy's previous entry.
        actor->scrapsDynamicObject.clear();
        for (const x::ScrapDynamicObject& s : entry.scrapList) {
            actor->scrapsDynamicObject.push_back({GameScrap(s.scrap), s.num});
        }
        actor->shadowType = GameShadow(entry.shadowType);
        actor->shadowSize = entry.shadowSize;
        actor->CollisionSound = GameSound(entry.snd_collision);
        actor->CrashSound = GameSound(entry.snd_crash);
        // An entry with health 0 is immortal and its actor is switched off; with health 3 it can
        // be destroyed and the actor runs.
        actor->SetEnabled(entry.health > 0);
    }
}

// Entries in the waiting list are on no stack and in no node, so the base Restart would not clear
// them. The collider pass must come before it, because it decides there which entries are usable.
void DynamicObjectsActivator::Restart(std::vector<Entry>& entries) {
    waitingList.clear();
    // The shape is optional here: one that makes no real shape is dropped from the run's copy, so
    // the object streams without one.
    std::string why;
    for (Entry& e : entries) {
        if (!e.collider || e.collider->Valid(&why)) continue;
        engine::Debug::LogError("Dynamic object without a usable collider (" + why + "); it has no shape" +
                                At(e.position.x));
        e.collider.reset();
    }
    PooledActivator::Restart(entries);
    waitingList.reserve(entries.size());
}

void DynamicObjectsActivator::Detach() {
    waitingList.clear();
    PooledActivator::Detach();
}

// Holds released entries back so that neighbours appear in the same step rather than one by one.
// They spawn when nothing is left on the right, when the first one has come within kFlushPart of
// the distance, or when the next entry is far off. With a distance of 30 and the last waiting
// entry at 120, a next entry at 155 flushes and one at 140 keeps them waiting.
void DynamicObjectsActivator::FlushWaiting(float camX, float ad) {
    if (waitingList.empty()) return;
    const bool flush = rStack.empty() || waitingList.front()->position.x < camX + kFlushPart * ad ||
                       rStack.back()->position.x > waitingList.back()->position.x + ad;
    if (!flush) return;
    for (const EntryRef<Entry>& e : waitingList) Spawn(*e);
    waitingList.clear();
}

// Saves the pose and remaining health into the entry, so an object that streams out comes back as
// it was left: a crate at x 50 that was pushed to 62 is stacked by 62 and reappears there.
void DynamicObjectsActivator::WriteBack(DynamicNode& node) {
    const engine::SceneObject* obj = node.gameObject.Get();
    if (!obj || !node.node) return;
    const engine::Transform& t = obj->GetTransform();
    node.node->position = {t.Position().x, t.Position().y, t.Rotation()};
    if (const ObjectActor* actor = node.objectActor.Get()) node.node->health = actor->Health;
}

void DynamicObjectsActivator::Step(float camX, float ad) {
    // Entries from the right go through the waiting list, while those from the left spawn at once.
    ReleaseRight(camX + ad, [this](Entry& e) { waitingList.push_back(entries_.RefTo(e)); });
    FlushWaiting(camX, ad);
    ReleaseLeft(camX - ad, [this](Entry& e) { Spawn(e); });
    const std::size_t left = lStack.size();
    const std::size_t right = rStack.size();
    for (std::size_t i = 0; i < active_.size();) {
        DynamicNode& node = *active_[i];
        // Must come before Return and RetireByX, which clear the node's entry; SortPushed also
        // orders by the position saved here.
        WriteBack(node);
        const engine::SceneObject* obj = node.gameObject.Get();
        if (obj && !obj->ActiveSelf()) {
            Return(node);  // destroyed in play: gone for the rest of the run
            continue;
        }
        if (!RetireByX(node, camX, ad)) ++i;
    }
    SortPushed(left, right);
}

// ---- pickups ----

float CollectibleObjectsActivator::distanceToActivate() const {
    return LevelBuilder::collectibleAD();
}

bool CollectibleObjectsActivator::UsableEntry(const Entry& entry) const {
    return x::Usable(entry);
}

void CollectibleObjectsActivator::WrapParts(CollectibleNode& node) {
    engine::SceneObject& obj = *node.gameObject;
    node.script = obj.GetComponent<CollectibleItem>();
    node.animator = obj.GetComponentInChildren<engine::AnimationPlayer>(true);
}

// The collider is read unchecked, so every pickup that passes UsableEntry needs one.
void CollectibleObjectsActivator::DressParts(CollectibleNode& node, Entry& entry) {
    if (CollectibleItem* item = node.script.Get()) {
        item->itemType = GameItem(entry.type);
        item->amount = entry.amount;
    }
    if (Colliders* shapes = node.collider.Get()) ApplyShape(*shapes, *entry.collider);
    if (engine::AnimationPlayer* anim = node.animator.Get()) {
        // Set both ways, as the copy may have been playing a clip for its previous entry.
        anim->SetEnabled(entry.HasClip());
        if (entry.HasClip()) anim->Play(*entry.clipName);
    }
}

void CollectibleObjectsActivator::Step(float camX, float ad) {
    const auto spawn = [this](Entry& e) { Spawn(e); };
    ReleaseRight(camX + ad, spawn);
    ReleaseLeft(camX - ad, spawn);
    const std::size_t left = lStack.size();
    const std::size_t right = rStack.size();
    // Runs backwards, so an erase at i only shifts nodes already handled; that is why the result
    // of RetireByX can be ignored here.
    for (std::size_t i = active_.size(); i-- > 0;) {
        CollectibleNode& node = *active_[i];
        const engine::SceneObject* obj = node.gameObject.Get();
        if (obj && !obj->ActiveSelf()) {
            Return(node);  // taken: gone for the rest of the run
            continue;
        }
        RetireByX(node, camX, ad);
    }
    SortPushed(left, right);
}

// The member bodies are in this source file, so the classes are instantiated here for other
// sources to link against. A new entry type needs its own lines, placed after the definitions
// above. ReleaseRight and ReleaseLeft are templates on their callback and are not covered by this;
// they can be called only from this file.
template class StreamingActivator<x::StaticObject::StaticObjectNode,
                                  EntryRef<x::StaticObject::StaticObjectNode>>;
template class StreamingActivator<x::DynamicObject::DynamicObjectNode,
                                  EntryRef<x::DynamicObject::DynamicObjectNode>>;
template class StreamingActivator<x::CollectibleObject::CollectibleObjectNode,
                                  EntryRef<x::CollectibleObject::CollectibleObjectNode>>;
template class StreamingActivator<ConstructionNode>;
template class PooledActivator<x::StaticObject::StaticObjectNode, StaticNode>;
template class PooledActivator<x::DynamicObject::DynamicObjectNode, DynamicNode>;
template class PooledActivator<x::CollectibleObject::CollectibleObjectNode, CollectibleNode>;

// ---- constructions ----

float ConstructionsObjectsActivator::distanceToActivate() const {
    return LevelBuilder::constructionsAD();
}

// Nothing is pooled here: each entry gets its own copy up front, switched off and already in
// place. The first entry of a name loads the template and later ones clone that copy, so three
// entries of one name add 1 to loads_ and 3 to made_. An entry without a template is logged and
// skipped.
void ConstructionsObjectsActivator::CreateStack(std::vector<Entry>& entries, engine::Transform& follower) {
    followTransform = &follower.Object();
    entries_.Attach(entries);
    engine::Templates& templates = engine::Engine::Get().GetTemplates();
    std::map<std::string, engine::Ref<engine::SceneObject>, std::less<>> made;
    std::vector<ConstructionNode*> list;
    list.reserve(entries.size());
    nodes_.reserve(nodes_.size() + entries.size());
    for (Entry& entry : entries) {
        const std::string name = entry.name.value_or("");
        engine::SceneObject* copy = nullptr;
        if (const auto it = made.find(name); it != made.end() && it->second) {
            engine::SceneObject& first = *it->second;
            copy = &engine::Clone(first, first.GetTransform().Parent(), true);
        } else {
            const std::string path = entry.TemplatePath();
            if (!templates.Exists(path)) {
                engine::Debug::LogError("No " + path + " in Resources. Ignore this");
                continue;
            }
            engine::SceneObject& holder = engine::CreateObject(name, &GetTransform());
            copy = templates.Instantiate(path, &holder.GetTransform(), true);
            if (!copy) continue;
            ++loads_;
            made[name] = copy;
        }
        ++made_;
        copy->SetActive(false);
        // A clone starts with the pose of the first copy, so each one is placed from its own
        // entry.
        copy->GetTransform().SetPositionAndRotation({entry.position.x, entry.position.y, 0.0f},
                                                    entry.position.z);
        auto node = std::make_unique<ConstructionNode>();
        node->gameObject = copy;
        node->node = entries_.RefTo(entry);
        // The pointer stays valid after the move below, since only ownership changes hands.
        list.push_back(node.get());
        nodes_.push_back(std::move(node));
    }
    rStack.reserve(list.size());
    lStack.reserve(list.size());
    activeConstructions.reserve(list.size());
    for (auto it = list.rbegin(); it != list.rend(); ++it) rStack.push_back(*it);
    isStarted = true;
}

// Rebuilds everything instead of reusing copies, so damage from the last run is gone. The three
// lists hold raw pointers into nodes_ and are emptied before it.
void ConstructionsObjectsActivator::Restart(std::vector<Entry>& entries) {
    isStarted = false;
    lStack.clear();
    rStack.clear();
    activeConstructions.clear();
    nodes_.clear();
    engine::Transform& self = GetTransform();
    // Counting down keeps the index right whether or not a destroyed child leaves the parent at
    // once.
    for (std::size_t i = self.ChildCount(); i-- > 0;) engine::Destroy(self.Child(i).Object());
    if (engine::SceneObject* follow = followTransform.Get()) CreateStack(entries, follow->GetTransform());
    isStarted = true;
}

void ConstructionsObjectsActivator::Update() {
    float camX = 0.0f;
    if (!isStarted || !CamX(camX)) return;
    const float ad = distanceToActivate();
    const auto spawn = [this](ConstructionNode& n) {
        if (engine::SceneObject* obj = n.gameObject.Get()) obj->SetActive(true);
        activeConstructions.push_back(&n);
    };
    ReleaseRight(camX + ad, spawn);
    ReleaseLeft(camX - ad, spawn);
    const std::size_t left = lStack.size();
    const std::size_t right = rStack.size();
    for (std::size_t i = 0; i < activeConstructions.size();) {
        ConstructionNode& n = *activeConstructions[i];
        engine::SceneObject* obj = n.gameObject.Get();
        // Removes the node at the current i, which is captured by reference. The node itself lives
        // in nodes_, so n can still be used afterwards.
        const auto leave = [&] {
            activeConstructions.erase(activeConstructions.begin() + static_cast<std::ptrdiff_t>(i));
        };
        // The spawn step switched this object on, so finding it off means play did it. Streaming
        // out also switches objects off, but takes them from the active list in the same pass, so
        // the two cases never mix.
        if (!obj || !obj->ActiveSelf()) {
            n.isAlive = false;  // destroyed in play: out for the rest of the run
            leave();
            continue;
        }
        const float x = obj->GetTransform().Position().x;
        if (x < camX - ad) {
            obj->SetActive(false);
            leave();
            lStack.push_back(&n);
        } else if (x > camX + ad) {
            obj->SetActive(false);
            leave();
            rStack.push_back(&n);
        } else {
            ++i;
        }
    }
    SortPushed(left, right);
}
