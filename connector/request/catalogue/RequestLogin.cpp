/*
 * Expands the record definition macro for RequestLogin, declared in the matching header.
 */
#include "connector/request/catalogue/RequestLogin.h"

#include "connector/json/RecordDefinition.h"

namespace VelmoraConnector {

VELMORA_RECORD_DEFINE(RequestLogin)

}  // namespace VelmoraConnector
