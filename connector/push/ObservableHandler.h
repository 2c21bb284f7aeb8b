#pragma once

#include <memory>
#include <optional>
#include <string>

#include "connector/push/ClientPushHandler.h"
#include "connector/push/NotifyListenerList.h"
#include "connector/push/NotifyObservableMessage.h"
#include "connector/push/ObservablePath.h"
#include "connector/queue/IClock.h"

namespace VelmoraConnector {

// Watches a path: a push for it, or for any longer path below it, notifies the listeners;
// with an interval the handler also notifies itself when that much time has passed since
// its last notification. The host calls Update() once per frame. The handler registers
// itself with the push handler, so it is neither copied nor moved; Destroy() (also run by
// the destructor) ends it for good.
class ObservableHandler {
public:
    using NotifyListener = NotifyListenerList::NotifyListener;

    ObservableHandler(std::shared_ptr<ClientPushHandler> clientPushHandler, ObservablePath observablePath);
    ObservableHandler(std::shared_ptr<ClientPushHandler> clientPushHandler,
                      std::optional<ObservablePath> observablePathPrefix,
                      std::optional<double> minimumNotifyintervalInSec);
    virtual ~ObservableHandler();
    ObservableHandler(const ObservableHandler&) = delete;
    ObservableHandler& operator=(const ObservableHandler&) = delete;

    std::optional<ObservablePath> ObservablePathPrefix;  // none: pushes are ignored
    NotifyListenerList NotfiyListeners;

    // Notify with the prefix (an empty path without one) / with the given path; nothing
    // happens while stopped or after Destroy().
    void Notify();
    void Notify(const ObservablePath& observablePath);

    // Pausing suspends the timed notifications only; stopping suspends all.
    void Pause() { _paused = true; }
    void Unpause() { _paused = false; }
    void Start() { _stopped = false; }
    void Stop() { _stopped = true; }
    bool IsPaused() const { return _paused; }
    bool IsStopped() const { return _stopped; }
    bool IsDestroyed() const { return _destroyed; }

    // The per-frame step: the timed notification.
    void Update();
    // Final: removes the handler's registration with the push handler.
    void Destroy();

    // The clock Update() measures frames with (a monotonic clock unless replaced).
    void SetClock(std::shared_ptr<IClock> clock);
    double TimeSinceLastNotify() const { return _timeSinceLastNotify; }

    // "ObservableHandler{prefix=chats/chatThread/77}".
    std::string ToString() const;

protected:
    void OnClientPushNotify(const std::shared_ptr<NotifyObservableMessage>& message);

    std::shared_ptr<ClientPushHandler> _clientPushHandler;
    std::optional<double> _minimumNotifyintervalInSec;
    double _timeSinceLastNotify = 0;
    bool _paused = false;
    bool _stopped = false;
    bool _destroyed = false;

private:
    ListenerId registration_ = 0;
    std::shared_ptr<IClock> clock_;
    double lastTick_ = 0;
};

}  // namespace VelmoraConnector
