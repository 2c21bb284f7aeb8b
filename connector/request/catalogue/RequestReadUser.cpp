/*
 * Expands the record definition macro for RequestReadUser, declared in the matching header.
 */
#include "connector/request/catalogue/RequestReadUser.h"

#include "connector/json/RecordDefinition.h"

namespace VelmoraConnector {

VELMORA_RECORD_DEFINE(RequestReadUser)

}  // namespace VelmoraConnector
