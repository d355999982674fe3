/*
 * Runs Dear ImGui for the current engine. A single slot builds the layer on demand, and in each
 * frame the screen pass or the engine's draw handler calls RunFrame, with a renderer or with null.
 * RunFrame feeds input, lets the behaviours and then the onGui handlers emit widgets, closes the
 * ImGui frame and, given a renderer, turns the draw lists into SDL geometry. ImGui works on one
 * global current context, so the code selects this layer's own before using it.
 */
#include "engine/imgui/ImGuiLayer.hpp"

#include <SDL.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <cmath>
#include <cstddef>
#include <exception>
#include <filesystem>

#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/Time.hpp"
#include "engine/platform/Display.hpp"
#include "engine/platform/Input.hpp"
#include "engine/render/RenderPipeline.hpp"
#include "engine/ui/Font.hpp"

namespace engine {
namespace {

/// The layer of the engine alive now. The engine's onDraw holds a handler that owns the token;
/// when that engine goes, the token's deleter tears the layer down while SDL is still up.
struct Slot {
    std::unique_ptr<ImGuiLayer> layer;
    std::weak_ptr<int> alive;
};

Slot& TheSlot() {
    static Slot slot;
    return slot;
}

}  // namespace

struct ImGuiLayer::Context {
    ImGuiContext* imgui = nullptr;
    HandlerId rawEvents = 0;
};

ImGuiLayer& ImGuiLayer::Get() {
    Slot& slot = TheSlot();
    if (!slot.layer || slot.alive.expired()) {
        // The old layer must be gone before the new one is built: a plain assignment would run the
        // old destructor after the new constructor, and that destructor switches the current
        // context.
        slot.layer.reset();
        slot.layer = std::make_unique<ImGuiLayer>();
        // The int is never read; only its lifetime counts. The copy in the onDraw handler keeps
        // the token alive after this block ends.
        std::shared_ptr<int> token(new int(0), [](int* p) {
            delete p;
            TheSlot().layer.reset();
        });
        slot.alive = token;
        // The pass looks the slot up at each call instead of capturing a layer, so it does nothing
        // once the layer has gone.
        RenderPipeline::Get().AddScreenPass(RenderPipeline::kImmediateGuiOrder, [](SDL_Renderer& r) {
            if (Slot& s = TheSlot(); s.layer) s.layer->RunFrame(&r);
        });
        // In a frame that draws nothing (no display, or one drawing on demand) the GUI's logic
        // still runs, so widgets answer taps the same whether or not their frame is drawn.
        Engine::Get().onDraw.Add([token] {
            const Display* d = Display::Current();
            if (Slot& s = TheSlot(); s.layer && (!d || !d->Drawing())) s.layer->RunFrame(nullptr);
        });
    }
    return *slot.layer;
}

ImGuiLayer::ImGuiLayer() : ctx_(std::make_unique<Context>()) {
    IMGUI_CHECKVERSION();
    ctx_->imgui = ImGui::CreateContext();
    // CreateContext leaves an already current context in place, so the new one is selected by hand
    // before GetIO and the style call.
    ImGui::SetCurrentContext(ctx_->imgui);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no layout file in the working folder
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    const bool haveFont = std::filesystem::exists(FontCache::kRegular);
    // Each size adds exactly one font, the fallback included, so fonts_[i] always belongs to
    // kFontSizes[i]; FontNear relies on that pairing.
    for (const float size : kFontSizes) {
        ImFontConfig config;
        config.OversampleH = 2;
        config.OversampleV = 1;
        ImFont* f = haveFont ? io.Fonts->AddFontFromFileTTF(FontCache::kRegular, size, &config) : nullptr;
        if (!f) {
            // Without a size here the built-in font would come out at its own default size.
            config.SizePixels = size;
            f = io.Fonts->AddFontDefault(&config);
        }
        fonts_.push_back(f);
    }
    io.FontDefault = FontNear(20.0f);
    io.Fonts->Build();

    // The choice of backend is made once, here. Without a window sdlBackend_ stays false, and the
    // display size and pointer then come from FeedHeadless and FeedTouches.
    if (Display* d = Display::Current(); d && d->Window()) {
        sdlBackend_ = ImGui_ImplSDL2_InitForSDLRenderer(d->Window());
        if (!sdlBackend_) Debug::LogWarning("The immediate-mode GUI runs without its window backend");
    }
    io.BackendRendererName = "engine_sdl_geometry";
    if (!sdlBackend_) io.BackendPlatformName = "engine_input";
    // The handler holds a bare `this`, so the destructor has to remove it by this id.
    ctx_->rawEvents = Input::RawEvents().Add([this](const SDL_Event& e) { OnEvent(e); });
}

ImGuiLayer::~ImGuiLayer() {
    // Events are cut off first, then the backend shuts down while the context that holds its data
    // still exists.
    Input::RawEvents().Remove(ctx_->rawEvents);
    ImGui::SetCurrentContext(ctx_->imgui);
    if (sdlBackend_) ImGui_ImplSDL2_Shutdown();
    // The font texture belongs to its renderer, which frees it.
    ImGui::DestroyContext(ctx_->imgui);
}

// Ties go to the earlier, smaller size because the comparison is strict: 24 is 4 away from both 20
// and 28 and gives 20. A NaN matches nothing and gives null.
ImFont* ImGuiLayer::FontNear(float pixels) const {
    ImFont* best = nullptr;
    float bestDiff = 1e9f;
    for (std::size_t i = 0; i < fonts_.size(); ++i) {
        const float diff = std::fabs(kFontSizes[i] - pixels);
        if (diff < bestDiff) {
            bestDiff = diff;
            best = fonts_[i];
        }
    }
    return best;
}

void ImGuiLayer::Add(GuiBehaviour& b) {
    // A second Add of the same component is ignored, so it is not drawn twice in a frame.
    for (const Ref<GuiBehaviour>& r : behaviours_) {
        if (r.Get() == &b) return;
    }
    behaviours_.emplace_back(b);
}

void ImGuiLayer::Remove(GuiBehaviour& b) {
    // References whose component no longer exists are swept out on the way.
    std::erase_if(behaviours_, [&b](const Ref<GuiBehaviour>& r) { return !r || r.Get() == &b; });
}

void ImGuiLayer::OnEvent(const SDL_Event& e) {
    if (!sdlBackend_) return;
    ImGui::SetCurrentContext(ctx_->imgui);
    ImGui_ImplSDL2_ProcessEvent(&e);
}

void ImGuiLayer::FeedTouches() {
    ImGuiIO& io = ImGui::GetIO();
    const std::vector<Touch>& touches = Input::Touches();
    if (touches.empty()) {
        // With no backend nothing else would release the button, and a press would last for ever.
        // With one, the mouse state it keeps is left alone.
        if (!sdlBackend_) io.MouseDown[0] = false;
        return;
    }
    // The first finger is the GUI's mouse; scripts and touch screens drive it this way.
    const Touch& t = touches.front();
    io.MousePos = {t.position.x, t.position.y};
    // The position is still taken in the frame the touch ends, so the release lands where the
    // finger last was.
    io.MouseDown[0] = t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
}

void ImGuiLayer::FeedHeadless() {
    ImGuiIO& io = ImGui::GetIO();
    const Display* d = Display::Current();
    io.DisplaySize = {static_cast<float>(d ? d->Width() : RenderPipeline::kDefaultWidth),
                      static_cast<float>(d ? d->Height() : RenderPipeline::kDefaultHeight)};
    io.DisplayFramebufferScale = {1.0f, 1.0f};
}

SDL_Texture* ImGuiLayer::FontTexture(SDL_Renderer& renderer) {
    // The texture is kept for as long as the renderer stays the same. After a failed creation the
    // pointer is null, so the next call tries again.
    if (fontRenderer_ == &renderer && fontTexture_) return fontTexture_;
    ImGuiIO& io = ImGui::GetIO();
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    fontTexture_ = SDL_CreateTexture(&renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    fontRenderer_ = &renderer;
    if (!fontTexture_) {
        Debug::LogError(std::string("Error creating the GUI font texture: ") + SDL_GetError());
        return nullptr;
    }
    // The pitch is in bytes, four to a pixel: a 512 pixel wide atlas has rows of 2048.
    SDL_UpdateTexture(fontTexture_, nullptr, pixels, w * 4);
    SDL_SetTextureBlendMode(fontTexture_, SDL_BLENDMODE_BLEND);
    return fontTexture_;
}

void ImGuiLayer::RunFrame(SDL_Renderer* renderer) {
    // Both callers may arrive in one frame; the first takes it and the second returns. Starting at
    // -1 lets frame 0 run.
    if (lastFrame_ == Time::FrameCount()) return;
    lastFrame_ = Time::FrameCount();
    ImGui::SetCurrentContext(ctx_->imgui);
    ImGuiIO& io = ImGui::GetIO();
    // ImGui requires a positive time step, so a zero delta becomes 0.0001 seconds.
    io.DeltaTime = std::max(1e-4f, Time::UnscaledDeltaTime());
    if (sdlBackend_) {
        ImGui_ImplSDL2_NewFrame();
    } else {
        FeedHeadless();
    }
    FeedTouches();
    // Draw commands record the atlas texture id while widgets are emitted, so it has to be set
    // before NewFrame.
    if (renderer) io.Fonts->SetTexID(FontTexture(*renderer));
    ImGui::NewFrame();
    // A copy, since OnGUI may enable or disable others; assigning reuses the copy's room.
    frameBehaviours_.assign(behaviours_.begin(), behaviours_.end());
    for (const Ref<GuiBehaviour>& r : frameBehaviours_) {
        GuiBehaviour* b = r.Get();
        // Checked at its turn, since an earlier OnGUI may have destroyed or disabled this one. A
        // component enabled during the loop first draws in the next frame.
        if (!b || !b->IsActiveAndEnabled()) continue;
        // Exceptions stop here so the other behaviours still draw and ImGui::Render still closes
        // the frame that NewFrame opened.
        try {
            b->OnGUI();
        } catch (const std::exception& ex) {
            Debug::LogError(std::string("OnGUI of '") + b->Name() + "' failed: " + ex.what());
        }
    }
    try {
        onGui.Invoke();
    } catch (const std::exception& ex) {
        Debug::LogError(std::string("A GUI handler failed: ") + ex.what());
    }
    // Needed even when nothing is drawn, because every NewFrame must be ended before the next.
    ImGui::Render();
    wantsPointer_ = io.WantCaptureMouse;
    if (renderer) Render(*renderer, *ImGui::GetDrawData());
    ++frames_;
}

void ImGuiLayer::Render(SDL_Renderer& renderer, ImDrawData& data) {
    const ImVec2 origin = data.DisplayPos;
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList& list = *data.CmdLists[n];
        const ImDrawVert* vertices = list.VtxBuffer.Data;
        const ImDrawIdx* indices = list.IdxBuffer.Data;
        for (const ImDrawCmd& cmd : list.CmdBuffer) {
            if (cmd.UserCallback) {
                // ImDrawCallback_ResetRenderState is a marker value and not a function to call. It
                // needs no work here, as the clip and texture are given anew for each command.
                if (cmd.UserCallback != ImDrawCallback_ResetRenderState) cmd.UserCallback(&list, &cmd);
                continue;
            }
            const float x0 = cmd.ClipRect.x - origin.x;
            const float y0 = cmd.ClipRect.y - origin.y;
            const float x1 = cmd.ClipRect.z - origin.x;
            const float y1 = cmd.ClipRect.w - origin.y;
            if (x1 <= x0 || y1 <= y0) continue;
            const SDL_Rect clip{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0),
                                static_cast<int>(y1 - y0)};
            SDL_RenderSetClipRect(&renderer, &clip);
            // Indices count from VtxOffset, so the base moves there and only the vertices after it
            // are passed: 100 vertices with an offset of 60 leave 40.
            const ImDrawVert* v = vertices + cmd.VtxOffset;
            const char* base = reinterpret_cast<const char*>(v);
            // SDL reads position, colour and texture coordinates straight from ImGui's interleaved
            // vertices, stepping by the struct's size, so nothing is copied.
            SDL_RenderGeometryRaw(
                &renderer, static_cast<SDL_Texture*>(cmd.GetTexID()),
                reinterpret_cast<const float*>(base + offsetof(ImDrawVert, pos)), sizeof(ImDrawVert),
                reinterpret_cast<const SDL_Color*>(base + offsetof(ImDrawVert, col)), sizeof(ImDrawVert),
                reinterpret_cast<const float*>(base + offsetof(ImDrawVert, uv)), sizeof(ImDrawVert),
                list.VtxBuffer.Size - static_cast<int>(cmd.VtxOffset), indices + cmd.IdxOffset,
                static_cast<int>(cmd.ElemCount), sizeof(ImDrawIdx));
        }
    }
    // Lifts the clip, or later drawing would be cut to the last command's rectangle.
    SDL_RenderSetClipRect(&renderer, nullptr);
}

}  // namespace engine
