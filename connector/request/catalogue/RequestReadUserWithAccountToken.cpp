/*
 * Keeps the macro-generated record definition of RequestReadUserWithAccountToken in one
 * translation unit, outside its header.
 */
#include "connector/request/catalogue/RequestReadUserWithAccountToken.h"

#include "connector/json/RecordDefinition.h"

namespace VelmoraConnector {

VELMORA_RECORD_DEFINE(RequestReadUserWithAccountToken)

}  // namespace VelmoraConnector
