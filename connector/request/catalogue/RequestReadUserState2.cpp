/*
 * Expands the record definition macro for RequestReadUserState2, declared in the matching header.
 */
#include "connector/request/catalogue/RequestReadUserState2.h"

#include "connector/json/RecordDefinition.h"

namespace VelmoraConnector {

VELMORA_RECORD_DEFINE(RequestReadUserState2)

}  // namespace VelmoraConnector
