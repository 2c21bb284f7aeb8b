#pragma once
#include <string>

namespace Ringtower::ContentInternal {

// Finds where a text that the JSON reader refuses goes wrong ("PaintGun.timeBetweenAnimStartAndHit"
// for a 1e400 there), so the refusal names the entry as well as the rule.
class JsonErrorLocator {
public:
    struct Finding {
        std::string entry;   // the dotted path of the entry being read, empty at the top
        std::string rule;    // what is wrong there
        bool syntax = true;  // the text is not JSON at all (else a value is out of reach)
    };
    // Only for a text that fails to parse; a valid text gives an empty finding.
    static Finding Locate(const std::string& text);
};

}  // namespace Ringtower::ContentInternal
