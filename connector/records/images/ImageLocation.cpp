/*
 * Defines what VELMORA_RECORD declares in ImageLocation, once for the program.
 */
#include "connector/records/images/ImageLocation.h"

#include "connector/json/RecordDefinition.h"

namespace VelmoraConnector {

VELMORA_RECORD_DEFINE(ImageLocation)

}  // namespace VelmoraConnector
