/*
 * Expands the record definition macro for the Item record.
 */
#include "connector/records/Item.h"

#include "connector/json/RecordDefinition.h"

namespace VelmoraConnector {

VELMORA_RECORD_DEFINE(Item)

}  // namespace VelmoraConnector
