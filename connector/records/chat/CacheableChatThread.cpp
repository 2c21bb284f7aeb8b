/*
 * Expands the record definition macro for CacheableChatThread outside its header.
 */
#include "connector/records/chat/CacheableChatThread.h"

#include "connector/json/RecordDefinition.h"

namespace VelmoraConnector {

VELMORA_RECORD_DEFINE(CacheableChatThread)

}  // namespace VelmoraConnector
