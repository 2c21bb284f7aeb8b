#pragma once

namespace VelmoraConnector {

// Time source of the queue's retry pauses, in seconds; only differences are used.
class IClock {
public:
    virtual ~IClock() = default;
    virtual double Now() = 0;
};

}  // namespace VelmoraConnector
