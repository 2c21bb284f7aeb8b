/*
 * Defines what VELMORA_RECORD declares in UserImageUpload, once for the program.
 */
#include "connector/records/images/UserImageUpload.h"

#include "connector/json/RecordDefinition.h"

namespace VelmoraConnector {

VELMORA_RECORD_DEFINE(UserImageUpload)

}  // namespace VelmoraConnector
