/*
 * Caches the parsed form of the message's path text and parses again when the text differs from
 * the one last split.
 */
#include "connector/push/NotifyObservableMessage.h"

#include "connector/json/RecordDefinition.h"

namespace VelmoraConnector {

VELMORA_RECORD_DEFINE(NotifyObservableMessage)

const std::optional<::VelmoraConnector::ObservablePath>& NotifyObservableMessage::ObservablePath() const {
    // With no text ever set both sides are empty, so none is returned without parsing.
    if (splitFrom_ != ObservablePathAsString) {
        split_.reset();
        if (ObservablePathAsString) split_ = ::VelmoraConnector::ObservablePath::Parse(*ObservablePathAsString);
        splitFrom_ = ObservablePathAsString;
    }
    return split_;
}

}  // namespace VelmoraConnector
