#pragma once

#include <optional>
#include <string>

#include "connector/push/ClientPushMessage.h"
#include "connector/push/ObservablePath.h"

namespace VelmoraConnector {

// "The data at this path has changed": observable handlers watching it ask the server again.
class NotifyObservableMessage : public ClientPushMessage {
public:
    std::optional<std::string> ObservablePathAsString;  // elements joined with "/"

    template <class V>
    void Fields(V& v) {
        v("observablePath", ObservablePathAsString);
    }
    VELMORA_RECORD(NotifyObservableMessage, ClientPushMessage)

    // The path split at every "/"; none when the message carries no path. Split once and
    // kept: every handler a push reaches asks for it.
    const std::optional<::VelmoraConnector::ObservablePath>& ObservablePath() const;

private:
    mutable std::optional<std::string> splitFrom_;
    mutable std::optional<::VelmoraConnector::ObservablePath> split_;
};

}  // namespace VelmoraConnector
