/*
 * Expands the record definition macro for the exchange rate answer.
 */
#include "connector/records/ExchangeRate.h"

#include "connector/json/RecordDefinition.h"

namespace VelmoraConnector {

VELMORA_RECORD_DEFINE(ExchangeRate)

}  // namespace VelmoraConnector
