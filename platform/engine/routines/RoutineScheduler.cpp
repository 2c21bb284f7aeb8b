/*
 * Keeps waiting routines in a linked list threaded through their promises and, in RunPhase,
 * resumes those whose wait is over. A node is the promise of the innermost suspended frame, while
 * the running, finished and stop flags are read on its top. Resumed code can link and unlink nodes
 * in mid-walk, so the walk goes on from cursor_, which Unlink moves forward when that node leaves.
 * A routine that ends or lets an exception escape is handed to its owner's DropRoutine.
 */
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

void RoutineScheduler::Link(Routine::promise_type* p) {
    if (p->linked) Unlink(p);
    p->prev = tail_;
    p->next = nullptr;
    if (tail_)
        tail_->next = p;
    else
        head_ = p;
    tail_ = p;
    p->linked = true;
    ++count_;
}

void RoutineScheduler::Unlink(Routine::promise_type* p) {
    if (!p->linked) return;
    // Without this, RunPhase would go on from a node that may already be destroyed.
    if (cursor_ == p) cursor_ = p->next;
    if (p->prev)
        p->prev->next = p->next;
    else
        head_ = p->next;
    if (p->next)
        p->next->prev = p->prev;
    else
        tail_ = p->prev;
    p->prev = p->next = nullptr;
    p->linked = false;
    --count_;
}

bool RoutineScheduler::Ready(const Routine::promise_type& p) const {
    // Waits begun during a phase join the tail and may be reached by the same walk; this holds
    // them back a frame.
    if (p.waitFrame >= clock_.frameCount()) return false;
    switch (p.waitKind) {
        case Routine::WaitKind::Frame:
            return true;
        case Routine::WaitKind::Scaled:
            return clock_.time() + kTimeEpsilon >= p.waitUntil;
        case Routine::WaitKind::Unscaled:
            return clock_.unscaledTime() + kTimeEpsilon >= p.waitUntil;
        case Routine::WaitKind::Predicate:
            return p.predicate && p.predicate();
        case Routine::WaitKind::None:
            return false;
    }
    return false;
}

void RoutineScheduler::RunPhase() {
    Routine::promise_type* node = head_;
    while (node) {
        cursor_ = node->next;
        bool ready = false;
        try {
            ready = Ready(*node);
        } catch (...) {
            // A condition that throws ends its routine like a throw inside it.
            Routine::promise_type* top = node->top;
            LogEscaped(*top, std::current_exception());
            // A running top has a frame on the call stack and cannot be destroyed yet; Resume
            // drops it once control is back.
            if (top->running)
                top->stopRequested = true;
            else
                top->owner->DropRoutine(top);
            node = cursor_;
            continue;
        }
        if (ready) {
            // Unlinked before resuming, because the routine may begin its next wait with this same
            // promise and its links.
            Unlink(node);
            node->waitKind = Routine::WaitKind::None;
            node->predicate.Reset();
            Resume(node);
        }
        node = cursor_;
    }
    cursor_ = nullptr;
}

void RoutineScheduler::Resume(Routine::promise_type* p) {
    Routine::promise_type* top = p->top;
    top->running = true;
    Routine::Handle::from_promise(*p).resume();
    top->running = false;
    // An exception in a child reaches its parent through co_await first, so only what escapes the
    // top is logged here.
    if (top->finished && top->exception) LogEscaped(*top, top->exception);
    if (top->finished || top->stopRequested) top->owner->DropRoutine(top);
}

}  // namespace Engine
