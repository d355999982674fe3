// Plays tests/scripts/debug-panel.txt in the built game, headless and with its developer tools: the menu's
// hidden entry makes the panel, a three-finger swipe shows the strip, CONSOLE opens the console, and the
// screenshot shows both with the logged lines.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/TestEngine.hpp"

namespace {

const std::filesystem::path kBinary = BM_BINARY_DIR "/brumblemaw";
const std::filesystem::path kScript = BM_SOURCE_DIR "/tests/scripts/debug-panel.txt";

struct Pixel {
    int r, g, b;
};

Pixel At(SDL_Surface& s, int x, int y) {
    const auto* row = static_cast<const Uint8*>(s.pixels) + y * s.pitch;
    Uint32 value = 0;
    std::memcpy(&value, row + x * s.format->BytesPerPixel, s.format->BytesPerPixel);
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetRGB(value, s.format, &r, &g, &b);
    return {r, g, b};
}

bool Bright(Pixel p) {
    return p.r > 180 && p.g > 180 && p.b > 180;
}
bool Dark(Pixel p) {
    return p.r < 70 && p.g < 70 && p.b < 90;
}

TEST(PanelScriptTest, SwipeShowsTheStripAndConsoleShowsTheLog) {
    if (!std::filesystem::exists(kBinary)) GTEST_SKIP() << kBinary << " is not built";
    const engine::test::TempDir dir;
    const auto out = dir.Path() / "output.txt";
    const std::string command =
        "cd " + dir.Path().string() + " && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + kBinary.string() +
        " --headless --debug-tools --scene Menu --frames 600 --data-dir " + (dir.Path() / "data").string() +
        " --script " + kScript.string() + " > " + out.string() + " 2>&1";
    const int status = std::system(command.c_str());
    std::stringstream output;
    output << std::ifstream(out).rdbuf();
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output.str();
    EXPECT_EQ(output.str().find("no active object"), std::string::npos) << output.str();

    const auto shot = dir.Path() / "build/shots/debug-panel.png";
    ASSERT_TRUE(std::filesystem::exists(shot)) << output.str();
    SDL_Surface* image = IMG_Load(shot.string().c_str());
    ASSERT_NE(image, nullptr) << IMG_GetError();
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(image);
    ASSERT_NE(rgb, nullptr);
    ASSERT_EQ(rgb->w, 1280);
    ASSERT_EQ(rgb->h, 720);

    // The strip's box spans x 320..960 over the top 54 px; beside it the menu shows.
    const Pixel beside = At(*rgb, 100, 20);
    EXPECT_FALSE(Dark(beside));
    EXPECT_TRUE(Dark(At(*rgb, 330, 2))) << "the strip's box";
    // Each button has its white caption at its centre row.
    for (const int left : {324, 536, 748}) {
        int bright = 0;
        for (int x = left; x < left + 208; ++x) bright += Bright(At(*rgb, x, 27)) ? 1 : 0;
        EXPECT_GT(bright, 5) << "caption of the button at x " << left;
    }
    // The console darkens everything under the strip, and its first lines are light text.
    EXPECT_TRUE(Dark(At(*rgb, 1200, 600)));
    int text = 0;
    for (int y = 90; y < 150; ++y) {
        for (int x = 0; x < 240; ++x) text += Bright(At(*rgb, x, y)) ? 1 : 0;
    }
    EXPECT_GT(text, 200);
    SDL_FreeSurface(rgb);
}

}  // namespace
