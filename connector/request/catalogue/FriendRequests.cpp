/*
 * Expands the record definition macro for each friendship request. They are nested classes, so
 * each is named through FriendRequests, and a request added to the header needs its line here.
 */
#include "connector/request/catalogue/FriendRequests.h"

#include "connector/json/RecordDefinition.h"

namespace VelmoraConnector {

VELMORA_RECORD_DEFINE(FriendRequests::RequestInviteToFriendship)
VELMORA_RECORD_DEFINE(FriendRequests::RequestAcceptFriendshipInvite)
VELMORA_RECORD_DEFINE(FriendRequests::RequestDeclineFriendshipInvite)
VELMORA_RECORD_DEFINE(FriendRequests::RequestTerminateFriendship)
VELMORA_RECORD_DEFINE(FriendRequests::RequestListFriends)
VELMORA_RECORD_DEFINE(FriendRequests::RequestCheckOnlineStatusForUsers)

}  // namespace VelmoraConnector
