#pragma once
#include <cstdint>
#include <string>
#include <variant>

namespace Host {

// An argument to, or the result of, a method of the host activity: nothing, a boolean, an
// integer, a number or a text, as the platform's managed runtime passes them.
using HostValue = std::variant<std::monostate, bool, std::int64_t, double, std::string>;

// "bool", "string", ... for messages about a value of the wrong kind.
const char* HostValueKind(const HostValue& value);

}  // namespace Host
