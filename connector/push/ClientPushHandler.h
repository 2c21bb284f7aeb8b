#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "connector/push/ClientPushMessage.h"
#include "connector/push/ListenerId.h"

namespace VelmoraConnector {

// Hands typed push messages to the listeners registered for their class, in registration
// order. Main thread only, like the rest of the connector.
class ClientPushHandler {
public:
    using MessageListener =
        std::function<void(std::type_index messageType, const std::shared_ptr<ClientPushMessage>& message)>;
    template <class T>
    using GenericMessageListener = std::function<void(const std::shared_ptr<T>& message)>;

    // Adds `listener` to the class's list; the id removes it again.
    ListenerId RegisterListener(std::type_index messageType, MessageListener listener);
    // Removes the registration; false when the class has no listener of that id.
    bool DeregisterListener(std::type_index messageType, ListenerId listener);

    // Wraps a typed listener, remembers the wrapper and registers it for class T.
    template <class T>
    ListenerId RegisterListener(GenericMessageListener<T> listener) {
        ListenerId id = RegisterListener(
            typeid(T),
            [listener = std::move(listener)](std::type_index, const std::shared_ptr<ClientPushMessage>& message) {
                // Class T's list only ever gets messages decoded as T (see ProcessMessage).
                listener(std::static_pointer_cast<T>(message));
            });
        wrappers_.emplace(id, std::type_index(typeid(T)));
        return id;
    }
    // Removes a typed listener registered for T; false when no such wrapper is known.
    template <class T>
    bool DeregisterListener(ListenerId listener) {
        auto wrapper = wrappers_.find(listener);
        if (wrapper == wrappers_.end() || wrapper->second != std::type_index(typeid(T))) return false;
        wrappers_.erase(wrapper);
        return DeregisterListener(typeid(T), listener);
    }

    // Decodes `payLoad` as the class of push type `type` and calls that class's listeners.
    // Unknown types and payloads that cannot be decoded are logged and dropped; a listener
    // that throws is logged and the next one is called.
    void ProcessMessage(const std::string& type, const std::string& payLoad);

    std::size_t ListenerCount(std::type_index messageType) const;

private:
    struct Registration {
        ListenerId Id = 0;
        MessageListener Listener;
        bool Removed = false;  // set on removal, so a dispatch under way skips it
    };
    void EraseRemoved();

    // Registrations are erased only when no dispatch is under way, so one running listener
    // may remove any other (or itself) safely.
    std::unordered_map<std::type_index, std::vector<std::unique_ptr<Registration>>> listeners_;
    int dispatching_ = 0;
    bool erasePending_ = false;
    std::unordered_map<ListenerId, std::type_index> wrappers_;  // typed listeners and their class
};

}  // namespace VelmoraConnector
