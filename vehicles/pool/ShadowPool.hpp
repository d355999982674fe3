#pragma once
// Soft ground shadows under cars and physics objects. The pool keeps a stock of shadow sprites and
// every frame lays each one in use on the ground under its owner: along the slope found by two
// short rays, fading as the owner rises. An owner carries a small Shadow component that asks the
// pool for a shadow each time it is enabled. Shadows are drawn only; they take no part in physics,
// so a shadow no camera can see is cleared instead of laid, and an owner at rest keeps its rays.

#include <vector>

#include "core/PoolBase.hpp"
#include "engine/Object.hpp"
#include "engine/Routine.hpp"
#include "engine/physics/Layers.hpp"
#include "engine/physics/Physics2D.hpp"
#include "vehicles/pool/ShadowType.hpp"

namespace engine {
class Renderer;
class SceneObject;
class SpriteRenderer;
class Transform;
}  // namespace engine

class ShadowPool : public PoolBase, public PoolSingleton<ShadowPool> {
public:
    /// One shadow sprite and the owner it lies under.
    class ShadowObject {
    public:
        /// Wraps a shadow copy: switches it on at once, so the pool base never hands the same copy
        /// out twice, and caches its sprite.
        ShadowObject(engine::SceneObject& shadowCopy, float size, ShadowType type);

        /// The owner's scene object, or null once it is gone.
        engine::SceneObject* transform() const { return gameObject.Get(); }
        /// Takes `owner` as the owner (and its renderer, for SmartSize).
        void transform(engine::SceneObject* owner);
        float size() const { return _size; }
        void size(float s) { _size = s; }

        /// Shows the shadow; FixedSize sets its square scale from the size.
        void Enable();
        /// Hides the shadow.
        void Disable();

        engine::Ref<engine::SceneObject> gameObject;
        engine::Ref<engine::SceneObject> shadow;
        ShadowType shadowType = ShadowType::None;
        bool active = false;
        engine::Ref<engine::SpriteRenderer> sprite;
        /// The owner's own renderer, looked up once when the owner is set.
        engine::Ref<engine::Renderer> ownerRenderer;
        /// Where the owner stood when both rays last hit the ground, and where they hit: an owner
        /// still there casts no new rays.
        bool grounded = false;
        engine::Vec2 groundedAt;
        engine::Vec2 leftHit;
        engine::Vec2 rightHit;

    private:
        float _size = 1.0f;
    };

    /// Template of the shadow sprite and the pool folder of its copies.
    static constexpr const char* kTemplate = "Shadow";
    /// Name of the pool's scene object.
    static constexpr const char* kObjectName = "ShadowPool";
    /// Length of each ground probe and how far above the owner it starts.
    static constexpr float kProbeLength = 20.0f;
    static constexpr float kProbeLift = 1.0f;
    /// Half the distance between the two probes.
    static constexpr float kProbeHalfSpan = 1.0f;
    /// Opacity on the ground; the shadow fades by 1/30 per unit of height above it.
    static constexpr float kGroundAlpha = 0.6f;
    static constexpr float kFadeHeight = 30.0f;
    /// A shadow counts as seen when its owner's column, widened by the shadow's own size and this
    /// much, meets a camera's view.
    static constexpr float kViewMargin = 4.0f;
    /// FixedSize: the square scale is size x this.
    static constexpr float kFixedScale = 5.0f;
    /// SmartSize: the height is (alpha + 0.6) x size x this.
    static constexpr float kSmartHeight = 4.0f;

    /// Shadows in use, in the order they were cast.
    std::vector<ShadowObject> objectsWithShadow;
    /// Free shadows, hidden; the last one is the top.
    std::vector<ShadowObject> shadowStack;
    /// The stock is made; shadows are cast and moved only from then on.
    bool isStarted = false;
    /// The last left and right ground probes cast.
    engine::RaycastHit2D hit1;
    engine::RaycastHit2D hit2;
    /// The layer "Ground", set when the component is created.
    engine::LayerMask layerCast = 0;

    /// Loads `count` copies of "Shadow", each wrapped in a free record of size 1 and type None.
    static void Init(int count);
    /// True once the stock is made (the pool is made when there is none).
    static bool IsStarted();
    /// Gives `owner` a shadow of that size and type, taking back any it had; returns the shadow.
    /// The shadow stays hidden until the first frame in which both ground probes hit.
    engine::SceneObject* CastShadow(engine::SceneObject& owner, float size, ShadowType type);
    /// A copy of "Shadow" that no record holds; a new copy when every copy is held.
    engine::SceneObject* GetShadow();
    /// Sets isStarted.
    void StartShadows() { isStarted = true; }

    void Awake() override;
    /// Lays every shadow in use under its owner, after the owners moved this frame.
    void LateUpdate() override;

private:
    /// Places one shadow; false when its owner is gone or switched off.
    bool Follow(ShadowObject& entry);
    /// True when some camera's view of this frame may show the shadow of an owner at `at`; true
    /// with no camera at all.
    bool InView(engine::Vec2 at, const engine::SpriteRenderer& shadow) const;
    void Release(std::size_t index);
    bool Held(const engine::SceneObject& copy) const;

    /// The world rectangles of the cameras, read once per frame.
    std::vector<engine::Rect> views_;
};

/// An owner's request for a ground shadow, cast each time the owner is enabled.
class Shadow : public engine::Component {
public:
    using ShadowType = ::ShadowType;

    float size = 0.0f;
    /// The shadow it was given last.
    engine::Ref<engine::SceneObject> shadow;
    ShadowType shadowType = ShadowType::None;

    /// Stores the size and type for the next cast.
    void Set(float newSize, ShadowType type) {
        size = newSize;
        shadowType = type;
    }

    void OnEnable() override;

private:
    /// Waits for the pool (any size, also 0), or for a size above 0, one physics step at a time.
    engine::Routine WaitAndCast(bool waitForPool);
    void Cast();
};
