/*
 * Keeps push listeners in one list per message class and delivers decoded messages to them.
 * ProcessMessage looks up the push type, decodes the payload, then calls the listeners of the
 * resulting class. Listeners may register, deregister or process another message while being
 * called, so removal during a dispatch only marks the entry, and the outermost dispatch erases it
 * at its end.
 */
#include "connector/push/ClientPushHandler.h"

#include <algorithm>
#include <atomic>
#include <exception>

#include "connector/log/ConnectorLog.h"

namespace VelmoraConnector {
namespace {
// The counter is shared by all handlers, so an id from one does not match a registration in
// another. It starts at 1, leaving 0 for a registration without an id.
ListenerId NextListenerId() {
    static std::atomic<ListenerId> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

ListenerId ClientPushHandler::RegisterListener(std::type_index messageType, MessageListener listener) {
    auto registration = std::make_unique<Registration>();
    const ListenerId id = NextListenerId();
    registration->Id = id;
    registration->Listener = std::move(listener);
    listeners_[messageType].push_back(std::move(registration));
    return id;
}

bool ClientPushHandler::DeregisterListener(std::type_index messageType, ListenerId listener) {
    auto found = listeners_.find(messageType);
    if (found == listeners_.end()) return false;
    auto& list = found->second;
    // Skipping marked entries makes a second removal during the same dispatch return false.
    auto at = std::find_if(list.begin(), list.end(),
                           [&](const auto& entry) { return entry->Id == listener && !entry->Removed; });
    if (at == list.end()) return false;
    (*at)->Removed = true;
    // Erasing now would shift the indexes ProcessMessage is walking and could destroy the listener
    // that is running.
    if (dispatching_ > 0) {
        erasePending_ = true;
    } else {
        list.erase(at);
    }
    wrappers_.erase(listener);
    return true;
}

void ClientPushHandler::EraseRemoved() {
    // Goes through every class, as a listener may have removed entries from a list other than its
    // own.
    for (auto& [type, list] : listeners_) {
        std::erase_if(list, [](const auto& entry) { return entry->Removed; });
    }
    erasePending_ = false;
}

std::size_t ClientPushHandler::ListenerCount(std::type_index messageType) const {
    auto found = listeners_.find(messageType);
    if (found == listeners_.end()) return 0;
    return static_cast<std::size_t>(
        std::count_if(found->second.begin(), found->second.end(), [](const auto& entry) { return !entry->Removed; }));
}

void ClientPushHandler::ProcessMessage(const std::string& type, const std::string& payLoad) {
    const auto& mapping = ClientPushMessage::TypeMapping();
    auto kind = mapping.find(type);
    if (kind == mapping.end()) {
        ConnectorLog::Warn("processmessage failed, type=" + type + " could not be parsed.");
        return;
    }
    std::shared_ptr<ClientPushMessage> message;
    try {
        message = kind->second.Decode(payLoad);
    } catch (...) {
        // The payload comes from outside: a broken one must not reach the host as an exception.
        ConnectorLog::Warn("processmessage failed, payload of type=" + type +
                           " could not be decoded: " + ConnectorLog::ExceptionText(std::current_exception()));
        return;
    }
    const std::type_index messageType = kind->second.Type;
    // A count above zero also guarantees that the lookup below finds a list.
    if (ListenerCount(messageType) == 0) {
        ConnectorLog::Warn("got message=" + message->ToString() + " but no listeners are listening to that message");
        return;
    }
    // Listeners added meanwhile wait for the next message; removed ones are skipped. The list
    // may grow while a listener runs, so it is read by index (the map keeps its address).
    std::vector<std::unique_ptr<Registration>>& listeners = listeners_.find(messageType)->second;
    // With 3 entries, a fourth added by the first listener makes the size 4, but the loop still
    // stops after 3.
    const std::size_t count = listeners.size();
    std::size_t called = 0;
    ++dispatching_;
    for (std::size_t i = 0; i < count; ++i) {
        Registration& registration = *listeners[i];
        if (registration.Removed) continue;
        ++called;
        try {
            registration.Listener(messageType, message);
        } catch (...) {
            ConnectorLog::Error("a push message listener failed: " +
                                ConnectorLog::ExceptionText(std::current_exception()));
        }
    }
    // In a nested call the depth drops from 2 to 1 and nothing is erased, because the outer loop
    // still uses its indexes.
    if (--dispatching_ == 0 && erasePending_) EraseRemoved();
    if (ConnectorLog::ShouldLog(LogLevel::Debug)) {
        ConnectorLog::Debug("sent message=" + message->ToString() + " to " + std::to_string(called) + " listeners");
    }
}

}  // namespace VelmoraConnector
