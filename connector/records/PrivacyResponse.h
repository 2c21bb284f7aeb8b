/*
 * Bundles a dump status and a removal status, each behind a pointer that stays null until set.
 */
#pragma once

#include <memory>

#include "connector/records/DataDumpRequestStatus.h"
#include "connector/records/DataRemovalRequestStatus.h"
#include "connector/response/Response.h"

namespace VelmoraConnector {

// The common answer of the privacy requests.
class PrivacyResponse : public Response {
public:
    // Copies of this pointer share one status object, so a change through one shows in the others.
    std::shared_ptr<DataDumpRequestStatus> dataRequestStatus;
    std::shared_ptr<DataRemovalRequestStatus> dataRemovalStatus;

    template <class V>
    void Fields(V& v) {
        v("dataRequestStatus", dataRequestStatus);
        v("dataRemovalStatus", dataRemovalStatus);
    }
    VELMORA_RECORD(PrivacyResponse, Response)

    bool HasDataDumpStatus() const { return dataRequestStatus != nullptr; }
    // Either status can be present without the other, so test each before dereferencing it.
    bool HasDataRemovalStatus() const { return dataRemovalStatus != nullptr; }
};

}  // namespace VelmoraConnector
