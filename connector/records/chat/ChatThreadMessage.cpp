/*
 * Expands the record definition macro for ChatThreadMessage in a single source file.
 */
#include "connector/records/chat/ChatThreadMessage.h"

#include "connector/json/RecordDefinition.h"

namespace VelmoraConnector {

VELMORA_RECORD_DEFINE(ChatThreadMessage)

}  // namespace VelmoraConnector
