// A window where GL could only rasterise on the CPU draws with SDL's software renderer, straight
// into the window's surface, and reads back what it drew.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/platform/Display.hpp"
#include "engine/render/Sprites.hpp"

namespace engine::test {
namespace {

TEST(WindowRendererTest, WithOnlyACpuRasteriserTheWindowDrawsWithSdlsSoftwareRenderer) {
    const char* asked = std::getenv("SDL_RENDER_DRIVER");
    if (asked && *asked) GTEST_SKIP() << "SDL_RENDER_DRIVER picks the renderer";
    // Remembered so that the test shuts the video subsystem down only if it was the one to start
    // it.
    const bool videoWasUp = SDL_WasInit(SDL_INIT_VIDEO) != 0;
    // Makes Mesa rasterise on the CPU. It is needed only while the window is created, and is unset
    // before the skip below can return, so later tests don't inherit it.
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    std::unique_ptr<Display> display = Display::CreateWindowed(64, 36, "window renderer test");
    unsetenv("LIBGL_ALWAYS_SOFTWARE");
    if (!display) GTEST_SKIP() << "no video driver opens a window here";
    SDL_RendererInfo info{};
    ASSERT_EQ(SDL_GetRendererInfo(display->Renderer(), &info), 0);
    EXPECT_STREQ(info.name, "software");

    const std::filesystem::path shot = std::filesystem::temp_directory_path() / "bm-window-renderer.png";
    // A picture left by an earlier run could otherwise be loaded and checked in place of this one.
    std::filesystem::remove(shot);
    // Requested before the frame is drawn; Present then writes it.
    display->SaveScreenshot(shot);
    ASSERT_TRUE(display->BeginFrame());
    // Covers the left half of the 64-pixel window, so x = 10 is red and x = 50 keeps the clear
    // colour.
    FillRect(*display->Renderer(), {0.0f, 0.0f, 32.0f, 36.0f}, {1.0f, 0.0f, 0.0f, 1.0f});
    display->Present();

    SDL_Surface* read = IMG_Load(shot.c_str());
    ASSERT_NE(read, nullptr);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(read);
    ASSERT_NE(rgba, nullptr);
    const auto pixel = [&](int x, int y) {
        const auto* p = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
        return SDL_Color{p[0], p[1], p[2], p[3]};
    };
    const SDL_Color filled = pixel(10, 10);
    const SDL_Color cleared = pixel(50, 10);
    EXPECT_EQ(filled.r, 255);
    EXPECT_EQ(filled.g, 0);
    // Adding 0.5 before the cast rounds to the nearest byte: 0.5 gives 128, not 127.
    EXPECT_EQ(cleared.r, static_cast<Uint8>(Display::kClearColor.r * 255.0f + 0.5f));
    EXPECT_EQ(cleared.b, static_cast<Uint8>(Display::kClearColor.b * 255.0f + 0.5f));
    SDL_FreeSurface(rgba);
    std::filesystem::remove(shot);
    // The window and renderer must go before the video subsystem they live in.
    display.reset();
    if (!videoWasUp) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace engine::test
