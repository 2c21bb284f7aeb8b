/*
 * Keeps the macro-generated record definition of RequestGetMultipleBalances outside its header.
 */
#include "connector/request/catalogue/commerce/RequestGetMultipleBalances.h"

#include "connector/json/RecordDefinition.h"

namespace VelmoraConnector {

VELMORA_RECORD_DEFINE(RequestGetMultipleBalances)

}  // namespace VelmoraConnector
