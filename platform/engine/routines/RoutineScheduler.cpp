#include "platform/engine/routines/RoutineScheduler.h"

#include "platform/engine/core/Component.h"
#include "platform/engine/time/Clock.h"

namespace Engine {
namespace {
// Absorbs the rounding of summed frame times, so 150 frames of 1/60 s reach 2.5 s.
constexpr double kTimeEpsilon = 1e-7;
}  // namespace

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
        if (Ready(*node)) {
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
    if (top->finished || top->stopRequested) top->owner->DropRoutine(top);
}

}  // namespace Engine
