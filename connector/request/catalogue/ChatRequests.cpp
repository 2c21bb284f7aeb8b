/*
 * Expands the record definition macro for the chat requests; being nested classes, they are named
 * through ChatRequests.
 */
#include "connector/request/catalogue/ChatRequests.h"

#include "connector/json/RecordDefinition.h"

namespace VelmoraConnector {

VELMORA_RECORD_DEFINE(ChatRequests::RequestAllMyChatThreads)
VELMORA_RECORD_DEFINE(ChatRequests::RequestGetChatThread)
VELMORA_RECORD_DEFINE(ChatRequests::RequestStartNewChatThread)
VELMORA_RECORD_DEFINE(ChatRequests::RequestSendMessageToThread)

}  // namespace VelmoraConnector
