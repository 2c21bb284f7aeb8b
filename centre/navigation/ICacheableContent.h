#pragma once
#include <cstdint>

#include "centre/futures/IFuture.h"

namespace VokCenterTool {

// Content fetched asynchronously and kept for one model id.
template <class T>
class ICacheableContent {
public:
    virtual ~ICacheableContent() = default;
    virtual std::int64_t CacheId() const = 0;
    virtual void SetCacheId(std::int64_t id) = 0;
    virtual void RequestContent() = 0;
    virtual void OnContentReceived(IFuture<T>& response) = 0;
    virtual void OnContentError(IFuture<T>& response) = 0;
    virtual bool IsContentCached() const = 0;
};

}  // namespace VokCenterTool
