/*
 * Expands the record definition macro for ShareTheLoveResponse outside its header.
 */
#include "connector/records/ShareTheLoveResponse.h"

#include "connector/json/RecordDefinition.h"

namespace VelmoraConnector {

VELMORA_RECORD_DEFINE(ShareTheLoveResponse)

}  // namespace VelmoraConnector
