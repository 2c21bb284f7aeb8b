#include "connector/push/NotifyObservableMessage.h"

namespace VelmoraConnector {

const std::optional<::VelmoraConnector::ObservablePath>& NotifyObservableMessage::ObservablePath() const {
    if (splitFrom_ != ObservablePathAsString) {
        split_.reset();
        if (ObservablePathAsString) split_ = ::VelmoraConnector::ObservablePath::Parse(*ObservablePathAsString);
        splitFrom_ = ObservablePathAsString;
    }
    return split_;
}

}  // namespace VelmoraConnector
