/*
 * Expands the record definition macro for ChatThreadStripped outside its header.
 */
#include "connector/records/chat/ChatThreadStripped.h"

#include "connector/json/RecordDefinition.h"

namespace VelmoraConnector {

VELMORA_RECORD_DEFINE(ChatThreadStripped)

}  // namespace VelmoraConnector
