#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "connector/request/Decimal.h"

namespace VelmoraConnector {

// A value of a tracking pair before it becomes text: null, text, or a number or boolean
// that is written in the invariant culture.
class TrackValue {
public:
    TrackValue() = default;
    TrackValue(std::nullptr_t) {}
    TrackValue(std::string text) : value_(std::move(text)) {}
    TrackValue(const char* text) {
        if (text != nullptr) value_ = std::string(text);
    }
    TrackValue(std::optional<std::string> text) {
        if (text) value_ = std::move(*text);
    }
    TrackValue(bool flag) : value_(flag) {}
    TrackValue(int number) : value_(static_cast<std::int64_t>(number)) {}
    TrackValue(long number) : value_(static_cast<std::int64_t>(number)) {}
    TrackValue(long long number) : value_(static_cast<std::int64_t>(number)) {}
    TrackValue(unsigned number) : value_(static_cast<std::uint64_t>(number)) {}
    TrackValue(unsigned long number) : value_(static_cast<std::uint64_t>(number)) {}
    TrackValue(unsigned long long number) : value_(static_cast<std::uint64_t>(number)) {}
    TrackValue(float number) : value_(static_cast<double>(number)) {}
    TrackValue(double number) : value_(number) {}
    TrackValue(Decimal number) : value_(number) {}

    bool IsNull() const { return std::holds_alternative<std::monostate>(value_); }
    // The invariant-culture text ("True"/"False", a point as decimal mark); null for null.
    std::optional<std::string> InvariantText() const;

private:
    std::variant<std::monostate, std::string, bool, std::int64_t, std::uint64_t, double, Decimal> value_;
};

}  // namespace VelmoraConnector
