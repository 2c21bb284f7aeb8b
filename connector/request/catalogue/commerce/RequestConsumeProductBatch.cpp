/*
 * Keeps the macro-generated record definition of RequestConsumeProductBatch outside its header.
 */
#include "connector/request/catalogue/commerce/RequestConsumeProductBatch.h"

#include "connector/json/RecordDefinition.h"

namespace VelmoraConnector {

VELMORA_RECORD_DEFINE(RequestConsumeProductBatch)

}  // namespace VelmoraConnector
