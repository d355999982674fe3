// The cost of drawing a busy world frame headless at 1280x720 with the software renderer: 2,000
// sprites (one in ten turned), one 200-triangle textured mesh whose texture repeats and 200
// widgets on a canvas (100 sliced buttons with a text each). Prints
// milliseconds per frame, the ratio against a baseline that makes the same SDL draw calls directly,
// and heap allocations per steady frame (goal: none).

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/Random.hpp"
#include "engine/platform/Display.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/RenderPipeline.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/Sprites.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiSystem.hpp"

#include "AllocationCounter.hpp"

namespace {

// Times the same seeded world drawn in two ways on a headless display. One benchmark lets the
// engine draw it with a canvas of buttons on top; the other builds the world once, turns it into
// screen rectangles and vertices, and replays those as direct draw calls. Both build their scene
// before the clock starts and read the shared allocation counter around the timed loop. They leave
// their figures in two globals, which main prints after the benchmarks have run.
constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kSprites = 2000;
constexpr int kMeshColumns = 100;  // two triangles per column
constexpr int kButtons = 100;      // each a sliced image and a text: 200 widgets
constexpr double kDt = 1.0 / 60.0;
// Run before the engine's clock starts, so that one-time work of the first frames, such as
// rasterising sprites, stays out of the steady figures.
constexpr int kWarmUpFrames = 5;

struct SpriteName {
    const char* collection;
    const char* name;
};
// Sprites take these in turn by index modulo 8, so 2,000 sprites use each entry 250 times.
constexpr SpriteName kNames[] = {{"cars", "player_body"}, {"cars", "wheel"},  {"cars", "enemy_body"},
                                 {"world", "tree"},       {"world", "cloud"}, {"items", "ruby"},
                                 {"items", "bomb"},       {"fx", "spark"}};

engine::EngineOptions BenchOptions() {
    engine::EngineOptions options;
    options.dataDir = std::filesystem::temp_directory_path() / "bm-bench-draw";
    return options;
}

/// A hilly band 16 units wide along the bottom of the view, textured every 2 units.
engine::MeshData Hills() {
    engine::MeshData m;
    // Runs once more than there are columns, because 100 columns have 101 edges. Each edge adds a
    // top vertex at index 2i and a bottom one at 2i + 1, 202 in all.
    for (int i = 0; i <= kMeshColumns; ++i) {
        const float x = -8.0f + 16.0f * static_cast<float>(i) / kMeshColumns;
        const float top = -2.0f + std::sin(x) * 0.8f;
        m.vertices.push_back({x, top});
        m.vertices.push_back({x, -4.5f});
        m.uvs.push_back({x / 2.0f, 1.0f});
        m.uvs.push_back({x / 2.0f, 0.0f});
        // The last edge only closes the column before it. Going on would index vertices 202 and
        // 203, past the last one, 201.
        if (i == kMeshColumns) break;
        const int a = 2 * i;
        // Column 0 gives triangles 0, 2, 1 and 1, 2, 3: top left, top right, bottom left, then the
        // other half of the quad.
        m.triangles.insert(m.triangles.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
    }
    return m;
}

/// The scene every run draws: a camera, the sprites scattered over its view and the mesh.
void BuildScene() {
    // 4.5 is half the view's height, so at 1280x720 the view is 9 units tall and 16 wide. The
    // position ranges below and the width of the hills match that.
    engine::Engine::Get().CreateObject("Camera").AddComponent<engine::Camera>().orthographicSize = 4.5f;
    // The fixed seed gives both benchmarks the same world. Adding, removing or reordering a Random
    // call below changes the sprites that follow it.
    engine::Random::Seed(7);
    for (int i = 0; i < kSprites; ++i) {
        const SpriteName& n = kNames[i % std::size(kNames)];
        engine::SceneObject& o = engine::Engine::Get().CreateObject("Sprite");
        o.GetTransform().SetPosition(
            {engine::Random::Range(-8.0f, 8.0f), engine::Random::Range(-4.5f, 4.5f)});
        const float s = engine::Random::Range(0.3f, 0.8f);
        o.GetTransform().SetLocalScale({s, s, 1.0f});
        if (i % 10 == 0) o.GetTransform().SetRotation(engine::Random::Range(0.0f, 360.0f));
        auto& r = o.AddComponent<engine::SpriteRenderer>(n.collection, n.name);
        // Seven orders against eight images share no factor, so every order holds a mix of all the
        // images and the sprites are not already sorted when made.
        r.SetSortingOrder(i % 7);
    }
    auto& mesh = engine::Engine::Get().CreateObject("Hills").AddComponent<engine::MeshRenderer>();
    mesh.SetTexture("world", "ground");
    mesh.SetMesh(Hills());
    mesh.SetSortingLayerName("Ground");
}

/// A canvas over the world with rows of buttons, each a sliced image with a label.
void BuildWidgets() {
    engine::SceneObject& canvas = engine::Engine::Get().CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    for (int i = 0; i < kButtons; ++i) {
        engine::SceneObject& b = engine::Engine::Get().CreateObject("Button", &canvas.GetTransform());
        // Ten buttons to a row, placed from the top left corner. Steps of 127 and 70 leave gaps of
        // 11 and 10 around a 116x60 button; button 99 is at (1213, -675), still inside 1280x720.
        b.AddComponent<engine::RectTransform>().SetFixed(
            {0.0f, 1.0f}, {116.0f, 60.0f},
            {70.0f + 127.0f * static_cast<float>(i % 10), -45.0f - 70.0f * static_cast<float>(i / 10)});
        engine::Image& img = b.AddComponent<engine::Image>("ui/button");
        img.type = engine::ImageType::Sliced;
        img.color = {1.0f, 1.0f, 1.0f, 0.8f};
        b.AddComponent<engine::Button>();
        engine::SceneObject& label = engine::Engine::Get().CreateObject("Text", &b.GetTransform());
        label.AddComponent<engine::RectTransform>().Stretch();
        engine::Text& t = label.AddComponent<engine::Text>("Button " + std::to_string(i), 20);
        t.alignment = engine::TextAnchor::MiddleCenter;
        t.color = {0.17f, 0.13f, 0.2f, 1.0f};
    }
}

struct Result {
    double msPerFrame = 0.0;
    double allocationsPerFrame = 0.0;
};
// The library may call a benchmark several times while it settles the iteration count. Each call
// overwrites its global, so the last one is printed; a benchmark that is filtered out leaves
// zeros.
Result g_engine;
Result g_baseline;

void BM_DrawFrame(benchmark::State& state) {
    auto display = engine::Display::CreateHeadless(kWidth, kHeight);
    // SetCurrent gets a bare pointer while `display` keeps ownership. The inner block destroys the
    // engine first, and the pointer is cleared before `display` goes at the end of the function.
    engine::Display::SetCurrent(display.get());
    {
        engine::Engine eng(BenchOptions());
        BuildScene();
        BuildWidgets();
        for (int i = 0; i < kWarmUpFrames; ++i) eng.Frame(kDt);
        const std::uint64_t before = g_allocations;
        const auto start = std::chrono::steady_clock::now();
        for (auto _ : state) {
            // Clear and Present are timed here and in the baseline alike, so their cost does not
            // count as a difference between the two.
            display->Clear();
            eng.Frame(kDt);
            display->Present();
        }
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        const auto frames = static_cast<double>(state.iterations());
        g_engine = {ms / frames, static_cast<double>(g_allocations - before) / frames};
        state.counters["ms_per_frame"] = g_engine.msPerFrame;
        state.counters["drawn"] = engine::RenderPipeline::Get().RenderersDrawn();
        state.counters["widgets"] = engine::UiSystem::Get().WidgetsDrawn();
    }
    engine::Display::SetCurrent(nullptr);
}
BENCHMARK(BM_DrawFrame)->Unit(benchmark::kMillisecond);

/// The same draw calls made straight on SDL from precomputed rectangles and vertices: the floor
/// the engine's culling, sorting and transforms add to.
void BM_DirectSdlBaseline(benchmark::State& state) {
    auto display = engine::Display::CreateHeadless(kWidth, kHeight);
    engine::Display::SetCurrent(display.get());
    {
        engine::Engine eng(BenchOptions());
        // BuildWidgets is not called, so this figure covers the world only.
        BuildScene();
        eng.Frame(kDt);  // rasterises what it draws
        SDL_Renderer* r = display->Renderer();
        const engine::Camera& cam = *engine::Camera::Main();
        // Holds a bare sprite pointer, so the calls are replayed inside the block that keeps the
        // engine alive.
        struct Call {
            engine::Sprite* sprite;
            SDL_FRect dst;
            double angle;
        };
        std::vector<Call> calls;
        // The calls keep the order the lookup returns; nothing is sorted or culled here.
        for (auto* sr : eng.FindObjectsOfType<engine::SpriteRenderer>()) {
            engine::Sprite* s = sr->GetSprite();
            const engine::Vec3 p = cam.WorldToScreenPoint(sr->GetTransform().Position());
            // The x scale serves both axes because BuildScene scales sprites uniformly. With 720
            // pixels over 9 units, a sprite 1 unit wide at scale 0.5 comes out 40 pixels wide.
            const engine::Vec2 size =
                s->WorldSize() * sr->GetTransform().LossyScale().x * cam.PixelsPerUnit();
            // The rectangle starts at its top left corner, hence the half size taken from the
            // centre. The angle is negated because SDL turns clockwise for positive angles.
            calls.push_back(
                {s, {p.x - size.x / 2, p.y - size.y / 2, size.x, size.y}, -sr->GetTransform().Rotation()});
        }
        auto* mesh = eng.FindObjectOfType<engine::MeshRenderer>();
        const engine::Sprite* ground = engine::FindSprite("world", "ground");
        std::vector<SDL_Vertex> verts;
        for (std::size_t i = 0; i < mesh->SplitMesh().vertices.size(); ++i) {
            // Mesh points are used as world points, which holds because the Hills object is never
            // moved, turned or scaled.
            const engine::Vec3 p = cam.WorldToScreenPoint(mesh->SplitMesh().vertices[i]);
            const engine::Vec2 uv = mesh->SplitMesh().uvs[i];
            // v is flipped because the mesh has 1 at the top edge, while texture rows count from
            // the top. Vertices keep the split mesh's order, so its triangle indices fit them
            // unchanged.
            verts.push_back(
                {{p.x, p.y}, {255, 255, 255, 255}, engine::SpriteTexCoord(*ground, uv.x, 1.0f - uv.y)});
        }
        const std::vector<int>& tris = mesh->SplitMesh().triangles;
        // Read after `calls` and `verts` are filled, so their growth is not counted as per-frame
        // allocation.
        const std::uint64_t before = g_allocations;
        const auto start = std::chrono::steady_clock::now();
        for (auto _ : state) {
            display->Clear();
            SDL_RenderGeometry(r, ground->texture, verts.data(), static_cast<int>(verts.size()), tris.data(),
                               static_cast<int>(tris.size()));
            for (const Call& c : calls) {
                engine::DrawSprite(*r, *c.sprite, c.dst, engine::Color{}, false, false, c.angle);
            }
            display->Present();
        }
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        const auto frames = static_cast<double>(state.iterations());
        g_baseline = {ms / frames, static_cast<double>(g_allocations - before) / frames};
        state.counters["ms_per_frame"] = g_baseline.msPerFrame;
    }
    engine::Display::SetCurrent(nullptr);
}
BENCHMARK(BM_DirectSdlBaseline)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The last argument, 0, keeps a value already set in the environment. Both lines come before a
    // display is created, since SDL reads the drivers when its subsystems start.
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 0);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("World frame at %dx%d, software renderer: %d sprites, a %d-triangle mesh and %d widgets:\n",
                kWidth, kHeight, kSprites, 2 * kMeshColumns, 2 * kButtons);
    std::printf("  %.2f ms per frame through the engine\n", g_engine.msPerFrame);
    std::printf("  %.2f ms per frame of direct SDL calls for the world alone (baseline)\n",
                g_baseline.msPerFrame);
    // The baseline stays at zero when its benchmark did not run, for example under a filter; the
    // ratio is then left out instead of dividing by zero.
    if (g_baseline.msPerFrame > 0.0) {
        std::printf("  ratio engine / baseline: %.2f\n", g_engine.msPerFrame / g_baseline.msPerFrame);
    }
    std::printf("  %.3f allocations per steady frame (goal: 0)\n", g_engine.allocationsPerFrame);
    return 0;
}
