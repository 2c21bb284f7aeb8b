/*
 * Groups the friendship requests as nested classes. Inviting, accepting, declining and terminating
 * each send one friendUserId and get a plain Response, so their uri tells them apart. Listing
 * friends takes no input and yields a cacheable list, while the online check sends a list of ids
 * and has an answer type of its own.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "connector/records/chat/CacheableFriendshipList.h"
#include "connector/records/chat/OnlineStatusResponse.h"
#include "connector/request/Request.h"
#include "connector/response/Response.h"
#include "connector/store/CacheableRequest.h"

namespace VelmoraConnector {

// The friendship requests.
struct FriendRequests {
    class RequestInviteToFriendship : public Request<Response> {
    public:
        // Stays 0 until the caller sets it. The 64-bit type leaves room for ids above 2147483647.
        std::int64_t FriendUserId = 0;

        // Passes the member by reference under its wire key, which starts in lower case unlike the
        // member name. The key is a literal, so renaming the member leaves the wire format
        // unchanged.
        template <class V>
        void Fields(V& v) {
            v("friendUserId", FriendUserId);
        }
        VELMORA_REQUEST(
            RequestInviteToFriendship, Request<Response>,
            {.uri = "friends/inviteFriend",
             .description = "Send friendship invitation to other user - you will not be friends until invite accepted"})
    };

    // Has no invitation id among its fields: the invitation is identified by the other user's id
    // alone.
    class RequestAcceptFriendshipInvite : public Request<Response> {
    public:
        std::int64_t FriendUserId = 0;

        template <class V>
        void Fields(V& v) {
            v("friendUserId", FriendUserId);
        }
        VELMORA_REQUEST(RequestAcceptFriendshipInvite, Request<Response>,
                        {.uri = "friends/acceptInvite", .description = "Accept friendship invitation"})
    };

    // Carries the same single field as RequestAcceptFriendshipInvite, so sending the wrong class
    // of the two gives the opposite reply to the invitation.
    class RequestDeclineFriendshipInvite : public Request<Response> {
    public:
        std::int64_t FriendUserId = 0;

        template <class V>
        void Fields(V& v) {
            v("friendUserId", FriendUserId);
        }
        VELMORA_REQUEST(RequestDeclineFriendshipInvite, Request<Response>,
                        {.uri = "friends/declineInvite", .description = "Decline friendship invitation"})
    };

    class RequestTerminateFriendship : public Request<Response> {
    public:
        std::int64_t FriendUserId = 0;

        template <class V>
        void Fields(V& v) {
            v("friendUserId", FriendUserId);
        }
        VELMORA_REQUEST(RequestTerminateFriendship, Request<Response>,
                        {.uri = "friends/terminateFriendship", .description = "Terminate friendship"})
    };

    // Built on CacheableRequest, unlike the other requests in this group. Its answer covers
    // pending invitations in both directions as well as friends.
    class RequestListFriends : public CacheableRequest<CacheableFriendshipList> {
    public:
        VELMORA_REQUEST_WITHOUT_FIELDS(
            RequestListFriends, CacheableRequest<CacheableFriendshipList>,
            {.uri = "friends/listFriends",
             .description = "List friends and pending invitations sent to you as well as those sent from you"})
    };

    class RequestCheckOnlineStatusForUsers : public Request<OnlineStatusResponse> {
    public:
        // Several users go into one request: ids 7, 12 and 30 make one list under friendsToCheck,
        // not three requests.
        List<std::int64_t> FriendsToCheck;

        template <class V>
        void Fields(V& v) {
            v("friendsToCheck", FriendsToCheck);
        }
        VELMORA_REQUEST(RequestCheckOnlineStatusForUsers, Request<OnlineStatusResponse>,
                        {.uri = "friends/checkOnlineStatus",
                         .description = "Check online status for a list of userIds"})
    };
};

}  // namespace VelmoraConnector
