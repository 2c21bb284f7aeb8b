/*
 * Keeps the macro-generated record definition of RequestUpdateUser outside its header.
 */
#include "connector/request/catalogue/RequestUpdateUser.h"

#include "connector/json/RecordDefinition.h"

namespace VelmoraConnector {

VELMORA_RECORD_DEFINE(RequestUpdateUser)

}  // namespace VelmoraConnector
