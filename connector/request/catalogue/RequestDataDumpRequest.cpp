/*
 * Expands the record definition macro for RequestDataDumpRequest, declared in the matching header.
 */
#include "connector/request/catalogue/RequestDataDumpRequest.h"

#include "connector/json/RecordDefinition.h"

namespace VelmoraConnector {

VELMORA_RECORD_DEFINE(RequestDataDumpRequest)

}  // namespace VelmoraConnector
