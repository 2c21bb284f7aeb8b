/*
 * Expands the record definition macro for OnlineStatus in a single source file.
 */
#include "connector/records/chat/OnlineStatus.h"

#include "connector/json/RecordDefinition.h"

namespace VelmoraConnector {

VELMORA_RECORD_DEFINE(OnlineStatus)

}  // namespace VelmoraConnector
