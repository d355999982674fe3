#pragma once
// What a drawn frame asked of the renderer: the calls made and the screen pixels they cover. The
// drawing code reports every fill, copy and triangle batch of the cameras and canvases here (the
// developer overlays, physics lines and the immediate-mode GUI, are not counted); counting is off,
// and costs one test per call, unless a benchmark or test turns it on.

#include <cstdint>

struct SDL_FRect;
struct SDL_Vertex;

namespace engine {

struct DrawStats {
    /// Draw calls made to the renderer (fills, copies, triangle batches), clears not included.
    std::int64_t draws = 0;
    /// Screen pixels covered by those calls, clipped to the screen; a pixel drawn twice counts twice.
    double pixels = 0.0;
    /// The part of `pixels` drawn with blending.
    double blendedPixels = 0.0;
    /// Whole-screen clears.
    std::int64_t clears = 0;

    /// The counts of the current engine's frames (one set per process).
    static DrawStats& Get();
    /// Turns counting on or off; the counts keep what was counted.
    static void SetCounting(bool on);
    static bool Counting() { return counting_; }
    /// The size of the screen calls are clipped to; the pipeline sets it before each drawn frame.
    static void SetScreen(int width, int height);

    void Reset() { *this = DrawStats{}; }
    /// A fill or copy over `dst` (screen pixels), turned by `degrees` (taken as about its middle,
    /// which only moves what is clipped).
    static void Rect(const SDL_FRect& dst, bool blended, double degrees = 0.0);
    /// A batch of indexed triangles (`indices` may be null: then every three vertices make one).
    static void Triangles(const SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                          bool blended);
    static void Clear();

private:
    static inline bool counting_ = false;
};

}  // namespace engine
