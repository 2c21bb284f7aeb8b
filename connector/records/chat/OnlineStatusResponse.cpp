/*
 * Expands the record definition macro for OnlineStatusResponse outside its header.
 */
#include "connector/records/chat/OnlineStatusResponse.h"

#include "connector/json/RecordDefinition.h"

namespace VelmoraConnector {

VELMORA_RECORD_DEFINE(OnlineStatusResponse)

}  // namespace VelmoraConnector
