/*
 * Keeps the macro-generated record definition of RequestRegisterCustomEvent outside its header.
 */
#include "connector/request/catalogue/RequestRegisterCustomEvent.h"

#include "connector/json/RecordDefinition.h"

namespace VelmoraConnector {

VELMORA_RECORD_DEFINE(RequestRegisterCustomEvent)

}  // namespace VelmoraConnector
