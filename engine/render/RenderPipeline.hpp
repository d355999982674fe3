#pragma once
// The draw pass of each frame: visibility for every camera, then the world cameras in order of depth,
// then the screen passes (canvases by sort order, the immediate-mode GUI last). It hooks itself on
// Engine::onDraw the first time it is asked for, once per engine. Visibility is kept only for the
// renderers someone listens to or asks about, so a frame that draws nothing costs next to nothing.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Math.hpp"

struct SDL_Renderer;

namespace engine {

class Camera;
class Renderer;
class SpriteLibrary;

/// Token returned by AddScreenPass, used to remove that pass again.
using ScreenPassId = std::uint64_t;

class RenderPipeline {
public:
    /// Order of the immediate-mode GUI pass: after every canvas.
    static constexpr int kImmediateGuiOrder = 1 << 30;
    /// Screen size used for cameras when no display exists (headless tests that draw nothing).
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;

    /// The pipeline of the current engine, made and hooked on its onDraw at first use.
    static RenderPipeline& Get();

    RenderPipeline();
    ~RenderPipeline();
    RenderPipeline(const RenderPipeline&) = delete;
    RenderPipeline& operator=(const RenderPipeline&) = delete;

    /// Adds a pass drawn in screen pixels after the world cameras. Lower orders draw first; equal
    /// orders draw in the order they were added.
    ScreenPassId AddScreenPass(int order, std::function<void(SDL_Renderer&)> draw);
    /// Changes the order of a pass (a canvas whose sort order changed).
    void SetScreenPassOrder(ScreenPassId id, int order);
    /// Removes a pass; unknown ids are ignored. Safe while passes are being drawn.
    void RemoveScreenPass(ScreenPassId id);

    /// Computes visibility and, when a display exists and draws this frame, draws everything on it
    /// (the app clears the screen before the frame and presents it after). Runs from onDraw.
    /// Visibility, every frame: the cameras' world rectangles, then the renderers that are watched
    /// (their object has a component hearing OnBecameVisible or OnBecameInvisible, or their
    /// IsVisible() was asked once).
    void Draw();

    /// Width and height in pixels of the screen cameras map to: the current display's, or the default.
    static int ScreenWidth();
    static int ScreenHeight();

    /// The enabled cameras on active objects, lowest depth first (ties in the order enabled).
    const std::vector<Camera*>& Cameras();
    /// The sprites of the current engine (each collection read when first asked for, each sprite
    /// rasterised when first drawn or listed).
    SpriteLibrary& Sprites() { return *sprites_; }
    /// Frames drawn on a display so far (frames a display drawing on demand skipped do not count).
    std::int64_t FramesDrawn() const { return framesDrawn_; }
    /// Renderers drawn by the last frame, over all cameras (the benchmark and tests read it).
    int RenderersDrawn() const { return renderersDrawn_; }
    /// Something opaque covers the whole screen (a loading screen) while the covers outnumber the
    /// uncovers: the cameras then draw nothing but get the pictures they would draw ready.
    void CoverWorld(bool covered) { covers_ += covered ? 1 : -1; }
    bool WorldCovered() const { return covers_ > 0; }

    /// Draws a camera that draws among the screen passes (Camera::SetScreenOrder); its screen pass calls it.
    void DrawScreenCamera(SDL_Renderer& r, Camera& camera);

    // Registration, called by the components themselves when they are enabled and disabled.
    void AddCamera(Camera& camera);
    void RemoveCamera(Camera& camera);
    void AddRenderer(Renderer& renderer);
    void RemoveRenderer(Renderer& renderer);
    /// Keeps a registered renderer's visibility from now on (Renderer::IsVisible asked it).
    void Watch(Renderer& renderer);

private:
    struct Pass {
        ScreenPassId id;
        int order;
        std::uint64_t sequence;
        std::function<void(SDL_Renderer&)> draw;
        bool removed;
    };
    /// What one camera shows this frame.
    struct View {
        Rect world;
        std::uint32_t cullingMask;
    };
    void SortCameras();
    void UpdateVisibility();
    /// True when some camera of the last visibility pass shows the renderer.
    bool Seen(const Renderer& renderer) const;
    /// Adds a renderer to the watched list; with `catchUp`, one registered before the last pass
    /// takes, without hooks, the visibility it had then (it had none kept until now).
    void AddWatched(Renderer& renderer, bool catchUp);
    void RemoveWatched(Renderer& renderer);
    /// Draws what the camera sees or, when `prepareOnly`, gets its pictures ready without drawing.
    void DrawCamera(SDL_Renderer& r, Camera& camera, bool prepareOnly);
    void DrawScreenPasses(SDL_Renderer& r);

    std::unique_ptr<SpriteLibrary> sprites_;
    std::vector<Camera*> cameras_;
    std::vector<Renderer*> renderers_;
    std::vector<Renderer*> watched_;  // the renderers whose visibility is kept
    std::vector<View> views_;         // the cameras of the last visibility pass
    std::uint64_t visibilityPasses_ = 0;
    unsigned long long listenersSeen_ = 0;       // SceneObject::VisibilityListenersAttached() then
    std::vector<std::unique_ptr<Pass>> passes_;  // boxed: a pass may add passes while it runs
    bool passesDirty_ = false;
    int passDepth_ = 0;
    ScreenPassId nextPassId_ = 0;
    std::uint64_t nextSequence_ = 0;
    // The display drawn on last: a different one, or a headless one of another size, has a new
    // renderer, and the old renderer took its textures with it.
    const void* lastDisplay_ = nullptr;
    int lastWidth_ = 0;
    int lastHeight_ = 0;
    std::int64_t framesDrawn_ = 0;
    int renderersDrawn_ = 0;
    int covers_ = 0;
};

}  // namespace engine
