/*
 * Expands the record definition macro for AcceptTermsRequest, declared in the matching header.
 */
#include "connector/request/catalogue/AcceptTermsRequest.h"

#include "connector/json/RecordDefinition.h"

namespace VelmoraConnector {

VELMORA_RECORD_DEFINE(AcceptTermsRequest)

}  // namespace VelmoraConnector
