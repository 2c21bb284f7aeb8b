/*
 * Expands the record definition macro for CommercePrice outside its header.
 */
#include "connector/records/commerce/CommercePrice.h"

#include "connector/json/RecordDefinition.h"

namespace VelmoraConnector {

VELMORA_RECORD_DEFINE(CommercePrice)

}  // namespace VelmoraConnector
