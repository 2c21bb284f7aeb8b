/*
 * Turns pushes and elapsed time into listener calls. A push whose path lies under the prefix
 * arrives through the registered callback, and Update() adds up frame times until the interval is
 * exceeded; both end in Notify(), which checks the stopped and destroyed flags and restarts the
 * interval.
 */
#include "connector/push/ObservableHandler.h"

#include "connector/log/ConnectorLog.h"
#include "connector/queue/SystemClock.h"

namespace VelmoraConnector {

ObservableHandler::ObservableHandler(std::shared_ptr<ClientPushHandler> clientPushHandler,
                                     ObservablePath observablePath)
    : ObservableHandler(std::move(clientPushHandler), std::optional<ObservablePath>(std::move(observablePath)),
                        std::nullopt) {}

ObservableHandler::ObservableHandler(std::shared_ptr<ClientPushHandler> clientPushHandler,
                                     std::optional<ObservablePath> observablePathPrefix,
                                     std::optional<double> minimumNotifyintervalInSec)
    : ObservablePathPrefix(std::move(observablePathPrefix)),
      _clientPushHandler(std::move(clientPushHandler)),
      _minimumNotifyintervalInSec(minimumNotifyintervalInSec),
      clock_(std::make_shared<SystemClock>()) {
    // Starting from the present keeps the first Update() from counting the clock's whole reading
    // as one frame.
    lastTick_ = clock_->Now();
    if (_clientPushHandler) {
        // The callback captures this, so the registration has to be removed before the object is
        // gone.
        registration_ = _clientPushHandler->RegisterListener<NotifyObservableMessage>(
            [this](const std::shared_ptr<NotifyObservableMessage>& message) { OnClientPushNotify(message); });
    }
}

ObservableHandler::~ObservableHandler() {
    Destroy();
}

void ObservableHandler::Notify() {
    Notify(ObservablePathPrefix.value_or(ObservablePath()));
}

void ObservableHandler::Notify(const ObservablePath& observablePath) {
    if (_stopped || _destroyed) return;
    // Pushed and manual notifications also restart the interval, so a timed one follows only after
    // a full quiet interval.
    _timeSinceLastNotify = 0;
    NotfiyListeners.Invoke(observablePath);
}

void ObservableHandler::Update() {
    const double now = clock_->Now();
    const double frame = now - lastTick_;
    // Moved on even without an interval, so each frame's time is measured once.
    lastTick_ = now;
    if (_destroyed || !_minimumNotifyintervalInSec) return;
    // Time is added while paused too, so an overdue handler notifies on the first Update() after
    // Unpause(). The comparison is strict: with an interval of 5, a sum of exactly 5 still waits.
    _timeSinceLastNotify += frame;
    // While stopped the sum keeps growing and each frame tries again; Notify sends nothing.
    if (_timeSinceLastNotify > *_minimumNotifyintervalInSec && !_paused) Notify();
}

void ObservableHandler::Destroy() {
    if (_destroyed) return;
    _destroyed = true;
    if (_clientPushHandler && registration_ != 0) {
        _clientPushHandler->DeregisterListener<NotifyObservableMessage>(registration_);
    }
    registration_ = 0;
}

void ObservableHandler::SetClock(std::shared_ptr<IClock> clock) {
    clock_ = clock ? std::move(clock) : std::make_shared<SystemClock>();
    // Readings of two clocks cannot be subtracted from each other, so measuring starts afresh.
    lastTick_ = clock_->Now();
}

std::string ObservableHandler::ToString() const {
    return "ObservableHandler{prefix=" + (ObservablePathPrefix ? ObservablePathPrefix->ToString() : "none") + "}";
}

void ObservableHandler::OnClientPushNotify(const std::shared_ptr<NotifyObservableMessage>& message) {
    if (!ObservablePathPrefix || _destroyed) return;
    const auto& path = message->ObservablePath();
    if (!path) {
        ConnectorLog::Debug("notifyObservableRequestMessage=" + message->ToString() + " has no path");
        return;
    }
    // With the prefix chats, a push for chats/chatThread/77 passes, and the listeners get that
    // full path, not the prefix.
    if (!path->BeginsWith(*ObservablePathPrefix)) return;
    if (ConnectorLog::ShouldLog(LogLevel::Debug)) {
        ConnectorLog::Debug("notifyObservableRequestMessage=" + message->ToString() + " notifies " + ToString());
    }
    Notify(*path);
}

}  // namespace VelmoraConnector
