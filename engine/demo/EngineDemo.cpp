// The engine demo: a small orrery. Planets orbit a spinning, pulsing sun, moons orbit their planets
// through the transform hierarchy, a spawner routine drops sparks that remove themselves, and a
// census routine logs how many objects live and when the app quits. Each object draws itself as a square.

#include <SDL.h>

#include <algorithm>
#include <string>

#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/Random.hpp"
#include "engine/demo/Demos.hpp"
#include "engine/platform/Display.hpp"

namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

/// Moves its object on a circle around a point of its parent's space.
class Orbit : public engine::Component {
public:
    Orbit(Vec2 centre, float radius, float degreesPerSecond, float startDegrees)
        : centre_(centre), radius_(radius), speed_(degreesPerSecond), angle_(startDegrees) {}
    void Update() override {
        angle_ = engine::WrapDegrees(angle_ + speed_ * engine::Time::DeltaTime());
        GetTransform().SetLocalPosition(centre_ + engine::Rotate({radius_, 0.0f}, angle_));
    }

private:
    Vec2 centre_;
    float radius_;
    float speed_;
    float angle_;
};

/// Turns its object at a steady rate.
class Spin : public engine::Component {
public:
    explicit Spin(float degreesPerSecond) : speed_(degreesPerSecond) {}
    void Update() override {
        GetTransform().SetLocalRotation(GetTransform().LocalRotation() + speed_ * engine::Time::DeltaTime());
    }

private:
    float speed_;
};

/// Draws its object as a filled square of its colour, sized by its scale; world units are pixels here.
class Swatch : public engine::Component {
public:
    Swatch(Color color, float size) : color_(color), size_(size) {}
    void OnEnable() override {
        drawId_ = engine::Engine::Get().onDraw.Add(*this, [this] { Draw(); });
    }
    void OnDisable() override { engine::Engine::Get().onDraw.Remove(drawId_); }

private:
    void Draw() const {
        const engine::Display* display = engine::Display::Current();
        if (!display || !display->Drawing()) return;
        const Vec3 p = GetTransform().Position();
        const float side = size_ * GetTransform().LossyScale().x;
        const SDL_FRect r{p.x - side * 0.5f, p.y - side * 0.5f, side, side};
        SDL_Renderer* renderer = display->Renderer();
        SDL_SetRenderDrawColor(renderer, Byte(color_.r), Byte(color_.g), Byte(color_.b), Byte(color_.a));
        SDL_RenderFillRectF(renderer, &r);
    }
    static Uint8 Byte(float v) { return static_cast<Uint8>(engine::Clamp01(v) * 255.0f); }

    Color color_;
    float size_;
    engine::HandlerId drawId_ = 0;
};

/// Breathes its object's scale in and out with a routine that waits on game time.
class Pulse : public engine::Component {
public:
    void Start() override { StartCoroutine(Breathe(), "breathe"); }

private:
    engine::Routine Breathe() {
        for (;;) {
            for (const float s : {1.0f, 1.1f, 1.2f, 1.1f}) {
                GetTransform().SetLocalScale({s, s, 1.0f});
                co_await engine::WaitSeconds{0.25f};
            }
        }
    }
};

/// Falls, then removes its own object.
class Spark : public engine::Component {
public:
    void Start() override { StartCoroutine(Live()); }
    void Update() override { GetTransform().Translate({0.0f, 120.0f * engine::Time::DeltaTime(), 0.0f}); }

private:
    engine::Routine Live() {
        co_await engine::WaitSeconds{1.5f};
        engine::Destroy(Owner());
    }
};

/// Drops a spark at a random spot along the top every half second.
class Spawner : public engine::Component {
public:
    void Start() override { StartCoroutine(Drop(), "drop"); }

private:
    engine::Routine Drop() {
        for (int n = 1;; ++n) {
            co_await engine::WaitSeconds{0.5f};
            engine::SceneObject& spark = engine::CreateObject("Spark " + std::to_string(n));
            spark.GetTransform().SetPosition({engine::Random::Range(40.0f, 1240.0f), 20.0f, 0.0f});
            spark.AddComponent<Spark>();
            spark.AddComponent<Swatch>(Color{1.0f, 0.55f, 0.1f, 1.0f}, 10.0f);
        }
    }
};

/// Logs how many objects are alive every few seconds, and when the app quits.
class Census : public engine::Component {
public:
    void Start() override { StartCoroutine(Count()); }
    void OnApplicationQuit() override {
        engine::Debug::Log("EngineDemo: quitting after " + std::to_string(engine::Time::FrameCount()) +
                           " frames");
    }

private:
    engine::Routine Count() {
        for (;;) {
            co_await engine::WaitSeconds{5.0f};
            const auto& all = engine::Engine::Get().Objects();
            const auto alive =
                std::count_if(all.begin(), all.end(), [](const auto& o) { return o != nullptr; });
            engine::Debug::Log("EngineDemo: " + std::to_string(alive) + " objects at " +
                               std::to_string(static_cast<int>(engine::Time::Now())) + " s");
        }
    }
};

void BuildEngineDemo() {
    constexpr Vec2 kCentre{640.0f, 360.0f};
    engine::SceneObject& sun = engine::CreateObject("Sun");
    sun.GetTransform().SetPosition(kCentre);
    sun.AddComponent<Spin>(45.0f);
    sun.AddComponent<Pulse>();
    sun.AddComponent<Swatch>(Color{1.0f, 0.85f, 0.2f, 1.0f}, 70.0f);

    const Color planetColors[] = {{0.3f, 0.5f, 0.9f, 1.0f},
                                  {0.85f, 0.3f, 0.3f, 1.0f},
                                  {0.3f, 0.75f, 0.4f, 1.0f},
                                  {0.6f, 0.4f, 0.8f, 1.0f}};
    for (int i = 0; i < 4; ++i) {
        const float f = static_cast<float>(i);
        engine::SceneObject& planet = engine::CreateObject("Planet " + std::to_string(i + 1));
        planet.AddComponent<Orbit>(kCentre, 110.0f + 60.0f * f, 60.0f / (f + 1.0f), 90.0f * f);
        planet.AddComponent<Swatch>(planetColors[i], 28.0f);
        engine::SceneObject& moon =
            engine::CreateObject("Moon " + std::to_string(i + 1), &planet.GetTransform());
        moon.AddComponent<Orbit>(Vec2{}, 26.0f, 240.0f, 0.0f);
        moon.AddComponent<Swatch>(Color{0.9f, 0.9f, 0.9f, 1.0f}, 9.0f);
    }

    engine::SceneObject& director = engine::CreateObject("Director");
    director.AddComponent<Spawner>();
    director.AddComponent<Census>();
}

}  // namespace

void RegisterEngineDemo(engine::SceneManager& scenes) {
    scenes.Register("EngineDemo", BuildEngineDemo);
}
