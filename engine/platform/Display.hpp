#pragma once
// The screen the game draws to: a real window, or an off-screen software surface when headless.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.hpp"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

/// Owns the SDL window (or headless surface) and its renderer. Pixel coordinates have their origin
/// at the top left, y down, in window pixels; touches use the same space.
class Display {
public:
    /// The colour the screen is cleared to before each frame: a light sky blue.
    static constexpr Color kClearColor{0.53f, 0.81f, 0.92f, 1.0f};

    /// A resizable window; null (and logged) when no video device can open.
    static std::unique_ptr<Display> CreateWindowed(int width, int height, const std::string& title);
    /// An off-screen RGBA surface drawn by SDL's software renderer, so pixels are exact.
    static std::unique_ptr<Display> CreateHeadless(int width, int height);
    /// The display the app made current, or null (tests that draw nothing).
    static Display* Current();
    static void SetCurrent(Display* display);

    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    SDL_Renderer* Renderer() const { return renderer_; }
    /// A number no other renderer made in this process has: a texture made on a renderer since
    /// replaced (which freed it) is told apart even when the new one has the old one's address.
    std::uint64_t RendererId() const { return rendererId_; }
    SDL_Window* Window() const { return window_; }
    bool Headless() const { return window_ == nullptr; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    /// Follows a window resize; a headless surface is made anew at the new size (with a new
    /// renderer, so textures made on the old one must be made again).
    void Resize(int width, int height);
    /// Draws only the frames a picture is wanted of (a headless run without --draw): the others
    /// compute visibility but draw nothing, so a scripted run goes at simulation speed.
    void SetDrawOnDemand(bool onDemand) { drawOnDemand_ = onDemand; }
    /// Starts the app's frame: decides whether it is drawn (always, unless drawing on demand with
    /// no screenshot waiting) and clears the screen when it is. True when the frame is drawn.
    bool BeginFrame();
    /// True when the frame under way is drawn; the draw pass draws nothing otherwise.
    bool Drawing() const { return !drawOnDemand_ || drawingFrame_; }
    /// Clears to the background colour at the start of drawing. The screenshots asked for before
    /// it are of this frame.
    void Clear();
    /// Writes this frame's screenshots and shows what was drawn (a window) or keeps it (headless).
    /// A frame that was not drawn shows nothing and keeps its screenshots waiting.
    void Present();
    /// Asks for a PNG file of the next frame to start, which is then drawn even on a display drawing
    /// on demand. The file is written just before that frame is presented (a window's back buffer is
    /// gone once shown), so every display gives the same picture for the same request. Failures
    /// are logged, as is a request no frame came after.
    void SaveScreenshot(const std::filesystem::path& file);

private:
    struct Token {};

public:
    /// Made only by the Create functions (the token is private).
    explicit Display(Token) {}

private:
    bool WriteSurface(SDL_Surface* surface, const std::filesystem::path& file) const;
    void WriteShots();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::uint64_t rendererId_ = 0;
    SDL_Surface* surface_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    bool drawOnDemand_ = false;
    bool drawingFrame_ = false;
    std::vector<std::filesystem::path> waitingShots_;  // asked for, no frame started since
    std::vector<std::filesystem::path> frameShots_;    // of the frame under way
};

}  // namespace engine
