/*
 * Expands the record definition macro for CreateShareLinkRequest, declared in the matching header.
 */
#include "connector/request/catalogue/CreateShareLinkRequest.h"

#include "connector/json/RecordDefinition.h"

namespace VelmoraConnector {

VELMORA_RECORD_DEFINE(CreateShareLinkRequest)

}  // namespace VelmoraConnector
