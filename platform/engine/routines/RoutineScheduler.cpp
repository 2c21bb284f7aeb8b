#include "platform/engine/routines/RoutineScheduler.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include <cxxabi.h>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/time/Clock.h"

namespace Engine {
namespace {
// Absorbs the rounding of summed frame times, so 150 frames of 1/60 s reach 2.5 s.
constexpr double kTimeEpsilon = 1e-7;

std::string TypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns malloc'd memory, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? name.get() : type.name();
}
}  // namespace

void RoutineScheduler::LogEscaped(const Routine::promise_type& top, std::exception_ptr e) {
    std::string what = "an exception of unknown type";
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        what = TypeName(typeid(ex)) + ": " + ex.what();
    } catch (...) {}
    const Component& owner = *top.owner;
    Engine::Log::Error("Routine of " + TypeName(typeid(owner)) + " on \"" + owner.gameObject().name() +
                       "\" stopped by " + what);
}

void RoutineScheduler::Grow(WaitList& list) {
    list.slots.resize(list.slots.empty() ? 16 : list.slots.size() * 2);
}

void RoutineScheduler::NoteDeadline(Routine::WaitKind kind, double until) {
    double& next = kind == Routine::WaitKind::Scaled ? nextScaled_ : nextUnscaled_;
    if (until < next) next = until;
}

void RoutineScheduler::Unlink(Routine::promise_type* p) {
    if (p->waitKind == Routine::WaitKind::None) return;
    if (IsTimed(p->waitKind)) timedStopped_ = true;
    ListOf(p->waitKind).slots[p->waitIndex].routine = nullptr;
    p->waitKind = Routine::WaitKind::None;
    --count_;
}

void RoutineScheduler::ConditionThrew(Routine::promise_type& p) {
    Routine::promise_type* top = p.top;
    LogEscaped(*top, std::current_exception());
    if (top->running)
        top->stopRequested = true;
    else
        top->owner->DropRoutine(top);
}

void RoutineScheduler::Keep(WaitList& list, std::size_t from, std::size_t to) {
    if (from == to) return;
    list.slots[to] = list.slots[from];
    list.slots[to].routine->waitIndex = to;
}

void RoutineScheduler::Close(WaitList& list, std::size_t from, std::size_t to) {
    for (; from < list.size; ++from)
        if (list.slots[from].routine) Keep(list, from, to++);
    list.size = to;
}

void RoutineScheduler::RunPhase() {
    if (inPhase_) return;  // a routine that steps the scene itself
    inPhase_ = true;
    const std::int64_t frame = clock_.frameCount();
    const double scaledNow = clock_.time() + kTimeEpsilon;
    const double unscaledNow = clock_.unscaledTime() + kTimeEpsilon;
    const bool timedDue = scaledNow >= nextScaled_ || unscaledNow >= nextUnscaled_;
    // Only waits begun before this frame may end in it; those begun since, and those the
    // phase begins, lie behind them in each list.
    const std::uint64_t lastDue = linkFrame_ == frame ? seqBeforeFrame_ : nextSeq_;
    constexpr std::uint64_t kNone = std::numeric_limits<std::uint64_t>::max();
    // Both lists are walked in order of their seqs, merged. The waits that stay move down to
    // their list's `kept`, so a wait's index is right for a stop at any time.
    std::size_t e = 0, t = 0, everyKept = 0, timedKept = 0;
    const std::size_t timedEnd = timedDue ? timed_.size : 0;
    for (;;) {
        const std::uint64_t everySeq = e < everyFrame_.size ? everyFrame_.slots[e].seq : kNone;
        const std::uint64_t timedSeq = t < timedEnd ? timed_.slots[t].seq : kNone;
        const bool timed = timedSeq < everySeq;
        if ((timed ? timedSeq : everySeq) > lastDue) break;
        // By index: a resumed routine or a condition may begin waits, which may grow the lists.
        WaitList& list = timed ? timed_ : everyFrame_;
        const std::size_t at = timed ? t++ : e++;
        Routine::promise_type* p = list.slots[at].routine;
        if (!p) continue;
        bool over = true;
        switch (p->waitKind) {
            case Routine::WaitKind::Predicate:
                try {
                    over = p->predicate && p->predicate();
                } catch (...) {
                    ConditionThrew(*p);
                    over = false;
                }
                if (!list.slots[at].routine) continue;  // the condition stopped it
                break;
            case Routine::WaitKind::Scaled:
                over = scaledNow >= list.slots[at].until;
                break;
            case Routine::WaitKind::Unscaled:
                over = unscaledNow >= list.slots[at].until;
                break;
            case Routine::WaitKind::Frame:
            case Routine::WaitKind::None:
                break;
        }
        if (!over) {
            Keep(list, at, timed ? timedKept++ : everyKept++);
            continue;
        }
        if (p->waitKind == Routine::WaitKind::Predicate) p->predicate.Reset();
        p->waitKind = Routine::WaitKind::None;
        --count_;
        Resume(p);
    }
    Close(everyFrame_, e, everyKept);
    if (timedDue || timedStopped_) {
        Close(timed_, t, timedKept);
        Close(timed_, 0, 0);  // routines the phase resumed may have stopped waits it kept
        timedStopped_ = false;
        nextScaled_ = nextUnscaled_ = std::numeric_limits<double>::infinity();
        for (std::size_t i = 0; i < timed_.size; ++i)
            NoteDeadline(timed_.slots[i].routine->waitKind, timed_.slots[i].until);
    }
    inPhase_ = false;
}

void RoutineScheduler::Finish(Routine::promise_type* top) {
    if (top->finished && top->exception) LogEscaped(*top, top->exception);
    top->owner->DropRoutine(top);
}

}  // namespace Engine
