#pragma once

#include <ctime>

// CPU time of the calling thread in seconds: on a shared machine a benchmark that is put
// aside by the scheduler is not charged for the wait, and references timed alike compare.
inline double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}
