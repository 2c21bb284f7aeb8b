/*
 * Keeps the macro-generated record definition of RequestCommerceDetails outside its header.
 */
#include "connector/request/catalogue/commerce/RequestCommerceDetails.h"

#include "connector/json/RecordDefinition.h"

namespace VelmoraConnector {

VELMORA_RECORD_DEFINE(RequestCommerceDetails)

}  // namespace VelmoraConnector
