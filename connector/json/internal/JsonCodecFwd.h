#pragma once

namespace VelmoraConnector {

// How one C++ field type is written to and read from JSON; specialised in JsonCodec.h.
template <class T, class Enable = void>
struct JsonCodec;

}  // namespace VelmoraConnector
