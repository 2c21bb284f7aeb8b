/*
 * Puts a response cache at both ends of an observable's request. On the way out, the request that
 * the base class builds gets the cache keys of the copy the host holds at that moment. On the way
 * back, an answer with new data goes through the shared VelmoraCache, and what the cache returns
 * goes on to the base class and its receiver. Both steps override base class methods, so nothing
 * here starts a request by itself.
 */
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "connector/push/RequestObservableHandler.h"
#include "connector/store/CacheableRequest.h"
#include "connector/store/CachedResponse.h"
#include "connector/store/VelmoraCache.h"

namespace VelmoraConnector {

// A request observable that sends the cache key of the host's current copy: a "CACHE_OK"
// answer (the copy is current) and a missing answer are dropped; fresh answers are filed in
// the response cache and then handed on.
template <class TRequest, class TResponse = typename TRequest::ResponseType>
class CachedRequestObservableHandler : public RequestObservableHandler<TRequest, TResponse> {
    // GenerateRequest calls CopyCacheKeys on the request, so a wrong type stops here with a clear
    // message.
    static_assert(std::is_base_of_v<CacheableRequest<TResponse>, TRequest>,
                  "TRequest must be a CacheableRequest<TResponse>");
    // ReceiveResponse relies on IsCacheOk and on DoCache taking the answer.
    static_assert(std::is_base_of_v<CachedResponse, TResponse>, "TResponse must be a CachedResponse");
    using Base = RequestObservableHandler<TRequest, TResponse>;

public:
    using typename Base::RequestGenerator;
    using typename Base::ResponseReceiver;
    // The host's current copy, or none.
    using CacheRecivier = std::function<std::shared_ptr<TResponse>()>;

    // The cache and the callback may both be null: answers are then passed on unfiled, and
    // requests go out with no current copy to take keys from.
    CachedRequestObservableHandler(std::shared_ptr<ClientPushHandler> clientPushHandler,
                                   std::shared_ptr<QueueExecutor> queueExecutor,
                                   std::optional<ObservablePath> observablePathPrefix,
                                   std::optional<double> minimumNotifyintervalInSec, RequestGenerator requestGenerator,
                                   ResponseReceiver responseReceiver, std::shared_ptr<VelmoraCache> velmoraCache,
                                   CacheRecivier cacheRecivier)
        : Base(std::move(clientPushHandler), std::move(queueExecutor), std::move(observablePathPrefix),
               minimumNotifyintervalInSec, std::move(requestGenerator), std::move(responseReceiver)),
          _velmoraCache(std::move(velmoraCache)),
          cacheRecivier_(std::move(cacheRecivier)) {}

    // Asks the host anew on each call, so the keys match what it holds now. The test matters
    // because calling an empty std::function throws.
    std::shared_ptr<TResponse> GetCachedEntry() const { return cacheRecivier_ ? cacheRecivier_() : nullptr; }

protected:
    std::shared_ptr<TRequest> GenerateRequest(const RequestGenerator& generator,
                                              const ObservablePath& observablePath) override {
        std::shared_ptr<TRequest> request = Base::GenerateRequest(generator, observablePath);
        // A null request is returned untouched. A null entry is passed to CopyCacheKeys when the
        // host has no copy.
        if (request) request->CopyCacheKeys(GetCachedEntry());
        return request;
    }
    void ReceiveResponse(const ResponseReceiver& receiver, const ObservablePath& observablePath,
                         std::shared_ptr<TResponse> response) override {
        // The null test must come first, since IsCacheOk is called through the pointer.
        if (!response || response->IsCacheOk()) return;
        // The receiver gets the object DoCache returns, which need not be the one that arrived.
        std::shared_ptr<TResponse> filed = _velmoraCache ? _velmoraCache->DoCache(response) : response;
        Base::ReceiveResponse(receiver, observablePath, std::move(filed));
    }

    std::shared_ptr<VelmoraCache> _velmoraCache;

private:
    CacheRecivier cacheRecivier_;
};

}  // namespace VelmoraConnector
