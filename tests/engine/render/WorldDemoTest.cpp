// The world demo scene runs headless and draws its sprites, mesh and particles through both cameras.

#include <gtest/gtest.h>

#include "RenderTestUtil.hpp"
#include "engine/demo/Demos.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/RenderPipeline.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace engine::test {
namespace {

TEST_F(DrawTest, WorldDemoDrawsEverythingThroughTwoCameras) {
    RegisterWorldDemo(eng_.Scenes());
    ASSERT_TRUE(eng_.Scenes().Load("WorldDemo"));
    display_->Resize(1280, 720);
    for (int i = 0; i < 60; ++i) DrawFrame();
    EXPECT_EQ(RenderPipeline::Get().Cameras().size(), 2u);
    const auto sprites = eng_.FindObjectsOfType<SpriteRenderer>();
    ASSERT_FALSE(sprites.empty());
    for (const SpriteRenderer* s : sprites) EXPECT_NE(s->GetSprite(), nullptr) << s->Owner().Name();
    const auto meshes = eng_.FindObjectsOfType<MeshRenderer>();
    ASSERT_EQ(meshes.size(), 2u);
    for (const MeshRenderer* m : meshes) EXPECT_TRUE(m->IsVisible());
    int particles = 0;
    for (const ParticleSystem* p : eng_.FindObjectsOfType<ParticleSystem>()) particles += p->ParticleCount();
    EXPECT_GT(particles, 100);
    EXPECT_GT(RenderPipeline::Get().RenderersDrawn(), 40);
    // The car's body is where the main camera puts it, and the minimap has its own background.
    const Camera* main = Camera::Main();
    ASSERT_NE(main, nullptr);
    const Vec3 car = main->WorldToScreenPoint(Find("Car")->GetTransform().Position());
    const SDL_Color body = Pixel(static_cast<int>(car.x), static_cast<int>(car.y) + 5);
    EXPECT_GT(body.r, 150);
    EXPECT_LT(body.g, 90);
    const SDL_Color map = Pixel(1260, 20);
    EXPECT_LT(map.r, 80);
}

}  // namespace
}  // namespace engine::test
