/*
 * Defines what VELMORA_RECORD declares in ImageUpload, once for the program.
 */
#include "connector/records/images/ImageUpload.h"

#include "connector/json/RecordDefinition.h"

namespace VelmoraConnector {

VELMORA_RECORD_DEFINE(ImageUpload)

}  // namespace VelmoraConnector
