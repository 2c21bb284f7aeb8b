#pragma once

#include <cstdint>
#include <string>

namespace VelmoraConnector {

// Culture-independent text of values, as the server expects in tracking pairs.
class InvariantText {
public:
    static std::string Of(bool value);  // "True" / "False"
    static std::string Of(std::int64_t value);
    static std::string Of(std::uint64_t value);
    // Shortest text that reads back as the same double; fixed notation for exponents
    // -4..14, else "1.5E+20" style; "NaN", "Infinity", "-Infinity".
    static std::string Of(double value);
};

}  // namespace VelmoraConnector
