#pragma once
// Timed routines: C++20 coroutines owned by a component and resumed by the engine's frame loop.
//
//   engine::Routine Blink() {
//       co_await engine::WaitSeconds(0.5f);
//       co_await engine::NextFrame();
//   }
//   StartCoroutine(Blink());
//
// The first step runs at once inside StartCoroutine; later steps run in the order the routines
// were started, at the point of the frame the awaited wait belongs to. Frames, shared states and
// the scheduler's records are pooled: starting routines allocates nothing once the pools are warm.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/BlockPool.hpp"
#include "engine/Object.hpp"

namespace engine {

namespace detail {
struct RoutineEntry;
struct RoutineList;
}  // namespace detail

/// Something that finishes on a later frame: an asset load, a web request.
class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    bool IsDone() const { return done_; }
    float Progress() const { return done_ ? 1.0f : progress_; }
    void SetProgress(float p) { progress_ = p; }
    void Finish() { done_ = true; }

private:
    bool done_ = false;
    float progress_ = 0.0f;
};

/// Shared between a running routine and the handles to it.
struct RoutineState {
    bool done = false;
    std::uint64_t id = 0;
    /// The scheduler's record of the routine while it runs; null before its start and once it ended.
    detail::RoutineEntry* entry = nullptr;
};

/// A handle to a started routine: ask whether it still runs, stop it, or await it.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool IsRunning() const { return state_ && !state_->done; }
    explicit operator bool() const { return static_cast<bool>(state_); }
    const std::shared_ptr<RoutineState>& State() const { return state_; }
    bool operator==(const RoutineHandle& o) const { return state_ == o.state_; }

private:
    std::shared_ptr<RoutineState> state_;
};

/// What a routine is waiting for.
enum class WaitKind : std::uint8_t {
    None,         // running or not yet started
    Frames,       // a number of frames (next frame is 1)
    EndOfFrame,   // after drawing, this frame
    FixedStep,    // after the next physics step
    Seconds,      // game time (scaled; does not pass at time scale 0)
    RealSeconds,  // real time (passes at time scale 0)
    Until,        // a condition becomes true
    Routine,      // another routine ends
    Async,        // an asynchronous operation completes
};

// Waits a routine can co_await.
struct NextFrame {};
struct WaitFrames {
    int frames;
};
struct WaitEndOfFrame {};
struct WaitFixedStep {};
struct WaitSeconds {
    float seconds;
};
struct WaitRealSeconds {
    float seconds;
};
namespace detail {
/// Keeps a wait's condition until the routine's await takes it, and gives a plain number for it.
/// g++ 12 can destroy the temporaries of a `co_await` expression twice; a wait object that owns
/// nothing survives that, so a condition may capture what it likes.
std::uint32_t StashCondition(std::function<bool()> condition);
/// The stashed condition, removed from the stash; empty when it was taken already.
std::function<bool()> TakeCondition(std::uint32_t id);
}  // namespace detail

/// Resumes once the condition is true (WaitWhile: once it is false), checked every frame. A lambda
/// whose captures own memory (strings, containers, shared pointers) is built into a named wait
/// first (`const WaitUntil w{[name] {...}}; co_await w;`): g++ 12 destroys a lambda temporary of
/// a co_await expression twice.
struct WaitUntil {
    template <class F>
    WaitUntil(F&& condition)  // NOLINT: built in place by `co_await WaitUntil{...}`
        : id(detail::StashCondition(std::function<bool()>(std::forward<F>(condition)))) {}
    std::uint32_t id;
};
struct WaitWhile {
    template <class F>
    WaitWhile(F&& condition)  // NOLINT: built in place by `co_await WaitWhile{...}`
        : id(detail::StashCondition(std::function<bool()>(std::forward<F>(condition)))) {}
    std::uint32_t id;
};

class Routine;

namespace detail {
struct RoutinePromise;
/// Sets the wait of a suspended routine; the awaiter for every wait type funnels into this.
struct WaitAwaiter {
    RoutinePromise* promise;
    bool ready = false;
    bool await_ready() const noexcept { return ready; }
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    void await_resume() const noexcept {}
};
/// Awaiting another routine object starts it as a child and waits for it to end.
struct ChildAwaiter {
    RoutinePromise* promise;
    std::shared_ptr<RoutineState> child;
    bool await_ready() const noexcept { return !child || child->done; }
    void await_suspend(std::coroutine_handle<>) const noexcept;
    void await_resume() const noexcept {}
};

struct RoutinePromise {
    WaitKind kind = WaitKind::None;
    std::int64_t mark = 0;    // frame, end-of-frame pass or step count when the wait was set
    std::int64_t frames = 0;  // frames to wait
    double until = 0.0;       // target time for the second waits
    std::function<bool()> condition;
    bool conditionValue = true;  // resume when condition() equals this
    std::shared_ptr<RoutineState> waitOn;
    std::shared_ptr<AsyncOperation> op;
    ObjectId owner;  // the owning component, if any
    std::shared_ptr<RoutineState> state = std::allocate_shared<RoutineState>(PoolAllocator<RoutineState>{});

    // Coroutine frames come from the block pool.
    static void* operator new(std::size_t size) { return BlockPool::Allocate(size); }
    static void operator delete(void* frame, std::size_t size) noexcept { BlockPool::Free(frame, size); }

    Routine get_return_object();
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;

    WaitAwaiter await_transform(NextFrame);
    WaitAwaiter await_transform(WaitFrames w);
    WaitAwaiter await_transform(WaitEndOfFrame);
    WaitAwaiter await_transform(WaitFixedStep);
    WaitAwaiter await_transform(WaitSeconds w);
    WaitAwaiter await_transform(WaitRealSeconds w);
    WaitAwaiter await_transform(WaitUntil w);
    WaitAwaiter await_transform(WaitWhile w);
    WaitAwaiter await_transform(const RoutineHandle& h);
    WaitAwaiter await_transform(std::shared_ptr<AsyncOperation> op);
    template <class T>
    WaitAwaiter await_transform(const std::shared_ptr<T>& op) {
        return await_transform(std::static_pointer_cast<AsyncOperation>(op));
    }
    ChildAwaiter await_transform(Routine&& child);
};
}  // namespace detail

/// The return type of a routine body. It owns the coroutine until the scheduler takes it.
class [[nodiscard]] Routine {
public:
    using promise_type = detail::RoutinePromise;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }
    Handle Release() { return std::exchange(h_, {}); }
    explicit operator bool() const { return static_cast<bool>(h_); }

private:
    Handle h_;
};

/// Runs every routine. Owned by the engine; components start routines through it. Routines are
/// listed per owner, children per parent and waiters per awaited routine, so stopping an owner's
/// routines or finishing one costs what those lists hold, not what the scheduler holds.
class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Starts a routine and runs its first step at once. `owner` (a component) may be absent.
    RoutineHandle Start(Routine r, ObjectId owner = {}, std::string name = {},
                        const std::shared_ptr<RoutineState>& parent = nullptr);
    void Stop(const RoutineHandle& h);
    void StopNamed(ObjectId owner, std::string_view name);
    void StopOwned(ObjectId owner);
    std::size_t RunningCount() const { return running_; }
    /// From now on no routine takes another step: the engine is going away, and a routine whose
    /// awaited routine ends with its object must not go on into a world being torn down.
    void Halt() { halted_ = true; }

    /// Called by the frame loop at the matching points.
    void RunFramePass();
    void RunFixedPass();
    void RunEndOfFramePass();

private:
    using Entry = detail::RoutineEntry;
    Entry& NewEntry();
    detail::RoutineList& OwnerList(ObjectId owner);
    void Resume(Entry& e);
    void Finish(Entry& e);
    void StopEntry(Entry& e);
    /// Stops the owner's routines whose name is `name`, or all of them when `name` is null.
    void StopOwnedNamed(ObjectId owner, const std::string_view* name);
    void RunPass(WaitKind phase);
    void Compact();

    std::vector<std::unique_ptr<Entry>> entries_;  // in start order
    std::vector<std::unique_ptr<Entry>> spare_;    // finished records, reused by later starts
    std::vector<detail::RoutineList> owners_;      // the routines of each owner, by its id's index
    std::uint64_t nextId_ = 0;
    std::size_t running_ = 0;
    std::size_t finished_ = 0;  // finished records not yet compacted away
    int depth_ = 0;
    bool halted_ = false;
};

}  // namespace engine
