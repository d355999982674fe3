#pragma once
// Touches, keys and the Back key, as the frame sees them. The platform layer (SDL events) and the
// input-script driver feed it; game code only reads.

#include <cstdint>
#include <vector>

#include "engine/Event.hpp"
#include "engine/Math.hpp"

union SDL_Event;

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger this frame, in pixel coordinates (origin top left).
struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

/// Keys the game reads. Back is Escape on desktop and the system back key on a phone.
enum class Key : std::uint8_t {
    Back,
    Escape,
    Return,
    Space,
    Left,
    Right,
    Up,
    Down,
    Tab,
    Backquote,
    F1,
    // Letter keys the race's controls take beside the arrows.
    A,
    D,
    S,
    W,
    // The digit keys above the letters (developer tools).
    Num1,
    Num2,
    Num3,
    Num4,
    Count
};

class Input {
public:
    static int TouchCount();
    static const Touch& GetTouch(int index);
    /// The touches of this frame in finger order.
    static const std::vector<Touch>& Touches();

    static bool GetKey(Key k);      // held
    static bool GetKeyDown(Key k);  // went down this frame
    static bool GetKeyUp(Key k);    // went up this frame
    /// True in the frame Back went down, and only for the first caller that takes it: a press is
    /// acted on once even when several listeners look.
    static bool ConsumeBack();
    /// True in the frame `k` went down, and only for the first caller that takes it; the press stays
    /// taken until the key goes up, so a listener that acts while the key is held can leave it be.
    static bool TakeKeyDown(Key k);
    /// True while a press of `k` that someone took is held.
    static bool KeyTaken(Key k);

    // Feeding, for the platform layer and the script driver. Changes take effect at the next
    // BeginFrame, which the frame loop calls before any hook.
    static void FingerDown(int fingerId, Vec2 position);
    static void FingerMove(int fingerId, Vec2 position);
    static void FingerUp(int fingerId, Vec2 position);
    static void CancelAllFingers();
    static void KeyDown(Key k);
    static void KeyUp(Key k);
    /// A key of the window's keyboard: Escape also stands for Back, as the window reads it (the
    /// script driver presses keys this way, so a script does what a player does).
    static void WindowKeyDown(Key k);
    static void WindowKeyUp(Key k);
    /// Applies what was fed since the last frame: touches that ended last frame are gone, the others
    /// turn stationary unless moved. A finger changes phase at most once a frame (a press and a
    /// release fed in one frame show as Began, then Ended in the next); the same holds for keys.
    static void BeginFrame();
    /// Forgets every touch, key and pending change (tests; the raw event listeners stay).
    static void Reset();
    /// Turns a pumped SDL event into touches and keys: the left mouse button is finger 0, touch-screen
    /// fingers take the ids from 1 up; Escape and the system back key are Back. `width` and `height`
    /// scale touch-screen positions (SDL gives them as 0..1) to pixels.
    static void HandleEvent(const SDL_Event& e, int width, int height);

    /// Every raw SDL event the platform layer pumps (the immediate-mode GUI listens).
    static Event<const SDL_Event&>& RawEvents();
};

}  // namespace engine
