// Touches and keys as the frame sees them: phases across frames, Back taken once, SDL events mapped.

#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/Input.hpp"

namespace engine::test {
namespace {

/// A touch as a test expects it: finger, phase, position and movement this frame.
struct Seen {
    int id;
    TouchPhase phase;
    Vec2 position;
    Vec2 delta;
    // Compares floats exactly, so the tests use positions that a float holds without rounding.
    bool operator==(const Seen&) const = default;
};

std::string Show(const std::vector<Seen>& touches) {
    // Indexed by the number of the phase, so the names must stand in the order of TouchPhase's
    // values. They are used in failure messages only.
    static const char* const kPhases[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
    std::string s;
    for (const Seen& t : touches) {
        s += "[" + std::to_string(t.id) + " " + kPhases[static_cast<int>(t.phase)] + " " +
             std::to_string(t.position.x) + "," + std::to_string(t.position.y) + " d" +
             std::to_string(t.delta.x) + "," + std::to_string(t.delta.y) + "] ";
    }
    return s;
}

// Keeps the order in which Input lists the touches, so comparing the result checks that order too.
std::vector<Seen> Current() {
    std::vector<Seen> out;
    for (const Touch& t : Input::Touches()) out.push_back({t.fingerId, t.phase, t.position, t.deltaPosition});
    return out;
}

// Input's state is shared by the whole process. It is reset on both sides of a test so that no
// held key or finger leaks into the next one.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
};

using P = TouchPhase;

TEST_F(InputTest, PhasesAcrossFrames) {
    // `feed` queues the events that arrive before a frame begins; `expect` is the complete list of
    // touches in that frame, so an extra touch fails as well.
    struct Frame {
        std::function<void()> feed;
        std::vector<Seen> expect;
    };
    struct Case {
        const char* name;
        std::vector<Frame> frames;
    };
    const auto none = [] {};
    const std::vector<Case> cases = {
        {"press, hold, move, hold, release",
         {{[] {
               Input::FingerDown(0, {10, 10});
           },
           {{0, P::Began, {10, 10}, {}}}},
          {none, {{0, P::Stationary, {10, 10}, {}}}},
          {[] {
               Input::FingerMove(0, {12, 11});
               // Two moves in one frame merge into one: the last position counts, and the delta
               // runs from the previous frame, (15, 12) - (10, 10) = (5, 2).
               Input::FingerMove(0, {15, 12});
           },
           {{0, P::Moved, {15, 12}, {5, 2}}}},
          {[] {
               // A move to the place where the finger already is leaves it Stationary.
               Input::FingerMove(0, {15, 12});
           },
           {{0, P::Stationary, {15, 12}, {}}}},
          {[] {
               // The release brings its own movement, 20 - 15 = 5 across, and the touch is gone
               // one frame later.
               Input::FingerUp(0, {20, 12});
           },
           {{0, P::Ended, {20, 12}, {5, 0}}}},
          {none, {}}}},
        {"press and release in one frame show in two",
         {{[] {
               Input::FingerDown(0, {1, 2});
               // A touch has one phase per frame, so the release waits for the next frame;
               // otherwise a quick tap would never show as Began.
               Input::FingerUp(0, {1, 2});
           },
           {{0, P::Began, {1, 2}, {}}}},
          {none, {{0, P::Ended, {1, 2}, {}}}},
          {none, {}}}},
        {"release and press again in one frame",
         {{[] {
               Input::FingerDown(0, {1, 1});
           },
           {{0, P::Began, {1, 1}, {}}}},
          {[] {
               Input::FingerUp(0, {1, 1});
               // The other way round, the end of the old touch is shown first and the new press of
               // the same finger waits a frame.
               Input::FingerDown(0, {9, 9});
           },
           {{0, P::Ended, {1, 1}, {}}}},
          {none, {{0, P::Began, {9, 9}, {}}}}}},
        {"fingers come in finger order",
         {{[] {
               // Pressed as 3 and then 1, but listed as 1 and then 3.
               Input::FingerDown(3, {30, 0});
               Input::FingerDown(1, {10, 0});
           },
           {{1, P::Began, {10, 0}, {}}, {3, P::Began, {30, 0}, {}}}},
          {[] {
               Input::FingerDown(2, {20, 0});
               Input::FingerUp(3, {30, 0});
           },
           {{1, P::Stationary, {10, 0}, {}}, {2, P::Began, {20, 0}, {}}, {3, P::Ended, {30, 0}, {}}}},
          {none, {{1, P::Stationary, {10, 0}, {}}, {2, P::Stationary, {20, 0}, {}}}}}},
        {"cancel ends every finger, a fresh one a frame later",
         {{[] {
               Input::FingerDown(0, {5, 5});
           },
           {{0, P::Began, {5, 5}, {}}}},
          {[] {
               Input::FingerDown(1, {6, 6});
               // Finger 0 was already shown, so it is canceled at once. Finger 1 was pressed in
               // this same frame, so it shows Began first and Canceled a frame later.
               Input::CancelAllFingers();
           },
           {{0, P::Canceled, {5, 5}, {}}, {1, P::Began, {6, 6}, {}}}},
          {none, {{1, P::Canceled, {6, 6}, {}}}},
          {none, {}}}},
        {"moves and releases of unknown fingers are ignored",
         {{[] {
               Input::FingerMove(4, {1, 1});
               Input::FingerUp(5, {1, 1});
           },
           {}}}},
    };
    for (const Case& c : cases) {
        // Some cases end with fingers still down, such as the one for finger order, and these
        // would show up in the next case.
        Input::Reset();
        for (std::size_t f = 0; f < c.frames.size(); ++f) {
            c.frames[f].feed();
            // Events take effect here, so the feed must come before this call and the checks after
            // it.
            Input::BeginFrame();
            EXPECT_EQ(Current(), c.frames[f].expect)
                << c.name << ", frame " << f + 1 << ": got " << Show(Current()) << "want "
                << Show(c.frames[f].expect);
        }
    }
}

TEST_F(InputTest, KeysGoDownAndUpOncePerFrame) {
    struct Frame {
        std::function<void()> feed;
        bool down, held, up;
    };
    // One running sequence: each row starts from the key state that the row before left.
    const std::vector<Frame> frames = {
        {[] { Input::KeyDown(Key::Space); }, true, true, false},
        {[] { Input::KeyDown(Key::Space); }, false, true, false},  // a repeat while held is no press
        {[] { Input::KeyUp(Key::Space); }, false, false, true},
        {[] {
             // As with a tap, a press and release within one frame are spread over two: down and
             // held now, up in the next.
             Input::KeyDown(Key::Space);
             Input::KeyUp(Key::Space);
         },
         true, true, false},
        {[] {}, false, false, true},
        {[] {}, false, false, false},
    };
    for (std::size_t f = 0; f < frames.size(); ++f) {
        frames[f].feed();
        Input::BeginFrame();
        EXPECT_EQ(Input::GetKeyDown(Key::Space), frames[f].down) << "frame " << f + 1;
        EXPECT_EQ(Input::GetKey(Key::Space), frames[f].held) << "frame " << f + 1;
        EXPECT_EQ(Input::GetKeyUp(Key::Space), frames[f].up) << "frame " << f + 1;
        EXPECT_FALSE(Input::GetKey(Key::Return));
    }
}

// Taking Back hides the press from later takers only; the key state stays as it was. Holding the
// key gives nothing more to take, and neither does letting it go. Only a new press does.
TEST_F(InputTest, BackIsTakenOncePerPress) {
    Input::KeyDown(Key::Back);
    Input::BeginFrame();
    EXPECT_TRUE(Input::ConsumeBack());
    EXPECT_FALSE(Input::ConsumeBack());
    EXPECT_TRUE(Input::GetKeyDown(Key::Back));  // others still see the key itself
    Input::BeginFrame();
    EXPECT_FALSE(Input::ConsumeBack());  // still held, but no new press
    Input::KeyUp(Key::Back);
    Input::BeginFrame();
    EXPECT_FALSE(Input::ConsumeBack());
    Input::KeyDown(Key::Back);
    Input::BeginFrame();
    EXPECT_TRUE(Input::ConsumeBack());
}

// The taken mark belongs to one press and not to one frame: it lasts while the key is held and is
// cleared by the release, so the next press starts untaken.
TEST_F(InputTest, ATakenPressStaysTakenUntilTheKeyGoesUp) {
    Input::KeyDown(Key::Return);
    Input::BeginFrame();
    EXPECT_FALSE(Input::KeyTaken(Key::Return));
    EXPECT_TRUE(Input::TakeKeyDown(Key::Return));
    EXPECT_FALSE(Input::TakeKeyDown(Key::Return));  // the first caller has it
    EXPECT_TRUE(Input::KeyTaken(Key::Return));
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKey(Key::Return));
    EXPECT_TRUE(Input::KeyTaken(Key::Return));  // held on: still the taken press
    EXPECT_FALSE(Input::TakeKeyDown(Key::Return));
    Input::KeyUp(Key::Return);
    Input::BeginFrame();
    EXPECT_FALSE(Input::KeyTaken(Key::Return));
    Input::KeyDown(Key::Return);
    Input::BeginFrame();
    EXPECT_FALSE(Input::KeyTaken(Key::Return));  // a new press nobody took yet
    EXPECT_FALSE(Input::KeyTaken(Key::Space));
}

// SDL_Event is a union that starts with the type, so both assignments write the same field. A
// `repeat` other than 0 marks the system's auto-repeat of a held key.
SDL_Event KeyEvent(Uint32 type, SDL_Keycode code, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.type = type;
    e.key.keysym.sym = code;
    e.key.repeat = repeat;
    return e;
}

// `which` tells the mouse that sent the event; SDL_TOUCH_MOUSEID there marks an event that SDL
// made from a touch.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// `x` and `y` are fractions of the window from 0 to 1, unlike the pixels of a mouse event. All
// fingers share one touch device.
SDL_Event TouchEvent(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.type = type;
    e.tfinger.touchId = 7;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

TEST_F(InputTest, EscapeAndSystemBackAreBack) {
    for (const SDL_Keycode code : {SDLK_ESCAPE, SDLK_AC_BACK}) {
        Input::Reset();
        Input::HandleEvent(KeyEvent(SDL_KEYDOWN, code), 100, 100);
        Input::HandleEvent(KeyEvent(SDL_KEYDOWN, code, 1), 100, 100);
        Input::BeginFrame();
        EXPECT_TRUE(Input::ConsumeBack()) << code;
        // Escape counts as two keys, itself and Back, while the system's back key must not press
        // Escape.
        EXPECT_EQ(Input::GetKeyDown(Key::Escape), code == SDLK_ESCAPE);
        Input::HandleEvent(KeyEvent(SDL_KEYUP, code), 100, 100);
        Input::BeginFrame();
        EXPECT_TRUE(Input::GetKeyUp(Key::Back));
    }
}

TEST_F(InputTest, MouseIsFingerZeroAndTouchScreenFingersFollow) {
    Input::HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 40, 30), 200, 100);
    // SDL's copies of touches as mouse events must not make a second finger.
    Input::HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_TOUCH_MOUSEID), 200, 100);
    // The window size passed along turns fractions into pixels: (0.5 * 200, 0.5 * 100) = (100,
    // 50), and the next finger lands on (0.25 * 200, 1.0 * 100) = (50, 100). SDL's ids 900 and 901
    // become fingers 1 and 2.
    Input::HandleEvent(TouchEvent(SDL_FINGERDOWN, 900, 0.5f, 0.5f), 200, 100);
    Input::HandleEvent(TouchEvent(SDL_FINGERDOWN, 901, 0.25f, 1.0f), 200, 100);
    Input::BeginFrame();
    EXPECT_EQ(Current(),
              (std::vector<Seen>{
                  {0, P::Began, {40, 30}, {}}, {1, P::Began, {100, 50}, {}}, {2, P::Began, {50, 100}, {}}}));
    // A lifted touch-screen finger frees its id for the next one.
    Input::HandleEvent(TouchEvent(SDL_FINGERUP, 900, 0.5f, 0.5f), 200, 100);
    Input::HandleEvent(MouseButton(SDL_MOUSEBUTTONUP, 41, 30), 200, 100);
    // This frame shows fingers 0 and 1 as ended, which leaves only finger 2 when the next press
    // comes.
    Input::BeginFrame();
    // Gets id 1, the lowest one free for the touch screen. Id 0 is free as well by now but stays
    // with the mouse.
    Input::HandleEvent(TouchEvent(SDL_FINGERDOWN, 902, 0.0f, 0.0f), 200, 100);
    Input::BeginFrame();
    EXPECT_EQ(Current(), (std::vector<Seen>{{1, P::Began, {0, 0}, {}}, {2, P::Stationary, {50, 100}, {}}}));
}

}  // namespace
}  // namespace engine::test
