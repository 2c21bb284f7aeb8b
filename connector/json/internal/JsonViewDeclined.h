#pragma once

namespace VelmoraConnector {

// Thrown inside view reading when a value cannot be read there exactly as the tree reader
// would read it (a wrong kind, raw JSON, a converter or record that reads only trees).
// The caller then reads the text with the tree reader, which gives the exact result or
// error. Not a std::exception, so no handler on the way mistakes it for a failure.
struct JsonViewDeclined {};

}  // namespace VelmoraConnector
