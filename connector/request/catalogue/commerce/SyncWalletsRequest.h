#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "connector/records/commerce/CommerceWallet.h"
#include "connector/request/Request.h"

namespace VelmoraConnector {

// Moves the wallets of another account (the device user) to this one.
class SyncWalletsRequest : public Request<CommerceWallet> {
public:
    // The source user; 0 while unset (only the optional field is written, null until set).
    std::int64_t SyncSourceUserId() const { return syncSourceUserId.value_or(0); }
    void SyncSourceUserId(std::int64_t value) { syncSourceUserId = value; }

    std::optional<std::int64_t> syncSourceUserId;

    template <class V>
    void Fields(V& v) {
        v("syncSourceUserId", syncSourceUserId);
    }
    VELMORA_REQUEST(SyncWalletsRequest, Request<CommerceWallet>,
                    {.uri = "commerce/syncWallets",
                     .description = "SyncSourceUserId should be DeviceUserId, UserId should be FacebookUserId",
                     .persisted = true})
};

}  // namespace VelmoraConnector
