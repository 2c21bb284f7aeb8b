/*
 * Holds the field code that CacheableRequest's overrides call after the base request's fields.
 * Being outside the template, it is compiled once instead of for each T.
 */
#include "connector/store/CacheableRequest.h"

#include "connector/json/RecordDefinition.h"

namespace VelmoraConnector {

void CacheableRequestFields::Write(JsonWriter& writer, const std::optional<std::string>& status,
                                   const std::optional<std::string>& cacheKey,
                                   const std::optional<std::string>& cacheTimestamp) {
    // Names and order have to match CacheableRequest::Fields and Read below, or a written request
    // would not read back.
    writer("status", status);
    writer("cacheKey", cacheKey);
    writer("cacheTimestamp", cacheTimestamp);
}

void CacheableRequestFields::Read(JsonReader& reader, std::optional<std::string>& status,
                                  std::optional<std::string>& cacheKey, std::optional<std::string>& cacheTimestamp) {
    reader("status", status);
    reader("cacheKey", cacheKey);
    reader("cacheTimestamp", cacheTimestamp);
}

}  // namespace VelmoraConnector
