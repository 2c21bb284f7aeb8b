#pragma once
#include <exception>

#include "centre/futures/FutureCallback.h"
#include "centre/futures/FutureState.h"

namespace VokCenterTool {

// A result that arrives later, exactly once: a value or an error. Callbacks run on the main
// thread; registrations return the future so that they chain.
template <class T>
class IFuture {
public:
    virtual ~IFuture() = default;

    virtual FutureState State() const = 0;
    // Throw InvalidOperationError unless the state is Success / Error.
    virtual const T& Value() const = 0;
    virtual std::exception_ptr Error() const = 0;

    virtual IFuture& OnSuccess(FutureCallback<T> callback) = 0;
    virtual IFuture& OnError(FutureCallback<T> callback) = 0;
    virtual IFuture& OnComplete(FutureCallback<T> callback) = 0;
};

}  // namespace VokCenterTool
