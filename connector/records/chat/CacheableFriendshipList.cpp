/*
 * Expands the record definition macro for CacheableFriendshipList outside its header.
 */
#include "connector/records/chat/CacheableFriendshipList.h"

#include "connector/json/RecordDefinition.h"

namespace VelmoraConnector {

VELMORA_RECORD_DEFINE(CacheableFriendshipList)

}  // namespace VelmoraConnector
