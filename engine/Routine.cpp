#include "engine/Routine.hpp"

#include <algorithm>
#include <exception>

#include "engine/Engine.hpp"
#include "engine/Log.hpp"

namespace engine {

struct RoutineScheduler::Entry {
    Routine::Handle h;
    std::shared_ptr<RoutineState> state;
    std::shared_ptr<RoutineState> parent;
    ObjectId owner;
    std::string name;
    bool running = false;
    bool stopped = false;
    bool dead = false;
};

namespace detail {

Routine RoutinePromise::get_return_object() {
    return Routine(std::coroutine_handle<RoutinePromise>::from_promise(*this));
}

void RoutinePromise::unhandled_exception() noexcept {
    try {
        throw;
    } catch (const std::exception& e) {
        Debug::LogError(std::string("A routine failed: ") + e.what());
    } catch (...) {
        Debug::LogError("A routine failed with an unknown error");
    }
}

namespace {
std::int64_t Frame() {
    return Engine::Get().TimeData().frame;
}
WaitAwaiter Set(RoutinePromise* p, WaitKind kind, std::int64_t mark) {
    p->kind = kind;
    p->mark = mark;
    return {p, false};
}

/// Conditions between their wait object's construction and the await that takes them: almost
/// always one entry, taken within the same expression.
struct ConditionStash {
    std::vector<std::pair<std::uint32_t, std::function<bool()>>> entries;
    std::uint32_t next = 0;
};
ConditionStash& Stash() {
    static ConditionStash stash;
    return stash;
}
}  // namespace

std::uint32_t StashCondition(std::function<bool()> condition) {
    ConditionStash& stash = Stash();
    const std::uint32_t id = ++stash.next;
    stash.entries.emplace_back(id, std::move(condition));
    return id;
}

std::function<bool()> TakeCondition(std::uint32_t id) {
    auto& entries = Stash().entries;
    const auto it = std::find_if(entries.begin(), entries.end(), [id](const auto& e) { return e.first == id; });
    if (it == entries.end()) return {};
    std::function<bool()> condition = std::move(it->second);
    entries.erase(it);
    return condition;
}

WaitAwaiter RoutinePromise::await_transform(NextFrame) {
    return await_transform(WaitFrames{1});
}

WaitAwaiter RoutinePromise::await_transform(WaitFrames w) {
    if (w.frames <= 0) return {this, true};
    frames = w.frames;
    return Set(this, WaitKind::Frames, Frame());
}

WaitAwaiter RoutinePromise::await_transform(WaitEndOfFrame) {
    return Set(this, WaitKind::EndOfFrame, Engine::Get().EndOfFramePasses());
}

WaitAwaiter RoutinePromise::await_transform(WaitFixedStep) {
    return Set(this, WaitKind::FixedStep, Engine::Get().TimeData().fixedSteps);
}

WaitAwaiter RoutinePromise::await_transform(WaitSeconds w) {
    until = Engine::Get().TimeData().time + w.seconds;
    return Set(this, WaitKind::Seconds, Frame());
}

WaitAwaiter RoutinePromise::await_transform(WaitRealSeconds w) {
    until = Engine::Get().GetClock().RealSeconds() + w.seconds;
    return Set(this, WaitKind::RealSeconds, Frame());
}

WaitAwaiter RoutinePromise::await_transform(WaitUntil w) {
    condition = TakeCondition(w.id);
    if (!condition) return {this, true};
    conditionValue = true;
    return Set(this, WaitKind::Until, Frame());
}

WaitAwaiter RoutinePromise::await_transform(WaitWhile w) {
    condition = TakeCondition(w.id);
    if (!condition) return {this, true};
    conditionValue = false;
    return Set(this, WaitKind::Until, Frame());
}

WaitAwaiter RoutinePromise::await_transform(const RoutineHandle& h) {
    if (!h.IsRunning()) return {this, true};
    waitOn = h.State();
    return Set(this, WaitKind::Routine, Frame());
}

WaitAwaiter RoutinePromise::await_transform(std::shared_ptr<AsyncOperation> o) {
    if (!o || o->IsDone()) return {this, true};
    op = std::move(o);
    return Set(this, WaitKind::Async, Frame());
}

ChildAwaiter RoutinePromise::await_transform(Routine&& child) {
    const RoutineHandle h = Engine::Get().Routines().Start(std::move(child), owner, {}, state);
    return {this, h.State()};
}

void ChildAwaiter::await_suspend(std::coroutine_handle<>) const noexcept {
    promise->waitOn = child;
    promise->kind = WaitKind::Routine;
    promise->mark = Engine::Get().TimeData().frame;
}

}  // namespace detail

RoutineScheduler::RoutineScheduler() = default;

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : entries_) {
        if (!e->dead && e->h) e->h.destroy();
        e->dead = true;
        e->state->done = true;
    }
}

RoutineHandle RoutineScheduler::Start(Routine r, ObjectId owner, std::string name,
                                      const std::shared_ptr<RoutineState>& parent) {
    const Routine::Handle h = r.Release();
    if (!h) return {};
    auto entry = std::make_unique<Entry>();
    entry->h = h;
    entry->state = h.promise().state;
    entry->state->id = ++nextId_;
    entry->parent = parent;
    entry->owner = owner;
    entry->name = std::move(name);
    h.promise().owner = owner;
    Entry& e = *entry;
    entries_.push_back(std::move(entry));
    RoutineHandle handle(e.state);
    ++depth_;
    Resume(e);
    --depth_;
    Compact();
    return handle;
}

void RoutineScheduler::Resume(Entry& e) {
    auto& p = e.h.promise();
    p.kind = WaitKind::None;
    p.condition = nullptr;
    p.waitOn.reset();
    p.op.reset();
    e.running = true;
    e.h.resume();
    e.running = false;
    if (e.h.done() || e.stopped) Finish(e);
}

void RoutineScheduler::Finish(Entry& e) {
    if (e.dead) return;
    e.dead = true;
    e.state->done = true;
    e.h.destroy();
    e.h = {};
    ++depth_;
    // Children awaited by this routine end with it.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& c = *entries_[i];
        if (!c.dead && c.parent == e.state) StopEntry(c);
    }
    // Whoever waits for this routine goes on at once.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& w = *entries_[i];
        if (w.dead || w.running || w.stopped) continue;
        const auto& p = w.h.promise();
        if (p.kind == WaitKind::Routine && p.waitOn == e.state) Resume(w);
    }
    --depth_;
}

void RoutineScheduler::StopEntry(Entry& e) {
    if (e.dead) return;
    e.stopped = true;
    if (!e.running) Finish(e);
}

void RoutineScheduler::Stop(const RoutineHandle& h) {
    if (!h.IsRunning()) return;
    ++depth_;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i]->state == h.State()) StopEntry(*entries_[i]);
    }
    --depth_;
    Compact();
}

void RoutineScheduler::StopNamed(ObjectId owner, std::string_view name) {
    ++depth_;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (e.owner == owner && e.name == name) StopEntry(e);
    }
    --depth_;
    Compact();
}

void RoutineScheduler::StopOwned(ObjectId owner) {
    if (!owner) return;
    ++depth_;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (e.owner == owner) StopEntry(e);
    }
    --depth_;
    Compact();
}

void RoutineScheduler::StopOwnedBy(const std::vector<ObjectId>& components) {
    if (components.empty() || entries_.empty()) return;
    ++depth_;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (e.owner && std::find(components.begin(), components.end(), e.owner) != components.end()) {
            StopEntry(e);
        }
    }
    --depth_;
    Compact();
}

std::size_t RoutineScheduler::RunningCount() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->dead; }));
}

bool RoutineScheduler::Due(const Entry& e, WaitKind phase) const {
    const auto& p = e.h.promise();
    const Engine& eng = Engine::Get();
    const auto& t = eng.TimeData();
    switch (p.kind) {
        case WaitKind::EndOfFrame:
            return phase == WaitKind::EndOfFrame && p.mark < eng.EndOfFramePasses();
        case WaitKind::FixedStep:
            return phase == WaitKind::FixedStep && p.mark < t.fixedSteps;
        case WaitKind::None:
            return false;
        default:
            break;
    }
    if (phase != WaitKind::Frames || t.frame <= p.mark) return false;
    switch (p.kind) {
        case WaitKind::Frames:
            return t.frame >= p.mark + p.frames;
        case WaitKind::Seconds:
            return t.time >= p.until;
        case WaitKind::RealSeconds:
            return eng.GetClock().RealSeconds() >= p.until;
        case WaitKind::Until:
            return p.condition() == p.conditionValue;
        case WaitKind::Routine:
            return !p.waitOn || p.waitOn->done;
        case WaitKind::Async:
            return !p.op || p.op->IsDone();
        default:
            return false;
    }
}

void RoutineScheduler::RunPass(WaitKind phase) {
    ++depth_;
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Entry& e = *entries_[i];
        if (e.dead || e.running || e.stopped) continue;
        if (Due(e, phase)) Resume(e);
    }
    --depth_;
    Compact();
}

void RoutineScheduler::RunFramePass() {
    RunPass(WaitKind::Frames);
}
void RoutineScheduler::RunFixedPass() {
    RunPass(WaitKind::FixedStep);
}
void RoutineScheduler::RunEndOfFramePass() {
    RunPass(WaitKind::EndOfFrame);
}

void RoutineScheduler::Compact() {
    if (depth_ > 0) return;
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->dead; });
}

}  // namespace engine
