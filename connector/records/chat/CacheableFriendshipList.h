/*
 * Keeps three separate lists of User records in one cache entry. The identifier is a constant
 * rather than built from an id, so each instance has the same one.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "connector/records/User.h"
#include "connector/store/CachedResponse.h"

namespace VelmoraConnector {

// Friends, and the invitations received and sent.
class CacheableFriendshipList : public CachedResponse {
public:
    // Holds the established friends only; open invitations are in the two lists below. A List can
    // be null as well as empty, so test it before dereferencing.
    List<User> users;
    List<User> pendingFriendshipRequestsReceived;
    List<User> pendingFriendshipRequestsSent;

    template <class V>
    void Fields(V& v) {
        v("users", users, UserSingleOrArrayConverter{});
        v("pendingFriendshipRequestsReceived", pendingFriendshipRequestsReceived, UserSingleOrArrayConverter{});
        v("pendingFriendshipRequestsSent", pendingFriendshipRequestsSent, UserSingleOrArrayConverter{});
    }
    VELMORA_RECORD(CacheableFriendshipList, CachedResponse)

    std::string CacheIdentifier() const override { return "friendshipList"; }
};

}  // namespace VelmoraConnector
