#pragma once

namespace CentreDemo {

// Turns SIGINT and SIGTERM into a flag the demo polls (the window's frame loop, the wait for the
// local backend), so a stop request unwinds normally and the backend's child is stopped and its
// folder removed. While one of these lives the default actions are replaced; the last one to go
// puts them back.
class StopSignal {
public:
    StopSignal();
    ~StopSignal();
    StopSignal(const StopSignal&) = delete;
    StopSignal& operator=(const StopSignal&) = delete;

    static bool Raised();
    // The signal that arrived, 0 when none.
    static int Number();
};

}  // namespace CentreDemo
