/*
 * Expands the record definition macro for RequestAutoRegister, declared in the matching header.
 */
#include "connector/request/catalogue/RequestAutoRegister.h"

#include "connector/json/RecordDefinition.h"

namespace VelmoraConnector {

VELMORA_RECORD_DEFINE(RequestAutoRegister)

}  // namespace VelmoraConnector
