/*
 * Keeps the macro-generated record definition of SyncWalletsRequest outside its header.
 */
#include "connector/request/catalogue/commerce/SyncWalletsRequest.h"

#include "connector/json/RecordDefinition.h"

namespace VelmoraConnector {

VELMORA_RECORD_DEFINE(SyncWalletsRequest)

}  // namespace VelmoraConnector
