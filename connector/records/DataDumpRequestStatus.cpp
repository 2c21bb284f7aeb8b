/*
 * Expands the record definition macro and builds the printable text of a dump status.
 */
#include "connector/records/DataDumpRequestStatus.h"

#include "connector/json/RecordDefinition.h"
#include "connector/log/CredentialMask.h"

namespace VelmoraConnector {

VELMORA_RECORD_DEFINE(DataDumpRequestStatus)

std::string DataDumpRequestStatus::ToString() const {
    // Unset fields print as empty text; the mask appears even when no password is set.
    return "[DataDumpRequestStatus] userId: " + std::to_string(userId) + ", email: " + email.value_or("") +
           ", state: " + state.value_or("") + ", password: " + CredentialMask::kMask;
}

}  // namespace VelmoraConnector
