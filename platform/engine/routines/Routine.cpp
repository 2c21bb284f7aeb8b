#include "platform/engine/routines/Routine.h"

#include <array>
#include <new>

#include "platform/engine/core/Component.h"
#include "platform/engine/routines/RoutineScheduler.h"
#include "platform/engine/time/Clock.h"

namespace Engine {
namespace {

// Free lists of coroutine frames by 64-byte size class. Frames are only ever made on the main
// thread, so no lock.
class FramePool {
public:
    static constexpr std::size_t kGranule = 64;
    static constexpr std::size_t kClasses = 64;  // frames up to 4 KiB are recycled

    void* Allocate(std::size_t size) {
        std::size_t c = ClassOf(size);
        if (c >= kClasses) return ::operator new(size);
        if (Node* n = free_[c]) {
            free_[c] = n->next;
            return n;
        }
        // Takes the full size of the class, not of the request, so that a later frame of the same
        // class fits.
        return ::operator new((c + 1) * kGranule);
    }
    void Release(void* p, std::size_t size) {
        std::size_t c = ClassOf(size);
        if (c >= kClasses) {
            ::operator delete(p);
            return;
        }
        // The link is written into the freed block itself. The size must be the one allocated
        // with, or the block lands in the wrong list.
        auto* n = static_cast<Node*>(p);
        n->next = free_[c];
        free_[c] = n;
    }

private:
    struct Node {
        Node* next;
    };
    // Sizes 1 to 64 give class 0, 65 gives 1, 4096 gives 63; 4097 gives 64, which bypasses the
    // lists.
    static std::size_t ClassOf(std::size_t size) { return (size + kGranule - 1) / kGranule - 1; }
    std::array<Node*, kClasses> free_{};
};

FramePool& Pool() {
    static FramePool* pool = new FramePool();  // never destroyed: frames may outlive statics
    return *pool;
}

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    return Pool().Allocate(size);
}
void Routine::promise_type::operator delete(void* p, std::size_t size) {
    Pool().Release(p, size);
}

Routine::promise_type::~promise_type() {
    if (waitKind != WaitKind::None && scheduler) scheduler->Unlink(this);
}

void Routine::promise_type::FinalAwaiter::await_suspend(Coro::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    if (!p.continuation) {
        p.finished = true;  // the resumer drops it once control is back
        return;
    }
    // The parent may destroy this frame as it goes on: nothing here touches it after the resume.
    p.continuation.resume();
}

Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine&& child) {
    return ChildAwaiter{child.handle()};
}

Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine& child) {
    return ChildAwaiter{child.handle()};
}

bool Routine::promise_type::ChildAwaiter::await_suspend(Coro::coroutine_handle<promise_type> parent) noexcept {
    promise_type& c = child.promise();
    promise_type& p = parent.promise();
    c.owner = p.owner;
    c.scheduler = p.scheduler;
    c.top = p.top;
    child.resume();  // the child runs at once, up to its first wait or its end
    if (child.done()) return false;
    c.continuation = parent;  // it waits: it resumes the parent when it ends
    return true;
}

void Routine::promise_type::ChildAwaiter::await_resume() const {
    // The child's frame stays suspended at its end until its Routine is destroyed, so the
    // exception can still be read here.
    if (child && child.promise().exception) std::rethrow_exception(child.promise().exception);
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

}  // namespace Engine
