#include "engine/platform/Display.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/Log.hpp"
#include "engine/render/DrawStats.hpp"

namespace engine {
namespace {
Display* g_current = nullptr;

std::string SdlError(std::string_view what) {
    return std::string(what) + ": " + SDL_GetError();
}

SDL_Surface* MakeSurface(int width, int height) {
    return SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
}

std::uint64_t NextRendererId() {
    static std::uint64_t last = 0;
    return ++last;
}

Uint8 Channel(float v) {
    return static_cast<Uint8>(Clamp01(v) * 255.0f + 0.5f);
}

/// True when the GL a window would get can only rasterise on the CPU: asked for (Mesa's
/// LIBGL_ALWAYS_SOFTWARE, or GALLIUM_DRIVER naming one of its CPU rasterisers), or, on a desktop
/// Linux, with no GPU device to draw on (no DRM node, no vendor device), as in a virtual X server.
/// Only the environment and the device nodes are read: loading the GL driver to ask it would take the
/// memory this choice saves.
bool SoftwareGl() {
    const char* always = std::getenv("LIBGL_ALWAYS_SOFTWARE");
    if (always && *always && std::strcmp(always, "0") != 0) return true;
    if (const char* driver = std::getenv("GALLIUM_DRIVER")) {
        for (const char* cpu : {"llvmpipe", "softpipe"})
            if (std::strcmp(driver, cpu) == 0) return true;
    }
#if defined(__linux__) && !defined(__ANDROID__)
    std::error_code ec;
    return !std::filesystem::exists("/dev/dri", ec) && !std::filesystem::exists("/dev/nvidia0", ec);
#else
    return false;
#endif
}

/// The window's renderer. Where GL itself would rasterise on the CPU, SDL's own software renderer
/// draws the same picture (the one headless runs and screenshots use) for about the same CPU time
/// over all threads, without the GL driver's shader compiler, its libraries and its threads: a race
/// then takes well under half the memory. A renderer named in SDL_RENDER_DRIVER is used as asked.
SDL_Renderer* MakeRenderer(SDL_Window* window) {
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if ((!asked || !*asked) && SoftwareGl()) {
        // The window's surface is drawn into directly, not through a GL texture.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE)) {
            Debug::Log("No GPU to draw on: drawing with SDL's software renderer");
            return r;
        }
    }
    if (SDL_Renderer* r =
            SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC))
        return r;
    Debug::LogWarning(SdlError("No accelerated renderer, drawing in software"));
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}
}  // namespace

std::unique_ptr<Display> Display::CreateWindowed(int width, int height, const std::string& title) {
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Debug::LogError(SdlError("Cannot start video"));
        return nullptr;
    }
    auto d = std::make_unique<Display>(Token{});
    // Everything is drawn back to front in 2D: a depth buffer would be a screen of memory for nothing.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    d->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                  height, SDL_WINDOW_RESIZABLE);
    if (!d->window_) {
        Debug::LogError(SdlError("Cannot open a window"));
        return nullptr;
    }
    d->renderer_ = MakeRenderer(d->window_);
    if (!d->renderer_) {
        Debug::LogError(SdlError("Cannot make a renderer"));
        return nullptr;
    }
    d->rendererId_ = NextRendererId();
    SDL_SetRenderDrawBlendMode(d->renderer_, SDL_BLENDMODE_BLEND);
    SDL_GetWindowSize(d->window_, &d->width_, &d->height_);
    return d;
}

std::unique_ptr<Display> Display::CreateHeadless(int width, int height) {
    auto d = std::make_unique<Display>(Token{});
    d->Resize(width, height);
    if (!d->renderer_) return nullptr;
    return d;
}

Display* Display::Current() {
    return g_current;
}

void Display::SetCurrent(Display* display) {
    g_current = display;
}

Display::~Display() {
    if (g_current == this) g_current = nullptr;
    for (const auto* shots : {&frameShots_, &waitingShots_}) {
        for (const auto& file : *shots) {
            Debug::LogWarning("Screenshot " + file.string() + " not taken: no frame was shown after it");
        }
    }
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);
}

void Display::Resize(int width, int height) {
    if (width < 1 || height < 1) {
        Debug::LogWarning("Display size " + std::to_string(width) + "x" + std::to_string(height) +
                          " ignored");
        return;
    }
    if (window_) {
        width_ = width;
        height_ = height;
        return;
    }
    if (width == width_ && height == height_ && renderer_) return;
    SDL_Surface* surface = MakeSurface(width, height);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        Debug::LogError(SdlError("Cannot make a headless display"));
        if (surface) SDL_FreeSurface(surface);
        return;
    }
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = surface;
    renderer_ = renderer;
    rendererId_ = NextRendererId();
    width_ = width;
    height_ = height;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

bool Display::BeginFrame() {
    drawingFrame_ = !drawOnDemand_ || !waitingShots_.empty();
    if (drawingFrame_) Clear();
    return drawingFrame_;
}

void Display::Clear() {
    frameShots_.insert(frameShots_.end(), waitingShots_.begin(), waitingShots_.end());
    waitingShots_.clear();
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, Channel(kClearColor.r), Channel(kClearColor.g), Channel(kClearColor.b),
                           Channel(kClearColor.a));
    SDL_RenderClear(renderer_);
    DrawStats::Clear();
}

void Display::Present() {
    if (!Drawing()) return;
    WriteShots();
    SDL_RenderPresent(renderer_);
}

void Display::SaveScreenshot(const std::filesystem::path& file) {
    waitingShots_.push_back(file);
}

void Display::WriteShots() {
    if (frameShots_.empty()) return;
    SDL_RenderFlush(renderer_);
    if (!window_) {
        for (const auto& file : frameShots_) WriteSurface(surface_, file);
        frameShots_.clear();
        return;
    }
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetViewport(renderer_, nullptr);
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    SDL_Surface* shot = MakeSurface(w, h);
    if (!shot ||
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) != 0) {
        Debug::LogError(SdlError("Cannot read the window's pixels"));
    } else {
        for (const auto& file : frameShots_) WriteSurface(shot, file);
    }
    if (shot) SDL_FreeSurface(shot);
    frameShots_.clear();
}

bool Display::WriteSurface(SDL_Surface* surface, const std::filesystem::path& file) const {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (IMG_SavePNG(surface, file.c_str()) != 0) {
        Debug::LogError(SdlError("Cannot write screenshot " + file.string()));
        return false;
    }
    Debug::Log("Screenshot " + file.string());
    return true;
}

}  // namespace engine
