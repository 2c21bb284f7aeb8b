#pragma once

#include <string>

#include "connector/json/JsonFwd.h"

namespace VelmoraConnector {

// A tree's compact text, byte for byte what JsonValue::dump() writes (and throwing what it
// throws for text that is not UTF-8), written straight into one string: the library's
// serializer puts out a byte at a time through a virtual call. Plain ASCII strings, integers
// and containers are written here; any other value (a string to escape or with bytes beyond
// ASCII, a floating-point number) is handed to dump() itself, so it reads exactly the same.
class JsonTextWriter {
public:
    static std::string Write(const JsonValue& value);

private:
    static void Append(std::string& out, const JsonValue& value);
};

}  // namespace VelmoraConnector
