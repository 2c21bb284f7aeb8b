/*
 * Expands the record definition macro for CommerceProduct in a single source file.
 */
#include "connector/records/commerce/CommerceProduct.h"

#include "connector/json/RecordDefinition.h"

namespace VelmoraConnector {

VELMORA_RECORD_DEFINE(CommerceProduct)

}  // namespace VelmoraConnector
