#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "connector/push/ObservableHandler.h"
#include "connector/queue/QueueExecutor.h"
#include "connector/request/Request.h"

namespace VelmoraConnector {

// An observable handler that reacts to each notification by asking the server again: it
// builds a request for the notified path, queues it (at the back, one retry) and hands the
// answer, or none on an error, to the response receiver. Answers that arrive after
// Destroy() are dropped.
template <class TRequest, class TResponse = typename TRequest::ResponseType>
class RequestObservableHandler : public ObservableHandler {
    static_assert(std::is_base_of_v<Request<TResponse>, TRequest>, "TRequest must be a Request<TResponse>");

public:
    using RequestGenerator = std::function<std::shared_ptr<TRequest>(const ObservablePath& observablePath)>;
    using ResponseReceiver =
        std::function<void(const ObservablePath& observablePath, std::shared_ptr<TResponse> response)>;

    RequestObservableHandler(std::shared_ptr<ClientPushHandler> clientPushHandler,
                             std::shared_ptr<QueueExecutor> queueExecutor,
                             std::optional<ObservablePath> observablePathPrefix,
                             std::optional<double> minimumNotifyintervalInSec, RequestGenerator requestGenerator,
                             ResponseReceiver responseReceiver)
        : ObservableHandler(std::move(clientPushHandler), std::move(observablePathPrefix), minimumNotifyintervalInSec),
          queueExecutor_(std::move(queueExecutor)),
          requestGenerator_(std::move(requestGenerator)),
          responseReceiver_(std::move(responseReceiver)) {
        NotfiyListeners.Add([this](const ObservablePath& path) { RequestNotify(path); });
    }

    // Requests sent and not answered yet.
    int Outstanding() const { return *outstanding_; }

protected:
    virtual std::shared_ptr<TRequest> GenerateRequest(const RequestGenerator& generator,
                                                      const ObservablePath& observablePath) {
        return generator(observablePath);
    }
    virtual void ReceiveResponse(const ResponseReceiver& receiver, const ObservablePath& observablePath,
                                 std::shared_ptr<TResponse> response) {
        receiver(observablePath, std::move(response));
    }

    void RequestNotify(const ObservablePath& observablePath) {
        if (!requestGenerator_ || !queueExecutor_) return;
        std::shared_ptr<TRequest> request = GenerateRequest(requestGenerator_, observablePath);
        if (!request) return;
        // The queue may answer after this handler is gone: the receiver holds only a weak
        // token of it.
        std::weak_ptr<int> alive = outstanding_;
        ++*outstanding_;
        queueExecutor_->QueueRequest(
            *request,
            [this, alive, observablePath](std::shared_ptr<TResponse> response, std::shared_ptr<Error>) {
                auto token = alive.lock();
                if (!token) return;
                --*token;
                if (IsDestroyed() || !responseReceiver_) return;
                ReceiveResponse(responseReceiver_, observablePath, std::move(response));
            },
            true, 1);
    }

private:
    std::shared_ptr<QueueExecutor> queueExecutor_;
    RequestGenerator requestGenerator_;
    ResponseReceiver responseReceiver_;
    std::shared_ptr<int> outstanding_ = std::make_shared<int>(0);
};

}  // namespace VelmoraConnector
