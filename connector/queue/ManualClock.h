#pragma once

#include "connector/queue/IClock.h"

namespace VelmoraConnector {

// A clock that moves only when told: drives retry pauses in tests without real waits.
class ManualClock : public IClock {
public:
    double Now() override { return now_; }
    void Advance(double seconds) { now_ += seconds; }

private:
    double now_ = 0;
};

}  // namespace VelmoraConnector
