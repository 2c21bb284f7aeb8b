/*
 * Expands the record definition macro for Response, once for the program.
 */
#include "connector/response/Response.h"

#include "connector/json/RecordDefinition.h"

namespace VelmoraConnector {

VELMORA_RECORD_DEFINE(Response)

}  // namespace VelmoraConnector
