#pragma once
// Object streaming: only the stretch of a level around the camera exists in the scene. Four
// activators keep it filled from the level's entry lists over one window algorithm and two stacks
// (entries left behind on the left, entries ahead on the right, the nearest on top): static
// sprites, physics objects and pickups re-dress scene objects from a fixed pool of copies of one
// generic template; constructions are all built once and only switched on and off.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Object.hpp"
#include "race/level/EntryRef.hpp"
#include "race/level/LevelNode.hpp"

namespace engine {
class AnimationPlayer;
class Rigidbody2D;
class SceneObject;
class SpriteRenderer;
class Transform;
struct SpriteCollection;
}  // namespace engine

class Colliders;
class CollectibleItem;
class ObjectActor;
class Shadow;

/// The window over two stacks that every activator runs: entries are released from the tops of
/// the stacks while they lie within the activation distance of the followed camera, and objects
/// that leave that distance go back onto the stack of their side. A stack holds `Handle`s: checked
/// handles to level entries, or pointers to what the activator owns itself.
template <class Item, class Handle = Item*>
class StreamingActivator : public engine::Component {
public:
    /// What the window follows: the main camera's object.
    engine::Ref<engine::SceneObject> followTransform;
    /// Entries left behind on the left and ahead on the right; the back is the top.
    std::vector<Handle> lStack;
    std::vector<Handle> rStack;
    /// False until the first restart; the per-frame work does nothing before.
    bool isStarted = false;

    /// Half the camera's width plus this activator's margin, read anew every frame.
    virtual float distanceToActivate() const = 0;

protected:
    /// The followed object's x; false without one.
    bool CamX(float& x) const;
    /// Pops the right stack while its top lies at or before `limit`, handing each entry on.
    template <class F>
    void ReleaseRight(float limit, F&& release);
    /// Pops the left stack while its top lies at or after `limit`, handing each entry on.
    template <class F>
    void ReleaseLeft(float limit, F&& release);
    /// Entries pushed back in one retire walk go nearest on top, whatever order the walk met them
    /// in, so each stack keeps releasing in order of x.
    void SortPushed(std::size_t leftBefore, std::size_t rightBefore);
};

/// What each pooled wrapper holds: its scene object, picture, four shapes and the entry it shows.
template <class Entry>
struct PooledNode {
    engine::Ref<engine::SceneObject> gameObject;
    engine::Ref<engine::SpriteRenderer> sprite;
    engine::Ref<Colliders> collider;
    /// The entry now shown; none while free.
    EntryRef<Entry> node;
};

struct StaticNode : PooledNode<xmlClassTemplate::StaticObject::StaticObjectNode> {
    xmlClassTemplate::ObjectType type = xmlClassTemplate::ObjectType::Default;
};

struct DynamicNode : PooledNode<xmlClassTemplate::DynamicObject::DynamicObjectNode> {
    engine::Ref<engine::Rigidbody2D> rigidBody;
    engine::Ref<ObjectActor> objectActor;
    engine::Ref<Shadow> shadow;
};

struct CollectibleNode : PooledNode<xmlClassTemplate::CollectibleObject::CollectibleObjectNode> {
    engine::Ref<CollectibleItem> script;
    engine::Ref<engine::AnimationPlayer> animator;
};

/// An activator that dresses pooled copies of one template from its entries.
template <class Entry, class Node>
class PooledActivator : public StreamingActivator<Entry, EntryRef<Entry>> {
public:
    PooledActivator() = default;
    PooledActivator(const PooledActivator&) = delete;

    /// Free wrappers; the back is the top.
    std::vector<Node*> freeStack;
    /// Loaded sprite collections by name.
    std::map<std::string, const engine::SpriteCollection*, std::less<>> spriteCollectionData;

    /// Remembers the follower and makes `count` inactive copies of the template under this object.
    void CreateStack(engine::Transform& follower, int count);
    /// Streams a new list (kept by the caller while the activator runs on it, or until it calls
    /// Detach): returns every object to the pool and stacks the usable entries, the first on top.
    /// An entry whose sprite cannot be shown is left out with the activator's error line.
    void Restart(std::vector<Entry>& entries);
    /// Lets the list go before its owner replaces it: the stacks empty and no entry is reached
    /// again until the next Restart.
    void Detach();

    /// The objects now in the scene.
    const std::vector<Node*>& Active() const { return active_; }
    /// Copies made beyond the first count because the pool ran dry.
    int Grown() const { return grown_; }
    /// Objects spawned since the activator was made.
    int Spawned() const { return spawned_; }
    /// Wrappers made in all.
    int PoolSize() const { return static_cast<int>(nodes_.size()); }

    void Update() override;

protected:
    /// The template's name, the empty-pool warning and the unusable-sprite error of the activator.
    virtual std::string_view TemplateName() const = 0;
    virtual std::string_view EmptyPoolWarning() const = 0;
    virtual std::string_view SpriteError() const = 0;
    /// Takes the kind's own parts of a new copy into its wrapper.
    virtual void WrapParts(Node& node) = 0;
    /// Dresses what is the kind's own, after the position, rotation and picture are set.
    virtual void DressParts(Node& node, Entry& entry) = 0;
    /// True when the entry can be streamed beyond a picture that can be shown.
    virtual bool UsableEntry(const Entry& entry) const = 0;
    /// Frame: the window, with the release on the right and the retire walk as the kind has them.
    virtual void Step(float camX, float ad) = 0;

    void Spawn(Entry& entry);
    void Return(Node& node);
    /// The common retire test of one object that is still live: back onto the stack of its side
    /// when it left the window. True when it was returned.
    bool RetireByX(Node& node, float camX, float ad);

    LevelEntries<Entry> entries_;
    std::vector<Node*> active_;

private:
    Node* Take();
    Node* MakeCopy();
    /// The collection of a usable sprite record, loaded once; null (sprite unusable) when the
    /// collection is not named or unknown or the id is outside it.
    const engine::SpriteCollection* CollectionOf(const xmlClassTemplate::Sprite& sprite);
    void Dress(Node& node, Entry& entry);

    std::vector<std::unique_ptr<Node>> nodes_;
    int grown_ = 0;
    int spawned_ = 0;
};

/// Static sprites: scenery and fixed obstacles, on "Decor_Static" copies.
class StaticObjectsActivator
    : public PooledActivator<xmlClassTemplate::StaticObject::StaticObjectNode, StaticNode> {
public:
    static constexpr std::string_view kTemplate = "Decor_Static";
    static constexpr int kPoolSize = 20;

    const std::vector<StaticNode*>& activeDecors() const { return active_; }
    float distanceToActivate() const override;

protected:
    std::string_view TemplateName() const override { return kTemplate; }
    std::string_view EmptyPoolWarning() const override { return "No free static in stack!!! Create new one"; }
    std::string_view SpriteError() const override {
        return "Some sprite in static/decor collection is not loadable!";
    }
    void WrapParts(StaticNode&) override {}
    void DressParts(StaticNode& node, xmlClassTemplate::StaticObject::StaticObjectNode& entry) override;
    bool UsableEntry(const xmlClassTemplate::StaticObject::StaticObjectNode& entry) const override;
    void Step(float camX, float ad) override;
};

/// Physics objects (crates, barrels, beams) on "Dynamic_Object" copies; an object pushed or
/// damaged writes its place and health back into its entry, so it comes back as it was left.
class DynamicObjectsActivator
    : public PooledActivator<xmlClassTemplate::DynamicObject::DynamicObjectNode, DynamicNode> {
public:
    using Entry = xmlClassTemplate::DynamicObject::DynamicObjectNode;
    static constexpr std::string_view kTemplate = "Dynamic_Object";
    static constexpr int kPoolSize = 30;
    /// Entries waiting on the right are spawned together once the first is this part of the
    /// distance ahead of the camera.
    static constexpr float kFlushPart = 0.7f;

    /// Entries released on the right that wait to be spawned together.
    std::vector<EntryRef<Entry>> waitingList;

    const std::vector<DynamicNode*>& activeObjects() const { return active_; }
    float distanceToActivate() const override;
    /// As for every pooled activator, and the waiting list emptied.
    void Restart(std::vector<Entry>& entries);
    void Detach();

protected:
    std::string_view TemplateName() const override { return kTemplate; }
    std::string_view EmptyPoolWarning() const override {
        return "No free dynamics in stack!!! Create new one.";
    }
    std::string_view SpriteError() const override {
        return "Some sprite in dynamics collection is not loadable!";
    }
    void WrapParts(DynamicNode& node) override;
    void DressParts(DynamicNode& node, Entry& entry) override;
    bool UsableEntry(const Entry& entry) const override;
    void Step(float camX, float ad) override;

private:
    void FlushWaiting(float camX, float ad);
    static void WriteBack(DynamicNode& node);
};

/// Pickups on "Collectible_Object" copies; a pickup taken never comes back in the same run.
class CollectibleObjectsActivator
    : public PooledActivator<xmlClassTemplate::CollectibleObject::CollectibleObjectNode, CollectibleNode> {
public:
    using Entry = xmlClassTemplate::CollectibleObject::CollectibleObjectNode;
    static constexpr std::string_view kTemplate = "Collectible_Object";
    static constexpr int kPoolSize = 50;

    const std::vector<CollectibleNode*>& activeColls() const { return active_; }
    float distanceToActivate() const override;

protected:
    std::string_view TemplateName() const override { return kTemplate; }
    std::string_view EmptyPoolWarning() const override {
        return "No free collectibles in stack!!! Create new one.";
    }
    std::string_view SpriteError() const override {
        return "Some sprite in collectibles collection is not loadable!";
    }
    void WrapParts(CollectibleNode& node) override;
    void DressParts(CollectibleNode& node, Entry& entry) override;
    bool UsableEntry(const Entry& entry) const override;
    void Step(float camX, float ad) override;
};

/// One construction made for an entry.
struct ConstructionNode {
    engine::Ref<engine::SceneObject> gameObject;
    EntryRef<xmlClassTemplate::ConstructionObject::ConstructionObjectNode> node;
    /// False once it was destroyed in play; it stays out for the rest of the run.
    bool isAlive = true;
};

/// Constructions: every one built at the start of a run from its template (one load per name, the
/// rest copies) and switched on and off by the window.
class ConstructionsObjectsActivator : public StreamingActivator<ConstructionNode> {
public:
    using Entry = xmlClassTemplate::ConstructionObject::ConstructionObjectNode;

    ConstructionsObjectsActivator() = default;
    ConstructionsObjectsActivator(const ConstructionsObjectsActivator&) = delete;

    std::vector<ConstructionNode*> activeConstructions;

    /// Builds every construction of the list (inactive, in place) and stacks them, the first on top.
    void CreateStack(std::vector<Entry>& entries, engine::Transform& follower);
    /// Destroys every construction and builds the new list's.
    void Restart(std::vector<Entry>& entries);
    /// Lets the list go before its owner replaces it; the constructions built stay until the next
    /// Restart.
    void Detach() { entries_.Detach(); }
    float distanceToActivate() const override;
    /// Constructions made (templates loaded plus copies) since the activator was made.
    int Made() const { return made_; }
    int TemplateLoads() const { return loads_; }
    const std::vector<std::unique_ptr<ConstructionNode>>& Nodes() const { return nodes_; }

    void Update() override;

private:
    LevelEntries<Entry> entries_;
    std::vector<std::unique_ptr<ConstructionNode>> nodes_;
    int made_ = 0;
    int loads_ = 0;
};
