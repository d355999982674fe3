/*
 * Drives coroutines from the frame loop. A co_await goes through await_transform, which notes in
 * the promise what to wait for; each pass then asks Due about the suspended routines in start
 * order and calls Resume on those that are ready. Finish destroys the frame, stops the children
 * and resumes the waiters at once, without waiting for a pass. Because steps can start or stop
 * other routines, finished records are only marked dead, and Compact recycles them once depth_ is
 * back to zero.
 */
#include "engine/Routine.hpp"

#include <algorithm>
#include <exception>

#include "engine/Engine.hpp"
#include "engine/Log.hpp"

namespace engine {

namespace detail {

/// A place in one of the scheduler's lists.
struct RoutineLink {
    RoutineEntry* prev = nullptr;
    RoutineEntry* next = nullptr;
};

/// A doubly linked list threaded through the records by one of their links.
struct RoutineList {
    RoutineEntry* head = nullptr;
    RoutineEntry* tail = nullptr;
};

/// The scheduler's record of a started routine.
struct RoutineEntry {
    Routine::Handle h;
    std::shared_ptr<RoutineState> state;
    ObjectId owner;
    std::string name;
    // Set during the routine's own step, when its frame must not be destroyed.
    bool running = false;
    // A stop was requested; during a step this is only a flag, which Resume acts on afterwards.
    bool stopped = false;
    // The frame is gone and the record waits for Compact.
    bool dead = false;

    RoutineLink ownerLink;           // among the routines of the same owner index, in start order
    RoutineEntry* parent = nullptr;  // the routine that awaits this one as its child
    RoutineLink siblingLink;         // among the parent's children, in start order
    RoutineList children;
    RoutineEntry* awaited = nullptr;  // the routine this one waits for
    RoutineLink waiterLink;           // among the awaited routine's waiters, in start order
    RoutineList waiters;
};

}  // namespace detail

namespace {

using detail::RoutineEntry;
using detail::RoutineLink;
using detail::RoutineList;
using LinkOf = RoutineLink RoutineEntry::*;

// A null `pos` inserts at the front; the list's head or tail stands in for the link of a missing
// neighbour.
void InsertAfter(RoutineList& list, RoutineEntry* pos, RoutineEntry& e, LinkOf link) {
    RoutineEntry* next = pos ? (pos->*link).next : list.head;
    (e.*link).prev = pos;
    (e.*link).next = next;
    (pos ? (pos->*link).next : list.head) = &e;
    (next ? (next->*link).prev : list.tail) = &e;
}

void PushBack(RoutineList& list, RoutineEntry& e, LinkOf link) {
    InsertAfter(list, list.tail, e, link);
}

/// Keeps the list in start order when a routine joins it out of turn (waiters do).
void InsertInStartOrder(RoutineList& list, RoutineEntry& e, LinkOf link) {
    // Ids grow with each start, so the search runs back from the tail: with waiters 3 and 7,
    // routine 5 steps past 7 and goes in after 3.
    RoutineEntry* pos = list.tail;
    while (pos && pos->state->id > e.state->id) pos = (pos->*link).prev;
    InsertAfter(list, pos, e, link);
}

// `e` must be in `list`. With blank links it would pass for the only member, and both head and
// tail would become null.
void Unlink(RoutineList& list, RoutineEntry& e, LinkOf link) {
    RoutineLink& l = e.*link;
    (l.prev ? (l.prev->*link).next : list.head) = l.next;
    (l.next ? (l.next->*link).prev : list.tail) = l.prev;
    l = {};
}

/// Takes the routine off the waiters of the one it waits for.
void StopWaiting(RoutineEntry& e) {
    if (!e.awaited) return;
    Unlink(e.awaited->waiters, e, &RoutineEntry::waiterLink);
    e.awaited = nullptr;
}

}  // namespace

namespace detail {

Routine RoutinePromise::get_return_object() {
    return Routine(std::coroutine_handle<RoutinePromise>::from_promise(*this));
}

// The exception stops here and the coroutine runs on to its final suspend, so a failed routine
// ends like any other and its waiters go on.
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
// Shared by the waits that really suspend. `mark` lets Due tell a later frame, step or pass from
// the one in which the wait began.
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
    const auto it =
        std::find_if(entries.begin(), entries.end(), [id](const auto& e) { return e.first == id; });
    if (it == entries.end()) return {};
    // Moved out before the erase, which destroys the entry.
    std::function<bool()> condition = std::move(it->second);
    entries.erase(it);
    return condition;
}

WaitAwaiter RoutinePromise::await_transform(NextFrame) {
    return await_transform(WaitFrames{1});
}

WaitAwaiter RoutinePromise::await_transform(WaitFrames w) {
    // Zero or fewer frames continue without suspending.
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
    // Even a wait of 0 seconds suspends, since Due also asks for a frame later than `mark`.
    until = Engine::Get().TimeData().time + w.seconds;
    return Set(this, WaitKind::Seconds, Frame());
}

WaitAwaiter RoutinePromise::await_transform(WaitRealSeconds w) {
    until = Engine::Get().GetClock().RealSeconds() + w.seconds;
    return Set(this, WaitKind::RealSeconds, Frame());
}

WaitAwaiter RoutinePromise::await_transform(WaitUntil w) {
    // The stash gives each condition up once, so a second await of the same wait object gets an
    // empty one and goes straight on.
    condition = TakeCondition(w.id);
    if (!condition) return {this, true};
    conditionValue = true;
    return Set(this, WaitKind::Until, Frame());
}

WaitAwaiter RoutinePromise::await_transform(WaitWhile w) {
    condition = TakeCondition(w.id);
    if (!condition) return {this, true};
    // Shares the Until kind; only the value that ends the wait differs.
    conditionValue = false;
    return Set(this, WaitKind::Until, Frame());
}

WaitAwaiter RoutinePromise::await_transform(const RoutineHandle& h) {
    if (!h.IsRunning()) return {this, true};
    // Holding the shared state keeps `done` readable after the scheduler's record has been
    // recycled.
    waitOn = h.State();
    return Set(this, WaitKind::Routine, Frame());
}

WaitAwaiter RoutinePromise::await_transform(std::shared_ptr<AsyncOperation> o) {
    if (!o || o->IsDone()) return {this, true};
    op = std::move(o);
    return Set(this, WaitKind::Async, Frame());
}

// The child runs its first step in here, before the parent suspends. If it ends in that step,
// await_ready is true and the parent carries on without a pause. Passing `state` links the child
// to this routine, so it is stopped when this one ends.
ChildAwaiter RoutinePromise::await_transform(Routine&& child) {
    const RoutineHandle h = Engine::Get().Routines().Start(std::move(child), owner, {}, state);
    return {this, h.State()};
}

// Reached only when the child is still running, so the wait is set here and not in
// await_transform.
void ChildAwaiter::await_suspend(std::coroutine_handle<>) const noexcept {
    promise->waitOn = child;
    promise->kind = WaitKind::Routine;
    promise->mark = Engine::Get().TimeData().frame;
}

}  // namespace detail

RoutineScheduler::RoutineScheduler() = default;

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : entries_) {
        if (e->dead) continue;
        // Marked as ended before the frame is destroyed, so a local's destructor that checks or
        // stops this routine's handle finds it done. Waiters are not resumed here.
        e->dead = true;
        e->state->done = true;
        e->state->entry = nullptr;
        e->h.destroy();
    }
}

RoutineScheduler::Entry& RoutineScheduler::NewEntry() {
    if (spare_.empty()) {
        entries_.push_back(std::make_unique<Entry>());
    } else {
        // Records sit behind unique_ptr, so references and list links to them survive when
        // entries_ grows or is compacted.
        entries_.push_back(std::move(spare_.back()));
        spare_.pop_back();
    }
    return *entries_.back();
}

// Lists are keyed by index alone, so owners that held the same slot at different times share one;
// readers must compare the whole id.
RoutineList& RoutineScheduler::OwnerList(ObjectId owner) {
    if (owner.index >= owners_.size()) owners_.resize(owner.index + 1);
    return owners_[owner.index];
}

RoutineHandle RoutineScheduler::Start(Routine r, ObjectId owner, std::string name,
                                      const std::shared_ptr<RoutineState>& parent) {
    const Routine::Handle h = r.Release();
    if (!h) return {};
    Entry& e = NewEntry();
    e.h = h;
    e.state = h.promise().state;
    e.state->id = ++nextId_;
    e.state->entry = &e;
    e.owner = owner;
    e.name = std::move(name);
    h.promise().owner = owner;
    if (owner) PushBack(OwnerList(owner), e, &Entry::ownerLink);
    if (parent && parent->entry) {
        e.parent = parent->entry;
        PushBack(e.parent->children, e, &Entry::siblingLink);
    }
    ++running_;
    // Taken before the first step, because Compact blanks the record if the routine ends at once.
    RoutineHandle handle(e.state);
    // Keeps a nested Start or Stop from compacting records while this step is still using them.
    ++depth_;
    Resume(e);
    --depth_;
    Compact();
    return handle;
}

// Callers hold depth_ above zero, so `e` is still intact after the step returns.
void RoutineScheduler::Resume(Entry& e) {
    if (halted_) return;
    auto& p = e.h.promise();
    // The old wait is cleared before the step, since the step writes the next one into the same
    // fields.
    StopWaiting(e);
    p.kind = WaitKind::None;
    p.condition = nullptr;
    p.waitOn.reset();
    p.op.reset();
    e.running = true;
    e.h.resume();
    e.running = false;
    // A stop requested during the step takes effect here, even if the routine has just set a new
    // wait.
    if (e.h.done() || e.stopped) {
        Finish(e);
    } else if (p.kind == WaitKind::Routine && p.waitOn && p.waitOn->entry) {
        // Joining the waiters lets Finish resume this routine directly.
        e.awaited = p.waitOn->entry;
        InsertInStartOrder(e.awaited->waiters, e, &Entry::waiterLink);
    }
}

void RoutineScheduler::Finish(Entry& e) {
    if (e.dead) return;
    e.dead = true;
    e.state->done = true;
    e.state->entry = nullptr;
    --running_;
    ++finished_;
    // Done before the children are stopped, so the end of an awaited child does not try to resume
    // this routine.
    StopWaiting(e);
    if (e.owner) Unlink(owners_[e.owner.index], e, &Entry::ownerLink);
    if (e.parent) {
        Unlink(e.parent->children, e, &Entry::siblingLink);
        e.parent = nullptr;
    }
    e.h.destroy();
    e.h = {};
    ++depth_;
    // Children awaited by this routine end with it.
    while (Entry* c = e.children.head) {
        Unlink(e.children, *c, &Entry::siblingLink);
        // Already unlinked, so the child's own Finish must not unlink it a second time.
        c->parent = nullptr;
        StopEntry(*c);
    }
    // Whoever waits for this routine goes on at once.
    while (Entry* w = e.waiters.head) {
        // Unlinked here as well as in Resume, so the loop still ends when the waiter is skipped or
        // the scheduler is halted.
        StopWaiting(*w);
        if (!w->dead && !w->running && !w->stopped) Resume(*w);
    }
    --depth_;
}

// A routine that stops itself runs on to its next suspension or its end; Resume then finishes it.
void RoutineScheduler::StopEntry(Entry& e) {
    if (e.dead) return;
    e.stopped = true;
    if (!e.running) Finish(e);
}

void RoutineScheduler::Stop(const RoutineHandle& h) {
    if (!h.IsRunning() || !h.State()->entry) return;
    ++depth_;
    StopEntry(*h.State()->entry);
    --depth_;
    Compact();
}

void RoutineScheduler::StopNamed(ObjectId owner, std::string_view name) {
    StopOwnedNamed(owner, &name);
}

void RoutineScheduler::StopOwned(ObjectId owner) {
    StopOwnedNamed(owner, nullptr);
}

void RoutineScheduler::StopOwnedNamed(ObjectId owner, const std::string_view* name) {
    if (!owner || owner.index >= owners_.size()) return;
    ++depth_;
    // Stopping one routine can end others of the list (its children) or resume routines that start
    // new ones, so each round looks again from the head. A stopped routine still in the list is
    // the one running now; it ends when its step returns.
    for (;;) {
        // Read afresh each round, as a resumed routine may also have resized owners_.
        Entry* e = owners_[owner.index].head;
        while (e && (e->owner != owner || e->stopped || (name && e->name != *name))) e = e->ownerLink.next;
        if (!e) break;
        StopEntry(*e);
    }
    --depth_;
    Compact();
}

namespace {

bool Due(const RoutineEntry& e, WaitKind phase, const Engine& eng) {
    const auto& p = e.h.promise();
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
    // The remaining kinds are checked in the frame pass only, and never in the frame that set
    // them.
    if (phase != WaitKind::Frames || t.frame <= p.mark) return false;
    switch (p.kind) {
        case WaitKind::Frames:
            // WaitFrames{3} set in frame 10 is due in frame 13.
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

}  // namespace

void RoutineScheduler::RunPass(WaitKind phase) {
    const Engine& eng = Engine::Get();
    ++depth_;
    // Routines started during the pass land beyond `n` and are first checked in a later pass. The
    // raised depth_ holds off Compact, so the indexes stay put.
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Entry& e = *entries_[i];
        if (e.dead || e.running || e.stopped) continue;
        if (Due(e, phase, eng)) Resume(e);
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
    // Above depth zero some caller may still hold a reference to a dead record.
    if (depth_ > 0 || finished_ == 0) return;
    std::size_t w = 0;
    for (std::size_t r = 0; r < entries_.size(); ++r) {
        std::unique_ptr<Entry>& e = entries_[r];
        if (!e->dead) {
            // Survivors slide down in order: with A, dead B and C, C moves to place 1 and the
            // resize keeps two.
            if (w != r) entries_[w] = std::move(e);
            ++w;
            continue;
        }
        // Back to a blank record; the name keeps its buffer for the next start.
        e->state.reset();
        // Finish has already emptied the frame handle, the links and the lists.
        e->owner = {};
        e->name.clear();
        e->running = e->stopped = e->dead = false;
        spare_.push_back(std::move(e));
    }
    entries_.resize(w);
    finished_ = 0;
}

}  // namespace engine
