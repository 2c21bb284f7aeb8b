#include "connector/push/NotifyObservableMessage.h"

namespace VelmoraConnector {

std::optional<::VelmoraConnector::ObservablePath> NotifyObservableMessage::ObservablePath() const {
    if (!ObservablePathAsString) return std::nullopt;
    return ::VelmoraConnector::ObservablePath::Parse(*ObservablePathAsString);
}

}  // namespace VelmoraConnector
