/*
 * Turns window events and direct calls into touches and key states that are updated once per
 * frame. HandleEvent translates SDL events into finger and key calls, and each of those only
 * queues a Change. BeginFrame clears the previous frame's edges and applies the queue in order,
 * letting a finger begin or end, and a key go down or up, at most once per frame; what comes too
 * soon returns to the queue for the next one. A tap shorter than a frame is therefore still seen
 * as a press and then a release. Everything shares one State without a lock, so calls belong on
 * one thread.
 */
#include "engine/platform/Input.hpp"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "engine/Log.hpp"

namespace engine {
namespace {

// Sizes the key array; the tests against Key::Count elsewhere keep an index inside it.
constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::Count);

/// A change fed between frames, applied in order at the next BeginFrame.
struct Change {
    enum class Kind : std::uint8_t {
        FingerDown,
        FingerMove,
        FingerUp,
        FingerCancel,
        CancelAll,
        KeyDown,
        KeyUp
    };
    // Changes are built with braces in this member order. Finger kinds use the id and position,
    // key kinds only the key, and CancelAll none of them.
    Kind kind;
    int fingerId = 0;
    Vec2 position;
    Key key = Key::Back;
};

// held lasts from press to release, while down and up are true only in the frame that applied the
// change. BeginFrame clears all but held and taken.
struct KeyState {
    bool held = false;
    bool down = false;
    bool up = false;
    bool changed = false;   // went down or up in this frame already
    bool deferred = false;  // a later change waits for the next frame
    bool taken = false;     // a listener took this press (until the key goes up)
};

struct State {
    std::vector<Change> queue;
    // The batch BeginFrame is applying, kept apart from the queue so that a change can be put off
    // while the batch is being walked.
    std::vector<Change> work;
    std::vector<Touch> touches;
    std::vector<int> blockedFingers;  // changed phase, or have a change waiting, this frame
    std::array<KeyState, kKeyCount> keys{};
    bool backTaken = false;
    std::vector<std::pair<SDL_FingerID, int>> sdlFingers;  // touch-screen finger -> our id
};

State& S() {
    static State s;
    return s;
}

std::vector<Touch>::iterator FindTouch(int fingerId) {
    auto& t = S().touches;
    return std::find_if(t.begin(), t.end(), [&](const Touch& x) { return x.fingerId == fingerId; });
}

// Ended and cancelled touches stay listed for the rest of their frame so readers can see them; the
// next BeginFrame removes them.
bool Live(const Touch& t) {
    return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
}

bool Blocked(int fingerId) {
    const auto& b = S().blockedFingers;
    return std::find(b.begin(), b.end(), fingerId) != b.end();
}

void Block(int fingerId) {
    if (!Blocked(fingerId)) S().blockedFingers.push_back(fingerId);
}

// The delta adds up over a frame: moves from x 10 to 14 and then to 20 leave a delta of 10.
void MoveTouch(Touch& t, Vec2 position) {
    t.deltaPosition += position - t.position;
    t.position = position;
}

void ApplyFinger(const Change& c) {
    auto it = FindTouch(c.fingerId);
    const bool exists = it != S().touches.end() && Live(*it);
    switch (c.kind) {
        case Change::Kind::FingerDown:
            // A second press of a finger that is already down counts as a move, so no id is listed
            // twice.
            if (exists) {
                MoveTouch(*it, c.position);
                if (it->phase == TouchPhase::Stationary) it->phase = TouchPhase::Moved;
                return;
            }
            if (it != S().touches.end()) S().touches.erase(it);
            {
                auto& t = S().touches;
                // Keeps the list in rising order of id: with 1 and 3 down, 2 goes in before 3, and
                // the mouse, id 0, comes first.
                const auto at =
                    std::find_if(t.begin(), t.end(), [&](const Touch& x) { return x.fingerId > c.fingerId; });
                t.insert(at, Touch{c.fingerId, c.position, {}, TouchPhase::Began});
            }
            // Began must last a whole frame, so later changes to this finger wait for the next
            // one.
            Block(c.fingerId);
            return;
        case Change::Kind::FingerMove:
            // A move to the same spot is ignored, which leaves a resting finger Stationary.
            if (!exists || it->position == c.position) return;
            MoveTouch(*it, c.position);
            if (it->phase == TouchPhase::Stationary) it->phase = TouchPhase::Moved;
            return;
        case Change::Kind::FingerUp:
            if (!exists) return;
            MoveTouch(*it, c.position);
            it->phase = TouchPhase::Ended;
            Block(c.fingerId);
            return;
        case Change::Kind::FingerCancel:
            if (!exists) return;
            // Unlike a lift, a cancel carries no position, so the touch stays where it was.
            it->phase = TouchPhase::Canceled;
            Block(c.fingerId);
            return;
        default:
            return;
    }
}

void ApplyKey(const Change& c) {
    KeyState& k = S().keys[static_cast<std::size_t>(c.key)];
    // Down, up and down fed within one frame take three frames: the first applies the press and
    // requeues the other two, the second applies the release and requeues the last, the third
    // applies the second press. Requeueing in order keeps that sequence.
    if (k.changed || k.deferred) {
        k.deferred = true;
        S().queue.push_back(c);
        return;
    }
    if (c.kind == Change::Kind::KeyDown && !k.held) {
        k.held = true;
        k.down = true;
        k.changed = true;
    } else if (c.kind == Change::Kind::KeyUp && k.held) {
        k.held = false;
        k.up = true;
        k.changed = true;
        k.taken = false;
    }
}

void Apply(const Change& c) {
    switch (c.kind) {
        case Change::Kind::KeyDown:
        case Change::Kind::KeyUp:
            ApplyKey(c);
            return;
        case Change::Kind::CancelAll:
            // Each live finger is cancelled on its own, so one that already changed this frame is
            // cancelled in the next.
            for (std::size_t i = 0; i < S().touches.size(); ++i) {
                // A cancel changes the phase or is queued, but never adds or removes a touch, so
                // the index and this reference stay valid.
                const Touch& t = S().touches[i];
                if (Live(t)) Apply(Change{Change::Kind::FingerCancel, t.fingerId, {}, Key::Back});
            }
            return;
        default:
            // The finger stays blocked until the next BeginFrame, so once one change waits, those
            // after it wait too and keep their order.
            if (Blocked(c.fingerId)) {
                S().queue.push_back(c);
                return;
            }
            ApplyFinger(c);
            return;
    }
}

void Feed(Change c) {
    S().queue.push_back(c);
}

/// The key an SDL key code is, if the game reads it.
std::optional<Key> KeyOf(SDL_Keycode code) {
    // Key codes follow the keyboard layout, not the position of the key. Both Enter keys share
    // Key::Return: with both held, the first release already ends it.
    switch (code) {
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_AC_BACK:
            return Key::Back;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Return;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_BACKQUOTE:
            return Key::Backquote;
        case SDLK_F1:
            return Key::F1;
        case SDLK_a:
            return Key::A;
        case SDLK_d:
            return Key::D;
        case SDLK_s:
            return Key::S;
        case SDLK_w:
            return Key::W;
        case SDLK_1:
            return Key::Num1;
        case SDLK_2:
            return Key::Num2;
        case SDLK_3:
            return Key::Num3;
        case SDLK_4:
            return Key::Num4;
        default:
            return std::nullopt;
    }
}

/// Our id for a touch-screen finger: the smallest free id from 1 (0 is the mouse).
int FingerIdOf(SDL_FingerID sdlId, bool create) {
    auto& map = S().sdlFingers;
    for (const auto& [sdl, ours] : map) {
        if (sdl == sdlId) return ours;
    }
    // Only a press may hand out an id; for other events -1 marks an unknown finger.
    if (!create) return -1;
    int id = 1;
    while (std::any_of(map.begin(), map.end(), [&](const auto& p) { return p.second == id; })) ++id;
    map.emplace_back(sdlId, id);
    return id;
}

void ForgetFinger(SDL_FingerID sdlId) {
    std::erase_if(S().sdlFingers, [&](const auto& p) { return p.first == sdlId; });
}

void HandleTouch(const SDL_TouchFingerEvent& f, int width, int height) {
    if (f.touchId == SDL_MOUSE_TOUCHID) return;  // made up by SDL from the mouse, which we read directly
    // SDL gives finger positions as fractions of the window: 0.5 across a width of 800 becomes
    // 400, the same units as the mouse.
    const Vec2 p{f.x * static_cast<float>(width), f.y * static_cast<float>(height)};
    const int id = FingerIdOf(f.fingerId, f.type == SDL_FINGERDOWN);
    if (id < 0) return;
    if (f.type == SDL_FINGERDOWN) {
        Input::FingerDown(id, p);
    } else if (f.type == SDL_FINGERMOTION) {
        Input::FingerMove(id, p);
    } else {
        Input::FingerUp(id, p);
        // The id is free again while its release is still queued. A new finger may get it at once:
        // its press then waits behind the release, because Ended blocks the id for that frame.
        ForgetFinger(f.fingerId);
    }
}

void HandleKey(const SDL_KeyboardEvent& k) {
    // Auto-repeat of a held key is not a new press.
    if (k.repeat) return;
    const std::optional<Key> key = KeyOf(k.keysym.sym);
    if (!key) return;
    if (k.type == SDL_KEYDOWN) {
        Input::WindowKeyDown(*key);
    } else {
        Input::WindowKeyUp(*key);
    }
}

Vec2 MousePoint(int x, int y) {
    return {static_cast<float>(x), static_cast<float>(y)};
}

}  // namespace

int Input::TouchCount() {
    return static_cast<int>(S().touches.size());
}

// The reference is good until the next BeginFrame or Reset. An index out of range logs an error
// and gives a cancelled touch with id -1, so callers always get something to read.
const Touch& Input::GetTouch(int index) {
    static const Touch none{-1, {}, {}, TouchPhase::Canceled};
    if (index < 0 || index >= TouchCount()) {
        Debug::LogError("Input::GetTouch(" + std::to_string(index) + "): only " +
                        std::to_string(TouchCount()) + " touches this frame");
        return none;
    }
    return S().touches[static_cast<std::size_t>(index)];
}

const std::vector<Touch>& Input::Touches() {
    return S().touches;
}

bool Input::GetKey(Key k) {
    return k < Key::Count && S().keys[static_cast<std::size_t>(k)].held;
}
bool Input::GetKeyDown(Key k) {
    return k < Key::Count && S().keys[static_cast<std::size_t>(k)].down;
}
bool Input::GetKeyUp(Key k) {
    return k < Key::Count && S().keys[static_cast<std::size_t>(k)].up;
}

// Lets one caller per frame act on a Back press. GetKeyDown still reports the press to everyone
// else.
bool Input::ConsumeBack() {
    if (!GetKeyDown(Key::Back) || S().backTaken) return false;
    S().backTaken = true;
    return true;
}

void Input::FingerDown(int fingerId, Vec2 position) {
    Feed({Change::Kind::FingerDown, fingerId, position});
}
void Input::FingerMove(int fingerId, Vec2 position) {
    Feed({Change::Kind::FingerMove, fingerId, position});
}
void Input::FingerUp(int fingerId, Vec2 position) {
    Feed({Change::Kind::FingerUp, fingerId, position});
}
void Input::CancelAllFingers() {
    Feed({Change::Kind::CancelAll, 0, {}, Key::Back});
}

void Input::KeyDown(Key k) {
    if (k < Key::Count) Feed({Change::Kind::KeyDown, 0, {}, k});
}

void Input::KeyUp(Key k) {
    if (k < Key::Count) Feed({Change::Kind::KeyUp, 0, {}, k});
}

// Escape doubles as Back on this window path only; KeyDown with Key::Escape leaves Back alone.
void Input::WindowKeyDown(Key k) {
    KeyDown(k);
    if (k == Key::Escape) KeyDown(Key::Back);
}

void Input::WindowKeyUp(Key k) {
    KeyUp(k);
    if (k == Key::Escape) KeyUp(Key::Back);
}

// Only the first caller gets true for a press. The claim outlives the frame and is dropped when
// the release is applied, so KeyTaken stays true while the key is held.
bool Input::TakeKeyDown(Key k) {
    if (!GetKeyDown(k)) return false;
    KeyState& state = S().keys[static_cast<std::size_t>(k)];
    if (state.taken) return false;
    state.taken = true;
    return true;
}

bool Input::KeyTaken(Key k) {
    return k < Key::Count && S().keys[static_cast<std::size_t>(k)].taken;
}

// Call once per frame, before anything reads input. Old touches and edges must be cleared first,
// because applying the queue sets the new ones.
void Input::BeginFrame() {
    State& s = S();
    std::erase_if(s.touches, [](const Touch& t) { return !Live(t); });
    for (Touch& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    for (KeyState& k : s.keys) {
        k.down = k.up = k.changed = k.deferred = false;
    }
    s.backTaken = false;
    s.blockedFingers.clear();
    // Changes that must wait go back into the queue, ahead of anything fed after this frame began.
    s.work.swap(s.queue);
    s.queue.clear();
    for (const Change& c : s.work) Apply(c);
    s.work.clear();
}

// Drops everything without reporting releases. A key or finger still physically down is ignored
// until it is pressed again, since its release finds nothing held.
void Input::Reset() {
    State& s = S();
    s.queue.clear();
    s.work.clear();
    s.touches.clear();
    s.blockedFingers.clear();
    s.keys = {};
    s.backTaken = false;
    s.sdlFingers.clear();
}

void Input::HandleEvent(const SDL_Event& e, int width, int height) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Mouse events that SDL makes from touches are dropped; otherwise one touch would
            // count twice, once as finger 0.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            if (e.type == SDL_MOUSEBUTTONDOWN) {
                FingerDown(0, MousePoint(e.button.x, e.button.y));
            } else {
                FingerUp(0, MousePoint(e.button.x, e.button.y));
            }
            return;
        case SDL_MOUSEMOTION:
            // Motion matters only while the left button is down, as a finger has no hover.
            if (e.motion.which == SDL_TOUCH_MOUSEID || !(e.motion.state & SDL_BUTTON_LMASK)) return;
            FingerMove(0, MousePoint(e.motion.x, e.motion.y));
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            HandleTouch(e.tfinger, width, height);
            return;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            HandleKey(e.key);
            return;
        default:
            return;
    }
}

// Lives outside State, so Reset keeps its listeners.
Event<const SDL_Event&>& Input::RawEvents() {
    static Event<const SDL_Event&> raw;
    return raw;
}

}  // namespace engine
