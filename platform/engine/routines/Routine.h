#pragma once
#include <cstddef>
#include <cstdint>
#include <exception>

#include "platform/engine/routines/Coroutine.h"
#include "platform/engine/routines/SmallFunction.h"

namespace Engine {

class Component;
class RoutineScheduler;

// Waits a routine can co_await.
struct NextFrame {};
struct Seconds {
    double seconds;
};  // scaled game time: stretches with the time scale, frozen at 0
struct SecondsRealtime {
    double seconds;
};  // unscaled time
struct Until {
    SmallFunction<bool()> predicate;
};  // checked once per frame in the routine phase

// Staged behaviour owned by a component: `Routine Run() { ...; co_await Seconds{2}; ... }`.
// Started with Component::StartRoutine, it runs at once up to its first wait. A routine may
// co_await another Routine, which runs at once and resumes the caller when it ends.
class Routine {
public:
    enum class WaitKind : std::uint8_t { None, Frame, Scaled, Unscaled, Predicate };

    struct promise_type {
        // Set up by the owner or the awaiting parent.
        Component* owner = nullptr;
        RoutineScheduler* scheduler = nullptr;
        promise_type* top = this;  // the routine the owner started
        Coro::coroutine_handle<promise_type> continuation;
        std::uint64_t id = 0;
        bool running = false;
        bool finished = false;
        bool stopRequested = false;
        // What escaped the routine's body; a parent awaiting it gets it rethrown, the owner's
        // routine logs it and ends (the rest of the game goes on).
        std::exception_ptr exception;

        // The current wait (None: not waiting) and its place in the scheduler's list.
        WaitKind waitKind = WaitKind::None;
        std::size_t waitIndex = 0;
        SmallFunction<bool()> predicate;

        ~promise_type();

        Routine get_return_object() { return Routine{Coro::coroutine_handle<promise_type>::from_promise(*this)}; }
        Coro::suspend_always initial_suspend() noexcept { return {}; }
        // The awaiters resume the next routine themselves rather than hand it back: wasm has no
        // tail calls, so a handed-back handle is no cheaper there, and one path serves both.
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            void await_suspend(Coro::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() noexcept { exception = std::current_exception(); }

        // Frames come from a free list so that starting a routine per shot costs no heap once warm.
        static void* operator new(std::size_t size);
        static void operator delete(void* p, std::size_t size);

        struct WaitAwaiter {
            bool await_ready() const noexcept { return false; }
            void await_suspend(Coro::coroutine_handle<promise_type>) const noexcept {}
            void await_resume() const noexcept {}
        };
        // Inline (in RoutineScheduler.h): a wait begins in the routine's own code, every frame.
        WaitAwaiter await_transform(NextFrame);
        WaitAwaiter await_transform(Seconds s);
        WaitAwaiter await_transform(SecondsRealtime s);
        WaitAwaiter await_transform(Until u);

        struct ChildAwaiter {
            Coro::coroutine_handle<promise_type> child;
            bool await_ready() const noexcept { return !child || child.done(); }
            // False when the child ended at once: the parent then goes on without a nested resume.
            bool await_suspend(Coro::coroutine_handle<promise_type> parent) noexcept;
            void await_resume() const;  // rethrows what escaped the child
        };
        ChildAwaiter await_transform(Routine&& child);
        ChildAwaiter await_transform(Routine& child);
    };
    using Handle = Coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }
    Handle handle() const { return handle_; }

private:
    Handle handle_;
};

}  // namespace Engine

#include "platform/engine/routines/RoutineScheduler.h"
