/*
 * Defines what VELMORA_RECORD declares in ImageList, once for the program.
 */
#include "connector/records/images/ImageList.h"

#include "connector/json/RecordDefinition.h"

namespace VelmoraConnector {

VELMORA_RECORD_DEFINE(ImageList)

}  // namespace VelmoraConnector
