#include "connector/records/DataDumpRequestStatus.h"

#include "connector/log/CredentialMask.h"

namespace VelmoraConnector {

std::string DataDumpRequestStatus::ToString() const {
    return "[DataDumpRequestStatus] userId: " + std::to_string(userId) + ", email: " + email.value_or("") +
           ", state: " + state.value_or("") + ", password: " + CredentialMask::kMask;
}

}  // namespace VelmoraConnector
