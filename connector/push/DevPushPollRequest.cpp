/*
 * Instantiates VELMORA_RECORD_DEFINE for DevPushPollRequest, whose fields the header lists.
 */
#include "connector/push/DevPushPollRequest.h"

#include "connector/json/RecordDefinition.h"

namespace VelmoraConnector {

VELMORA_RECORD_DEFINE(DevPushPollRequest)

}  // namespace VelmoraConnector
