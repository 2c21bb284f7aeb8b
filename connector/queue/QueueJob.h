#pragma once

#include <functional>
#include <optional>

#include "connector/queue/QueueJobStartMethodReturn.h"

namespace VelmoraConnector {

// One unit of queue work: started once, polled until done, ended once.
class QueueJob {
public:
    using StartMethod = std::function<QueueJobStartMethodReturn()>;

    explicit QueueJob(StartMethod start) : start_(std::move(start)) {}

    void InvokeStartMethod();
    // False until the start function has run; then asks its DoneMethod.
    bool Done() const;
    void InvokeEndMethod();

    bool InvokedStartMethod() const { return invokedStartMethod_; }
    bool InvokedEndMethod() const { return invokedEndMethod_; }

private:
    StartMethod start_;
    std::optional<QueueJobStartMethodReturn> started_;
    bool invokedStartMethod_ = false;
    bool invokedEndMethod_ = false;
};

}  // namespace VelmoraConnector
