#pragma once
// A developer test scene for the pool base: a pool of burst effects and of scraps that fly off
// under a growing pull downwards, and a driver whose immediate-mode buttons spawn them by kind. No
// game code reaches it; the race's debris does this job in the game.

#include "core/PoolBase.hpp"
#include "engine/Math.hpp"
#include "engine/Object.hpp"
#include "engine/Routine.hpp"
#include "engine/SceneSingleton.hpp"
#include "engine/imgui/ImGuiLayer.hpp"

namespace engine {
class SceneManager;
class SceneObject;
}  // namespace engine

class ParticlePoolExample : public PoolBase, public engine::SceneSingleton<ParticlePoolExample> {
public:
    /// Kinds of burst effect, all drawn from the one effect template.
    enum class Explosion { Small, Large };
    /// Kinds of scrap, all drawn from the one scrap template.
    enum class Scrups { Bolt, Plate };

    /// Template (and pool name) of the burst effect.
    static constexpr const char* kParticle = "ParticlePoolExampleParticle";
    /// Template (and pool name) of a scrap.
    static constexpr const char* kScrap = "ParticlePoolExampleScrap";
    /// The pool's own scene object, made on first use (instance()).
    static constexpr const char* kObjectName = "ParticlePoolExample";
    /// Seconds a thrown scrap flies before it goes back to the pool.
    static constexpr float kScrapLifeTime = 2.0f;

    /// A burst of that kind at `at`, from the pool; none when the pool holds no effect.
    engine::SceneObject* SpawnExplosion(Explosion kind, engine::Vec3 at);
    /// A scrap of that kind thrown up and sideways from `at`; none when the pool holds no scrap.
    engine::SceneObject* ThrowScrap(Scrups kind, engine::Vec3 at);

    /// The flight of a thrown scrap, one step per physics step: `velocity` scaled by a random
    /// factor, pulled down ever harder, until `lifeTime` has passed and the scrap is switched off.
    virtual engine::Routine _animateScrap(engine::Ref<engine::SceneObject> scrap, engine::Vec2 velocity,
                                          float lifeTime);
};

/// On the effect template: plays the burst each time the copy is shown and switches the copy off
/// (back into the pool) once the last particle is gone.
class ParticlePoolExampleEffect : public engine::Component {
public:
    void OnEnable() override;

private:
    engine::Routine HideWhenDone();
};

/// The scene's driver: preloads the pool and offers a button per effect and scrap kind.
class ParticlePoolExampleCall : public engine::GuiBehaviour {
public:
    /// Copies of each template made when the scene starts.
    static constexpr int kPreloaded = 5;

    void Start() override;
    void OnGUI() override;
};

/// Registers the two templates and the developer scene "ParticlePoolExample".
void RegisterParticlePoolExample(engine::SceneManager& scenes);
