/*
 * Keeps the macro-generated record definition of RequestRegisterEvents outside its header.
 */
#include "connector/request/catalogue/RequestRegisterEvents.h"

#include "connector/json/RecordDefinition.h"

namespace VelmoraConnector {

VELMORA_RECORD_DEFINE(RequestRegisterEvents)

}  // namespace VelmoraConnector
