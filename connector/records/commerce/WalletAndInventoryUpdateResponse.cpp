/*
 * Defines what VELMORA_RECORD declares in WalletAndInventoryUpdateResponse, once for the program.
 */
#include "connector/records/commerce/WalletAndInventoryUpdateResponse.h"

#include "connector/json/RecordDefinition.h"

namespace VelmoraConnector {

VELMORA_RECORD_DEFINE(WalletAndInventoryUpdateResponse)

}  // namespace VelmoraConnector
