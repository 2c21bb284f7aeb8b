/*
 * Keeps the macro-generated record definition of RequestRegisterPushId outside its header.
 */
#include "connector/request/catalogue/RequestRegisterPushId.h"

#include "connector/json/RecordDefinition.h"

namespace VelmoraConnector {

VELMORA_RECORD_DEFINE(RequestRegisterPushId)

}  // namespace VelmoraConnector
