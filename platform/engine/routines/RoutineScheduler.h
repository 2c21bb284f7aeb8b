#pragma once
#include <cstddef>
#include <cstdint>
#include <exception>

#include "platform/engine/routines/Routine.h"

namespace Engine {

class Clock;

// Routines waiting on a frame, on time or on a condition, kept in the order they began waiting.
// A wait begun in frame F resumes in frame F+1 at the earliest.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Clock& clock) : clock_(clock) {}

    void Link(Routine::promise_type* p);
    void Unlink(Routine::promise_type* p);
    void RunPhase();
    std::size_t waitingCount() const { return count_; }
    const Clock& clock() const { return clock_; }

    // Resumes a routine (innermost frame) and lets its owner drop it if it ended or was stopped.
    // An exception that escaped it is logged with its component and ends that routine only.
    static void Resume(Routine::promise_type* p);

private:
    bool Ready(const Routine::promise_type& p) const;
    static void LogEscaped(const Routine::promise_type& top, std::exception_ptr e);

    const Clock& clock_;
    Routine::promise_type* head_ = nullptr;
    Routine::promise_type* tail_ = nullptr;
    Routine::promise_type* cursor_ = nullptr;  // next node of a running phase
    std::size_t count_ = 0;
};

}  // namespace Engine
