#pragma once
#include <stdexcept>
#include <string>

namespace Ringtower {

// Authored content that breaks a rule of the game; the message names the file, the entry and
// the rule, so a designer can mend the data without reading code.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Ringtower
