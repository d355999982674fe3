#pragma once
// The immediate-mode GUI (Dear ImGui): one context per engine, fed by SDL's events when there is a
// window and by engine::Input otherwise, drawn last each frame by our own SDL_RenderGeometry
// renderer. Components that draw with it derive from GuiBehaviour.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Component.hpp"
#include "engine/ui/Listeners.hpp"

struct ImFont;
struct ImDrawData;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace engine {

class GuiBehaviour;

class ImGuiLayer {
public:
    /// Font sizes loaded into the atlas, in pixels.
    static constexpr float kFontSizes[] = {16.0f, 20.0f, 28.0f, 40.0f};

    /// The layer of the current engine, made at first use; it is torn down with that engine.
    static ImGuiLayer& Get();

    ImGuiLayer();
    ~ImGuiLayer();
    ImGuiLayer(const ImGuiLayer&) = delete;
    ImGuiLayer& operator=(const ImGuiLayer&) = delete;

    /// Code that draws immediate-mode widgets every frame, after the GuiBehaviours.
    Listeners<> onGui;
    /// The loaded font nearest to `pixels` (DejaVu Sans; ImGui's own when that is missing).
    ImFont* FontNear(float pixels) const;
    /// True when the GUI wants the pointer (a window or widget under it).
    bool WantsPointer() const { return wantsPointer_; }
    /// Frames the GUI has run.
    std::int64_t Frames() const { return frames_; }

    // Registration, called by GuiBehaviour when it is enabled and disabled.
    void Add(GuiBehaviour& b);
    void Remove(GuiBehaviour& b);

private:
    void RunFrame(SDL_Renderer* renderer);
    void FeedHeadless();
    void FeedTouches();
    void Render(SDL_Renderer& renderer, ImDrawData& data);
    SDL_Texture* FontTexture(SDL_Renderer& renderer);
    void OnEvent(const SDL_Event& e);

    struct Context;
    std::unique_ptr<Context> ctx_;
    std::vector<Ref<GuiBehaviour>> behaviours_;
    /// The frame's copy of behaviours_, kept so a frame of the GUI allocates nothing once warm.
    std::vector<Ref<GuiBehaviour>> frameBehaviours_;
    std::vector<ImFont*> fonts_;
    SDL_Renderer* fontRenderer_ = nullptr;
    SDL_Texture* fontTexture_ = nullptr;
    bool sdlBackend_ = false;
    bool wantsPointer_ = false;
    std::int64_t frames_ = 0;
    std::int64_t lastFrame_ = -1;
};

/// A component that draws immediate-mode widgets: OnGUI runs once a frame while it is enabled,
/// in the order the components were enabled. A type that overrides OnEnable or OnDisable calls
/// these too.
class GuiBehaviour : public Component {
public:
    virtual void OnGUI() = 0;
    void OnEnable() override { ImGuiLayer::Get().Add(*this); }
    void OnDisable() override { ImGuiLayer::Get().Remove(*this); }
};

}  // namespace engine
