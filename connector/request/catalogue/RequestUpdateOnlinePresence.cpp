/*
 * Keeps the macro-generated record definition of RequestUpdateOnlinePresence outside its header.
 */
#include "connector/request/catalogue/RequestUpdateOnlinePresence.h"

#include "connector/json/RecordDefinition.h"

namespace VelmoraConnector {

VELMORA_RECORD_DEFINE(RequestUpdateOnlinePresence)

}  // namespace VelmoraConnector
