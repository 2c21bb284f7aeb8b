/*
 * Defines what VELMORA_RECORD declares in ItemWithProduct, once for the program.
 */
#include "connector/records/commerce/ItemWithProduct.h"

#include "connector/json/RecordDefinition.h"

namespace VelmoraConnector {

VELMORA_RECORD_DEFINE(ItemWithProduct)

}  // namespace VelmoraConnector
