/*
 * Expands the record definition macro for GetPrivacyRequestStatusRequest, declared in the matching
 * header.
 */
#include "connector/request/catalogue/GetPrivacyRequestStatusRequest.h"

#include "connector/json/RecordDefinition.h"

namespace VelmoraConnector {

VELMORA_RECORD_DEFINE(GetPrivacyRequestStatusRequest)

}  // namespace VelmoraConnector
