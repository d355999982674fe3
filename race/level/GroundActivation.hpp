#pragma once
// Ground streaming: a pool of terrain segments, each reshaped from a ground entry of the level when
// the entry comes within reach of the camera and returned when it falls behind; on every placed
// segment a handful of small decorations stand on the surface strip at the local slope.

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Math.hpp"
#include "engine/Object.hpp"
#include "engine/SceneSingleton.hpp"
#include "engine/physics/Layers.hpp"
#include "race/level/EasyHill2DNode.hpp"
#include "race/level/EntryRef.hpp"
#include "race/level/LevelNode.hpp"

namespace engine {
class SceneObject;
class SpriteRenderer;
class Transform;
}  // namespace engine

/// A small picture standing on the ground (a tuft, a stone, a flower), on the decoration template.
class GroundDecor : public engine::Component {
public:
    /// The decoration's sprite renderer; its collection holds every name of DecorNames.
    engine::Ref<engine::SpriteRenderer> sprite;
    /// Sprite names to pick from.
    std::vector<std::string> DecorNames;
    int minPerSegment = 5;
    int maxPerSegment = 10;
    /// Height above and below the ground line, as parts of the strip's thickness.
    float upperCoef = 0.25f;
    float lowerCoef = -0.3f;
};

/// A pooled segment: the segment, its surface strip and the entry it shows (none when free).
struct Ground {
    engine::Ref<EasyHill2DNode> node;
    engine::Ref<EasyHill2DNode> decor;
    EntryRef<const xmlClassTemplate::GroundObject::GroundObjectNode> gNode;
};

/// Scatters decorations along the surface strips of placed segments.
class GroundDecorNode {
public:
    /// Where a decoration waits while its rays found no ground.
    static constexpr engine::Vec3 kParked{-100.0f, 0.0f, 0.0f};
    /// The rays start this far above the strip and reach this far down.
    static constexpr float kRayLift = 20.0f;
    static constexpr float kRayLength = 100.0f;

    /// Loads the template "GroundDeco_" + set and makes `count` inactive copies under `parent`.
    GroundDecorNode(engine::Transform& parent, int set, int count);

    /// Places minPerSegment to maxPerSegment decorations on the strip.
    void Decorate(EasyHill2DNode& strip);
    /// Returns the strip's decorations to the free stack.
    void Remove(const EasyHill2DNode& strip);

    engine::LayerMask layerCast = 0;
    /// The template's values (names, counts, heights), read once.
    const GroundDecor* decorInstance() const;
    /// Decorations made beyond the first count because the stack ran dry.
    int Grown() const { return grown_; }
    /// Decorations left parked because a ray missed the ground.
    int Misses() const { return misses_; }
    /// Decorations now standing on strips.
    int Placed() const;

private:
    struct StripDecos {
        engine::Ref<EasyHill2DNode> strip;
        std::vector<engine::Ref<GroundDecor>> decos;
        bool used = false;
    };
    GroundDecor* Take();
    StripDecos& SlotFor(EasyHill2DNode& strip);
    GroundDecor* MakeCopy();

    engine::Ref<engine::SceneObject> parent_;
    std::string template_;
    engine::Ref<GroundDecor> decorInstance_;
    std::vector<engine::Ref<GroundDecor>> stack_;
    std::vector<StripDecos> segmentDecos_;
    int grown_ = 0;
    int misses_ = 0;
};

class GroundActivation : public engine::Component, public engine::SceneSingleton<GroundActivation> {
public:
    using Entry = xmlClassTemplate::GroundObject::GroundObjectNode;

    GroundActivation() = default;
    GroundActivation(const GroundActivation&) = delete;

    /// What the window follows: the main camera's object.
    engine::Ref<engine::SceneObject> followTransform;
    std::vector<Ground*> activeGrounds;
    std::vector<Ground*> groundStack;
    std::vector<EntryRef<const Entry>> lStack;
    std::vector<EntryRef<const Entry>> rStack;
    bool isStarted = false;

    void Update() override;

    /// Loads "Ground_" + set and makes `count` inactive copies, then the decorations of the set.
    void CreateStack(engine::Transform& follower, int set, int count);
    /// Streams a new list (kept by the caller for as long as the activator runs on it, or until it
    /// calls Detach): returns every placed segment, stacks the entries and places the ground
    /// around the camera at once. An entry without a curve (no steps, or an end at its start's x)
    /// is left out with an error.
    void Restart(const std::vector<Entry>& entries);
    /// Lets the list go before its owner replaces it: the placed segments stay as they are and no
    /// entry is reached again until the next Restart.
    void Detach();
    /// The activation distance: the camera's half-width plus the builder's margin (40).
    float distanceToActivate() const;

    /// Lowers the ground within `radius` of `point` by (radius - distance) x strength.
    static void DestructGround(engine::Vec3 point, float radius, float strength);

    GroundDecorNode* groundDecor() { return groundDecor_.get(); }
    /// Segments made beyond the first count because the pool ran dry.
    int Grown() const { return grown_; }

private:
    void Step();
    void Place(const Entry& entry);
    void Return(Ground& g);
    Ground& MakeCopy();

    LevelEntries<const Entry> entries_;
    std::string template_;
    std::vector<std::unique_ptr<Ground>> grounds_;  // every wrapper, free or placed
    std::unique_ptr<GroundDecorNode> groundDecor_;
    int grown_ = 0;
};
