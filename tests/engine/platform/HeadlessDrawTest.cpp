// The app run headless in-process: frames are drawn only for screenshots (or every frame with
// --draw), while visibility notices keep coming from the cameras.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../TestEngine.hpp"
#include "engine/Engine.hpp"
#include "engine/Time.hpp"
#include "engine/platform/App.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/RenderPipeline.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace engine::test {
namespace {

/// What the probe scene saw during one run (the run's engine is gone when the test reads it).
struct Seen {
    int visible = 0;
    int invisible = 0;
    /// Frames drawn, and frames run, after the probe's first one.
    std::int64_t framesDrawn = 0;
    std::int64_t frames = 0;
};
Seen g_seen;

/// Drives its object right at a steady speed and counts its renderer's visibility notices.
class Runner : public Component {
public:
    void Start() override { StartCoroutine(CountDrawn()); }
    void Update() override { GetTransform().Translate({kSpeed * Time::DeltaTime(), 0.0f, 0.0f}); }
    void OnBecameVisible() override { ++g_seen.visible; }
    void OnBecameInvisible() override { ++g_seen.invisible; }

    /// Units per second: the ruby leaves the 8.9-unit half view after about 90 frames.
    static constexpr float kSpeed = 6.0f;

private:
    Routine CountDrawn() {
        co_await WaitEndOfFrame{};
        const std::int64_t drawn = RenderPipeline::Get().FramesDrawn();
        const std::int64_t frame = Time::FrameCount();
        for (;;) {
            co_await WaitEndOfFrame{};
            g_seen.framesDrawn = RenderPipeline::Get().FramesDrawn() - drawn;
            g_seen.frames = Time::FrameCount() - frame;
        }
    }
};

void RegisterProbe(SceneManager& scenes) {
    scenes.Register("Probe", [] {
        SceneObject& cam = CreateObject("Camera");
        cam.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
        cam.AddComponent<Camera>().orthographicSize = 5.0f;
        CreateObject("Still").AddComponent<SpriteRenderer>("items", "ruby");
        SceneObject& runner = CreateObject("Runner");
        runner.AddComponent<SpriteRenderer>("items", "ruby");
        runner.AddComponent<Runner>();
    });
}

class HeadlessDrawTest : public ::testing::Test {
protected:
    /// Runs the app on the probe scene with more options (words split at spaces); returns its exit code.
    int Run(const std::string& extra) {
        g_seen = {};
        const std::string line = "brumblemaw --headless --scene Probe --width 320 --height 180 --data-dir " +
                                 dir_.Path().string() + " " + extra;
        std::vector<std::string> args;
        for (std::size_t at = 0; at < line.size();) {
            const std::size_t end = std::min(line.find(' ', at), line.size());
            if (end > at) args.push_back(line.substr(at, end - at));
            at = end + 1;
        }
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        App app;
        app.AddScenes(RegisterProbe);
        return app.Run(static_cast<int>(argv.size()), argv.data());
    }

    std::string Script(const std::string& name, const std::string& text) const {
        const auto file = dir_.Path() / name;
        std::ofstream(file) << text;
        return file.string();
    }

    /// The picture's pixels as RGBA bytes, or nothing when it cannot be read.
    static std::vector<Uint8> Pixels(const std::filesystem::path& file, int& w, int& h) {
        SDL_Surface* raw = IMG_Load(file.c_str());
        if (!raw) return {};
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
        if (!rgba) return {};
        w = rgba->w;
        h = rgba->h;
        std::vector<Uint8> out(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
        for (int y = 0; y < h; ++y) {
            std::memcpy(out.data() + static_cast<std::size_t>(y) * w * 4,
                        static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch,
                        static_cast<std::size_t>(w) * 4);
        }
        SDL_FreeSurface(rgba);
        return out;
    }

    TempDir dir_;
};

TEST_F(HeadlessDrawTest, FramesAreDrawnOnlyWhenAskedYetVisibilityFollowsTheCameras) {
    struct Case {
        const char* extra;
        bool everyFrame;
    };
    for (const Case& c : {Case{"--frames 120", false}, Case{"--frames 120 --draw", true}}) {
        ASSERT_EQ(Run(c.extra), 0) << c.extra;
        EXPECT_GT(g_seen.frames, 100) << c.extra;
        EXPECT_EQ(g_seen.framesDrawn, c.everyFrame ? g_seen.frames : 0) << c.extra;
        // The runner comes into view on its first frame and leaves it well before the last.
        EXPECT_EQ(g_seen.visible, 1) << c.extra;
        EXPECT_EQ(g_seen.invisible, 1) << c.extra;
    }
}

TEST_F(HeadlessDrawTest, AScreenshotIsTheSamePictureWhetherOrNotOtherFramesAreDrawn) {
    const auto shotOf = [&](int frames, const std::string& extra, const char* name) {
        const auto shot = dir_.Path() / name;
        const std::string text =
            "wait " + std::to_string(frames) + "\nscreenshot " + shot.string() + "\nwait 3\nquit\n";
        EXPECT_EQ(Run("--script " + Script(std::string(name) + ".txt", text) + extra), 0) << extra;
        return shot;
    };
    const auto skipping = shotOf(40, "", "skipping.png");
    EXPECT_EQ(g_seen.framesDrawn, 1);  // the screenshot's
    const auto drawing = shotOf(40, " --draw", "drawing.png");
    EXPECT_EQ(g_seen.framesDrawn, g_seen.frames);
    const auto later = shotOf(41, " --draw", "later.png");

    int w = 0, h = 0;
    const std::vector<Uint8> a = Pixels(skipping, w, h);
    ASSERT_EQ(w, 320);
    ASSERT_EQ(h, 180);
    const std::vector<Uint8> b = Pixels(drawing, w, h);
    EXPECT_TRUE(a == b) << "the on-demand picture differs from the one drawn every frame";
    // The still ruby at the centre is drawn, and a picture one frame later differs (the runner
    // moves about two pixels a frame), so the match above is of the very same frame.
    const Uint8* centre = a.data() + (90 * 320 + 160) * 4;
    EXPECT_FALSE(centre[0] == 135 && centre[1] == 207 && centre[2] == 235);
    EXPECT_FALSE(Pixels(later, w, h) == b);
}

}  // namespace
}  // namespace engine::test
