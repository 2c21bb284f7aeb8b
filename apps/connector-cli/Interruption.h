#pragma once

namespace ConnectorCli {

// SIGINT and SIGTERM end the frame loop instead of the process, so the queue is taken down as
// a host would do it and the stored requests answered so far are written before the exit.
class Interruption {
public:
    static void Install();
    // The signal that asked to stop, 0 while none has.
    static int Signal();
};

}  // namespace ConnectorCli
