#pragma once
// The widget kit's per-engine state: the enabled canvases and their screen passes, the pointer
// routing run at the start of every frame, the fonts, and the script locator for named widgets.

#include <SDL_rect.h>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/Object.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Font.hpp"
#include "engine/ui/Graphic.hpp"

struct SDL_Renderer;

namespace engine {

class Button;
class Canvas;
class UiCollider;

/// One widget to draw or hit, or one tap target to hit, placed for this frame.
struct UiItem {
    /// The widget; null for a tap target's entry, which is never drawn.
    Graphic* graphic = nullptr;
    /// The tap target whose shape decides the hit, or null for a widget hit as itself.
    const UiCollider* collider = nullptr;
    /// Draw and hit order: the widget's depth (a tap target takes its object's widget's depth).
    int depth = 0;
    UiNode node;
    /// Product of the canvas groups' alphas above it.
    float alpha = 1.0f;
    /// It can be hit (its own flag, its groups' and its canvas's).
    bool hittable = true;
    bool clipped = false;
    /// Screen rectangle it is clipped to when `clipped`.
    SDL_Rect clip{};
    /// Its place in the hierarchy walk, which orders widgets of equal depth.
    int order = 0;

    /// The object a hit on it lands on.
    SceneObject& Owner() const;
};

class UiSystem {
public:
    /// The system of the current engine, made at first use (hooked on its frame start).
    static UiSystem& Get();

    UiSystem();
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    /// Registers an enabled canvas and adds its screen pass; returns the pass id.
    std::uint64_t AddCanvas(Canvas& canvas);
    void RemoveCanvas(std::uint64_t pass);

    /// The widgets and tap targets of a canvas in draw order (depth, then hierarchy); nested
    /// canvases that draw on their own are left out.
    void Collect(const Canvas& canvas, std::vector<UiItem>& out) const;
    /// Draws `items` (a canvas's, in draw order) with `draw`; returns the widgets drawn.
    static int DrawItems(UiDraw& draw, std::span<const UiItem> items);
    /// The colour an item is drawn in: its widget's colour, tint and groups' alpha.
    static Color FinalColor(const UiItem& item);

    /// The object of the topmost hit area under a screen point, or null.
    SceneObject* Raycast(Vec2 screen);
    /// Every hit area under a point, topmost first.
    void RaycastAll(Vec2 screen, std::vector<SceneObject*>& out);

    EventSystem& Events() { return events_; }
    FontCache& Fonts() { return *fonts_; }
    /// Widgets drawn by the last frame (the benchmark reads it).
    int WidgetsDrawn() const { return widgetsDrawn_; }

private:
    struct Entry {
        Ref<Canvas> canvas;
        std::uint64_t pass;
        std::uint64_t sequence;
    };
    void Draw(const Ref<Canvas>& canvas, SDL_Renderer& renderer);
    void FrameBegin();
    /// On a new press of Return: clicks the default button nothing covers, and takes the press.
    void PressDefaultButton();
    void Walk(const SceneObject& obj, const UiNode& node, float alpha, bool hittable, int depth,
              const SDL_Rect* clip, std::vector<UiItem>& out, bool root) const;
    /// True when the screen point hits the item.
    static bool Hits(const UiItem& item, Vec2 screen);
    /// Canvases that take hits, topmost first.
    void HitOrder(std::vector<Canvas*>& out) const;

    std::vector<Entry> canvases_;
    std::uint64_t sequence_ = 0;
    EventSystem events_;
    std::unique_ptr<FontCache> fonts_;
    UiDraw draw_;
    std::vector<UiItem> items_;
    std::vector<Canvas*> hitOrder_;
    std::vector<Button*> buttons_;
    int widgetsDrawn_ = 0;
    std::int64_t drawnFrame_ = -1;
};

}  // namespace engine
