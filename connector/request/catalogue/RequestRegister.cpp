/*
 * Keeps the macro-generated record definition of RequestRegister outside its header.
 */
#include "connector/request/catalogue/RequestRegister.h"

#include "connector/json/RecordDefinition.h"

namespace VelmoraConnector {

VELMORA_RECORD_DEFINE(RequestRegister)

}  // namespace VelmoraConnector
