/*
 * Keeps the macro-generated record definition of RequestReadUsers outside its header.
 */
#include "connector/request/catalogue/RequestReadUsers.h"

#include "connector/json/RecordDefinition.h"

namespace VelmoraConnector {

VELMORA_RECORD_DEFINE(RequestReadUsers)

}  // namespace VelmoraConnector
