/*
 * Maps a state string to its enum value by exact comparison.
 */
#include "connector/records/DataRequestState.h"

namespace VelmoraConnector {

DataRequestState ParseDataRequestState(const std::optional<std::string>& state) {
    if (!state) return DataRequestState::None;
    if (*state == "PENDING") return DataRequestState::Pending;
    if (*state == "READY") return DataRequestState::Ready;
    if (*state == "EXPIRED") return DataRequestState::Expired;
    // Unknown text such as lower-case "ready" ends here, with the same result as null.
    return DataRequestState::None;
}

}  // namespace VelmoraConnector
