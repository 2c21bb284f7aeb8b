/*
 * Expands the record definition macro for the install count answer.
 */
#include "connector/records/InstallCountResponse.h"

#include "connector/json/RecordDefinition.h"

namespace VelmoraConnector {

VELMORA_RECORD_DEFINE(InstallCountResponse)

}  // namespace VelmoraConnector
