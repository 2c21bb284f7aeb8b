#pragma once
#include <cstddef>
#include <cstdint>
#include <exception>
#include <limits>
#include <utility>
#include <vector>

#include "platform/engine/routines/Routine.h"
#include "platform/engine/time/Clock.h"

namespace Engine {

// Routines waiting on a frame, on time or on a condition. The routine phase resumes those whose
// wait is over in the order the waits began; a wait begun in frame F resumes in frame F+1 at the
// earliest. Frame waits and conditions are looked at every frame, time waits only once the
// earliest of them is over, so a frame does not visit routines that sleep.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Clock& clock) : clock_(clock) {}

    // Begins p's wait; until is the time a time wait ends at, on its own clock.
    void Link(Routine::promise_type* p, Routine::WaitKind kind, double until);
    void Unlink(Routine::promise_type* p);
    void RunPhase();
    std::size_t waitingCount() const { return count_; }
    const Clock& clock() const { return clock_; }

    // Resumes a routine (innermost frame) and lets its owner drop it if it ended or was stopped.
    // An exception that escaped it is logged with its component and ends that routine only.
    static void Resume(Routine::promise_type* p);

private:
    struct Wait {
        std::uint64_t seq;               // the order waits began in
        double until;                    // time waits: when it is over, on its clock
        Routine::promise_type* routine;  // null once stopped
    };
    // Waits in the order they began; slots [0, size) are in use. Slots are only added, so
    // beginning a wait is a store.
    struct WaitList {
        std::vector<Wait> slots;
        std::size_t size = 0;
    };
    static bool IsTimed(Routine::WaitKind kind) {
        return kind == Routine::WaitKind::Scaled || kind == Routine::WaitKind::Unscaled;
    }
    WaitList& ListOf(Routine::WaitKind kind) { return IsTimed(kind) ? timed_ : everyFrame_; }
    static void Grow(WaitList& list);
    void NoteDeadline(Routine::WaitKind kind, double until);
    static void Finish(Routine::promise_type* top);
    // The end of a condition that threw: its routine stops, like a throw inside it.
    static void ConditionThrew(Routine::promise_type& p);
    // Keeps the wait at `from` at `to` (to <= from).
    static void Keep(WaitList& list, std::size_t from, std::size_t to);
    // Moves the waits from `from` on down to `to`, dropping those stopped, and shortens the list.
    static void Close(WaitList& list, std::size_t from, std::size_t to);
    static void LogEscaped(const Routine::promise_type& top, std::exception_ptr e);

    const Clock& clock_;
    // A waiting routine knows its index in its list; the routine phase drops the waits it
    // resumes and those stopped, moving the others down.
    WaitList everyFrame_;  // NextFrame and Until
    WaitList timed_;       // Seconds and SecondsRealtime
    // No time wait is over before these (they may be earlier after a stop).
    double nextScaled_ = std::numeric_limits<double>::infinity();
    double nextUnscaled_ = std::numeric_limits<double>::infinity();
    std::uint64_t nextSeq_ = 0;
    // Waits up to seqBeforeFrame_ began before frame linkFrame_, those after it in that frame.
    std::int64_t linkFrame_ = -1;
    std::uint64_t seqBeforeFrame_ = 0;
    std::size_t count_ = 0;
    bool timedStopped_ = false;  // timed_ holds stopped waits
    bool inPhase_ = false;
};

inline void RoutineScheduler::Link(Routine::promise_type* p, Routine::WaitKind kind, double until) {
    if (p->waitKind != Routine::WaitKind::None) Unlink(p);
    if (const std::int64_t frame = clock_.frameCount(); frame != linkFrame_) {
        linkFrame_ = frame;
        seqBeforeFrame_ = nextSeq_;
    }
    WaitList& list = ListOf(kind);
    if (list.size == list.slots.size()) Grow(list);
    list.slots[list.size] = {++nextSeq_, until, p};
    p->waitKind = kind;
    p->waitIndex = list.size++;
    if (IsTimed(kind)) NoteDeadline(kind, until);
    ++count_;
}

inline void RoutineScheduler::Resume(Routine::promise_type* p) {
    Routine::promise_type* top = p->top;
    top->running = true;
    Routine::Handle::from_promise(*p).resume();
    top->running = false;
    if (top->finished || top->stopRequested) Finish(top);
}

inline Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(NextFrame) {
    scheduler->Link(this, WaitKind::Frame, 0);
    return {};
}

inline Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(Seconds s) {
    scheduler->Link(this, WaitKind::Scaled, scheduler->clock().time() + s.seconds);
    return {};
}

inline Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(SecondsRealtime s) {
    scheduler->Link(this, WaitKind::Unscaled, scheduler->clock().unscaledTime() + s.seconds);
    return {};
}

inline Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(Until u) {
    predicate = std::move(u.predicate);
    scheduler->Link(this, WaitKind::Predicate, 0);
    return {};
}

}  // namespace Engine
