/*
 * Runs one frame from the engine's draw event: cameras are sorted by depth, visibility changes are
 * gathered and announced, then the world cameras and the screen passes draw. Renderers and cameras
 * register themselves as bare pointers, so they must unregister before they die. Each renderer
 * stores its own places in the two lists, which makes removal quick but leaves the lists
 * unordered; drawing order comes from a sort for each camera. Callbacks may change the lists while
 * a frame runs, so changes are collected first and removed passes are only marked until the loop
 * ends.
 */
#include "engine/render/RenderPipeline.hpp"

#include <SDL.h>

#include <algorithm>
#include <exception>

#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/SceneObject.hpp"
#include "engine/platform/Display.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/DrawStats.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Sprites.hpp"

namespace engine {
namespace {

/// The pipeline of the engine alive now. The engine's onDraw holds a handler that owns `alive`;
/// once that engine is gone the weak pointer expires and the next Get() starts afresh.
struct Slot {
    std::unique_ptr<RenderPipeline> pipeline;
    std::weak_ptr<int> alive;
};

// Built at first use and kept until the program ends, so it outlasts any single engine; `alive`
// tells whether its pipeline still belongs to the current one.
Slot& TheSlot() {
    static Slot slot;
    return slot;
}

Uint8 Channel(float v) {
    return static_cast<Uint8>(Clamp01(v) * 255.0f + 0.5f);
}

/// Sort key of one renderer for one frame.
struct DrawItem {
    int layer;
    int order;
    float z;
    std::uint64_t sequence;
    Renderer* renderer;
    // Sequence numbers are unique, so no two renderers tie and the unstable std::sort still gives
    // the same order each frame. Layer outranks order: (layer 0, order 5) draws before (layer 1,
    // order 0).
    bool operator<(const DrawItem& o) const {
        if (layer != o.layer) return layer < o.layer;
        if (order != o.order) return order < o.order;
        if (z != o.z) return z > o.z;  // further back first
        return sequence < o.sequence;
    }
};

// Shared by all cameras so its memory is reused between frames. DrawCamera clears it and then
// walks it, so a renderer's Render or Prepare must not start another DrawCamera.
std::vector<DrawItem>& Items() {
    static std::vector<DrawItem> items;
    return items;
}

}  // namespace

RenderPipeline& RenderPipeline::Get() {
    Slot& slot = TheSlot();
    if (!slot.pipeline || slot.alive.expired()) {
        // Textures of an earlier engine's library belong to its renderer, which frees them.
        slot.pipeline = std::make_unique<RenderPipeline>();
        // After this function returns only the two handlers own the token, so it expires when the
        // engine drops them.
        auto token = std::make_shared<int>(0);
        slot.alive = token;
        Engine& eng = Engine::Get();
        // Looks the pipeline up through the slot when it runs instead of capturing a pointer to
        // it.
        eng.onDraw.Add([token] {
            if (Slot& s = TheSlot(); s.pipeline) s.pipeline->Draw();
        });
        // A scene that lists its sprites has them rasterised over its first drawn frames.
        eng.Scenes().OnLoaded().Add([token](const std::string& scene, LoadMode) {
            Slot& s = TheSlot();
            if (!s.pipeline) return;
            SpriteLibrary& lib = s.pipeline->Sprites();
            if (const auto* needs = lib.SceneSprites(scene)) lib.Want(*needs);
        });
    }
    return *slot.pipeline;
}

RenderPipeline::RenderPipeline()
    : sprites_(std::make_unique<SpriteLibrary>(Engine::Get().GetAssets().PathOf("sprites"))) {
    renderers_.reserve(1024);
    watched_.reserve(256);
    views_.reserve(8);
}

// Defined here because the header only forward-declares SpriteLibrary, and unique_ptr needs the
// full type to delete it.
RenderPipeline::~RenderPipeline() = default;

int RenderPipeline::ScreenWidth() {
    const Display* d = Display::Current();
    return d ? d->Width() : kDefaultWidth;
}

int RenderPipeline::ScreenHeight() {
    const Display* d = Display::Current();
    return d ? d->Height() : kDefaultHeight;
}

ScreenPassId RenderPipeline::AddScreenPass(int order, std::function<void(SDL_Renderer&)> draw) {
    // Counted up before use, so the first id is 1 and 0 can stand for no pass.
    const ScreenPassId id = ++nextPassId_;
    passes_.push_back(std::make_unique<Pass>(Pass{id, order, nextSequence_++, std::move(draw), false}));
    passesDirty_ = true;
    return id;
}

void RenderPipeline::SetScreenPassOrder(ScreenPassId id, int order) {
    for (auto& p : passes_) {
        if (p->id == id && p->order != order) {
            // Only marks the list for sorting; DrawScreenPasses sorts before its next loop, never
            // under a running one.
            p->order = order;
            passesDirty_ = true;
        }
    }
}

void RenderPipeline::RemoveScreenPass(ScreenPassId id) {
    for (auto& p : passes_) {
        if (p->id == id) p->removed = true;
    }
    // While passes run, erasing would shift the indices of the loop and could destroy the function
    // being executed, so DrawScreenPasses erases the marked ones when it is done.
    if (passDepth_ == 0) std::erase_if(passes_, [](const auto& p) { return p->removed; });
}

void RenderPipeline::AddCamera(Camera& camera) {
    if (std::find(cameras_.begin(), cameras_.end(), &camera) != cameras_.end()) return;
    cameras_.push_back(&camera);
}

void RenderPipeline::RemoveCamera(Camera& camera) {
    std::erase(cameras_, &camera);
}

namespace {
constexpr std::uint32_t kVisibilityHooks = kHookBecameVisible | kHookBecameInvisible;

bool Listened(const Renderer& renderer) {
    return renderer.Owner().ComponentHooks() & kVisibilityHooks;
}
}  // namespace

void RenderPipeline::AddRenderer(Renderer& renderer) {
    // A slot of 0 or more means already registered, so a second call changes nothing.
    if (renderer.slot_ >= 0) return;
    renderer.slot_ = static_cast<int>(renderers_.size());
    renderer.sequence_ = nextSequence_++;
    // Lets AddWatched tell whether a visibility pass has run since: registered at 7 with the count
    // still 7, the renderer has not been through one.
    renderer.registeredAt_ = visibilityPasses_;
    renderers_.push_back(&renderer);
    if (renderer.watched_ || Listened(renderer)) AddWatched(renderer, false);
}

void RenderPipeline::RemoveRenderer(Renderer& renderer) {
    const int slot = renderer.slot_;
    if (slot < 0 || slot >= static_cast<int>(renderers_.size()) || renderers_[slot] != &renderer) return;
    Renderer* last = renderers_.back();
    // The last renderer fills the gap: removing slot 1 of 5 moves the one in slot 4 to 1. When the
    // removed one is itself the last, it is written back to its own slot, so its slot_ must be set
    // to -1 only afterwards.
    renderers_[slot] = last;
    last->slot_ = slot;
    renderers_.pop_back();
    renderer.slot_ = -1;
    RemoveWatched(renderer);
}

void RenderPipeline::Watch(Renderer& renderer) {
    if (renderer.slot_ >= 0 && renderer.watchSlot_ < 0) AddWatched(renderer, true);
}

void RenderPipeline::AddWatched(Renderer& renderer, bool catchUp) {
    renderer.watchSlot_ = static_cast<int>(watched_.size());
    watched_.push_back(&renderer);
    // Sets the field directly instead of through SetVisible, so no hook fires for a state that
    // merely was not recorded before.
    if (catchUp && renderer.registeredAt_ < visibilityPasses_) renderer.visible_ = Seen(renderer);
}

void RenderPipeline::RemoveWatched(Renderer& renderer) {
    const int slot = renderer.watchSlot_;
    if (slot < 0 || slot >= static_cast<int>(watched_.size()) || watched_[slot] != &renderer) return;
    Renderer* last = watched_.back();
    watched_[slot] = last;
    last->watchSlot_ = slot;
    watched_.pop_back();
    renderer.watchSlot_ = -1;
}

const std::vector<Camera*>& RenderPipeline::Cameras() {
    // Sorted on request too, since a depth may have changed since the last frame. The result is
    // the live list, which AddCamera and RemoveCamera alter.
    SortCameras();
    return cameras_;
}

void RenderPipeline::SortCameras() {
    // Depth may change at any time, so sort every frame. An insertion sort: stable (equal depths
    // keep the order they were enabled in), and unlike std::stable_sort it allocates nothing.
    for (std::size_t i = 1; i < cameras_.size(); ++i) {
        Camera* c = cameras_[i];
        std::size_t j = i;
        // Depths 0, 2, 1: the 2 moves up one place and the 1 goes in before it. The strict
        // comparison stops at equal depths, which keeps their order.
        for (; j > 0 && cameras_[j - 1]->depth > c->depth; --j) cameras_[j] = cameras_[j - 1];
        cameras_[j] = c;
    }
}

void RenderPipeline::Draw() {
    SortCameras();
    UpdateVisibility();
    // Visibility is the cameras' business every frame; pixels only when the display wants them.
    Display* display = Display::Current();
    if (!display || !display->Renderer() || !display->Drawing()) return;
    SDL_Renderer& r = *display->Renderer();
    const bool resized = display->Width() != lastWidth_ || display->Height() != lastHeight_;
    // Must come before Prepare, which works with the new renderer, and before the last display and
    // size are overwritten below.
    if (display != lastDisplay_ || (display->Headless() && resized)) sprites_->ForgetTextures();
    lastDisplay_ = display;
    lastWidth_ = display->Width();
    lastHeight_ = display->Height();
    sprites_->Prepare(r, display->Height());
    DrawStats::SetScreen(display->Width(), display->Height());
    renderersDrawn_ = 0;
    for (Camera* camera : cameras_) {
        // Cameras with a screen order are left to their own screen pass, which calls
        // DrawScreenCamera.
        if (!camera->ScreenOrder()) DrawCamera(r, *camera, WorldCovered());
    }
    SDL_RenderSetClipRect(&r, nullptr);
    DrawScreenPasses(r);
    // Undoes any clip or viewport a pass has left set, so neither leaks into what is drawn next.
    SDL_RenderSetClipRect(&r, nullptr);
    SDL_RenderSetViewport(&r, nullptr);
    ++framesDrawn_;
}

bool RenderPipeline::Seen(const Renderer& ren) const {
    if (views_.empty()) return false;
    Rect bounds;
    if (!ren.WorldBounds(bounds)) return false;
    // The mask keeps the shift within 32 bits; layer 33 would share bit 1.
    const std::uint32_t layerBit = 1u << (ren.Owner().Layer() & 31);
    for (const View& v : views_) {
        if ((v.cullingMask & layerBit) && v.world.Overlaps(bounds)) return true;
    }
    return false;
}

void RenderPipeline::UpdateVisibility() {
    // A component that hears the hooks was attached somewhere: its object's renderers are
    // watched from now on, starting from what the last pass saw.
    if (listenersSeen_ != SceneObject::VisibilityListenersAttached()) {
        listenersSeen_ = SceneObject::VisibilityListenersAttached();
        // Runs before views_ is rebuilt, because catching up needs the rectangles of the previous
        // pass.
        for (Renderer* ren : renderers_) {
            if (ren->watchSlot_ < 0 && Listened(*ren)) AddWatched(*ren, true);
        }
    }
    // The cameras' rectangles once for the frame.
    views_.clear();
    for (const Camera* cam : cameras_) views_.push_back({cam->WorldRect(), cam->cullingMask});
    // Counted before the hooks run, so a renderer enabled by a hook records this pass as already
    // over and is not taken for one that was part of it.
    ++visibilityPasses_;
    // Gather the changes first: the hooks may enable, disable or destroy renderers.
    struct Change {
        Ref<Renderer> renderer;
        bool visible;
    };
    static std::vector<Change> changes;
    changes.clear();
    for (Renderer* ren : watched_) {
        const bool seen = Seen(*ren);
        if (seen != ren->visible_) changes.push_back({Ref<Renderer>(ren), seen});
    }
    for (const Change& c : changes) {
        Renderer* ren = c.renderer.Get();
        // An earlier hook in this loop may have disabled the renderer; its OnDisable has then
        // already made it invisible, and a late change must not turn it visible again.
        if (ren && ren->slot_ >= 0) ren->SetVisible(c.visible);
    }
}

void RenderPipeline::DrawCamera(SDL_Renderer& r, Camera& camera, bool prepareOnly) {
    const Rect px = camera.PixelRect();
    const SDL_Rect clip{static_cast<int>(px.x), static_cast<int>(px.y), static_cast<int>(px.w),
                        static_cast<int>(px.h)};
    if (clip.w <= 0 || clip.h <= 0) return;
    if (!prepareOnly) SDL_RenderSetClipRect(&r, &clip);
    if (camera.clearViewport && !prepareOnly) {
        const Color& c = camera.background;
        SDL_SetRenderDrawColor(&r, Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a));
        int w = 0;
        int h = 0;
        SDL_GetRendererOutputSize(&r, &w, &h);
        // SDL_RenderClear ignores the clip rectangle and does not blend, so it serves only an
        // opaque colour on a viewport that covers the whole output.
        if (clip.x <= 0 && clip.y <= 0 && clip.x + clip.w >= w && clip.y + clip.h >= h && c.a >= 1.0f) {
            // The whole screen: a clear, far cheaper than a fill.
            SDL_RenderClear(&r);
            DrawStats::Clear();
        } else {
            // What the viewport held is replaced, as a clear would; a see-through colour blends.
            FillRect(r,
                     {static_cast<float>(clip.x), static_cast<float>(clip.y), static_cast<float>(clip.w),
                      static_cast<float>(clip.h)},
                     c);
        }
    }
    const Rect view = camera.WorldRect();
    auto& items = Items();
    items.clear();
    for (Renderer* ren : renderers_) {
        if (!(camera.cullingMask & (1u << (ren->Owner().Layer() & 31)))) continue;
        Rect bounds;
        if (!ren->WorldBounds(bounds) || !view.Overlaps(bounds)) continue;
        items.push_back({ren->SortingLayerOrder(), ren->SortingOrder(), ren->GetTransform().Position().z,
                         ren->sequence_, ren});
    }
    // Order matters only for what overlaps on screen, so preparing skips the sort.
    if (!prepareOnly) std::sort(items.begin(), items.end());
    RenderView rv;
    rv.renderer = &r;
    rv.camera = &camera;
    // The two centres and the scale are what RenderView::ToScreen uses: at 100 pixels per unit, a
    // point 2 units right of the view's centre lands 200 pixels right of the viewport's middle.
    rv.centre = {view.x + view.w * 0.5f, view.y + view.h * 0.5f};
    rv.pixelsPerUnit = camera.PixelsPerUnit();
    rv.screenCentre = {px.x + px.w * 0.5f, px.y + px.h * 0.5f};
    for (const DrawItem& item : items) {
        // Caught for each renderer, so one that throws is logged and the rest still draw.
        try {
            if (prepareOnly) {
                item.renderer->Prepare(rv);
            } else {
                item.renderer->Render(rv);
            }
        } catch (const std::exception& e) {
            Debug::LogError("Drawing '" + item.renderer->Owner().Name() + "' failed: " + e.what());
        }
    }
    if (!prepareOnly) renderersDrawn_ += static_cast<int>(items.size());
}

void RenderPipeline::DrawScreenCamera(SDL_Renderer& r, Camera& camera) {
    DrawCamera(r, camera, false);
    SDL_RenderSetClipRect(&r, nullptr);
}

void RenderPipeline::DrawScreenPasses(SDL_Renderer& r) {
    if (passesDirty_) {
        std::sort(passes_.begin(), passes_.end(), [](const auto& a, const auto& b) {
            return a->order != b->order ? a->order < b->order : a->sequence < b->sequence;
        });
        // Cleared before the passes run, so one that adds or reorders a pass sets it again for the
        // next frame.
        passesDirty_ = false;
    }
    ++passDepth_;
    // Passes added while drawing wait for the next frame.
    const std::size_t n = passes_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Pass& pass = *passes_[i];
        // An earlier pass of this same loop may have removed it.
        if (pass.removed) continue;
        try {
            pass.draw(r);
        } catch (const std::exception& e) {
            Debug::LogError(std::string("A screen pass failed: ") + e.what());
        }
    }
    --passDepth_;
    if (passDepth_ == 0) std::erase_if(passes_, [](const auto& p) { return p->removed; });
}

}  // namespace engine
