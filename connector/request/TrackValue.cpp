/*
 * Turns a tracking value into invariant-culture text by visiting its variant, with one lambda for
 * each alternative.
 */
#include "connector/request/TrackValue.h"

#include "connector/request/InvariantText.h"

namespace VelmoraConnector {
namespace {
// Merges several lambdas into one callable: it inherits from each and brings their call operators
// into one overload set.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
// Lets Overloaded{...} deduce its lambda types, which C++17 needs spelled out for an aggregate.
template <class... F>
Overloaded(F...) -> Overloaded<F...>;
}  // namespace

// Null gives nullopt, while an empty string stays an empty string.
std::optional<std::string> TrackValue::InvariantText() const {
    // A new variant alternative needs its own lambda here. InvariantText is qualified below
    // because inside this class the bare name means this method.
    return std::visit(
        Overloaded{
            [](std::monostate) -> std::optional<std::string> { return std::nullopt; },
            [](const std::string& text) -> std::optional<std::string> { return text; },
            [](bool flag) -> std::optional<std::string> { return VelmoraConnector::InvariantText::Of(flag); },
            [](std::int64_t n) -> std::optional<std::string> { return VelmoraConnector::InvariantText::Of(n); },
            [](std::uint64_t n) -> std::optional<std::string> { return VelmoraConnector::InvariantText::Of(n); },
            [](double n) -> std::optional<std::string> { return VelmoraConnector::InvariantText::Of(n); },
            [](const Decimal& d) -> std::optional<std::string> { return d.ToString(); },
        },
        value_);
}

}  // namespace VelmoraConnector
