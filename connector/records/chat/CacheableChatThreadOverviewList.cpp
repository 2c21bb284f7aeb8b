/*
 * Expands the record definition macro for CacheableChatThreadOverviewList in a single source file.
 */
#include "connector/records/chat/CacheableChatThreadOverviewList.h"

#include "connector/json/RecordDefinition.h"

namespace VelmoraConnector {

VELMORA_RECORD_DEFINE(CacheableChatThreadOverviewList)

}  // namespace VelmoraConnector
