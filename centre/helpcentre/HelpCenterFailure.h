#pragma once
#include <exception>
#include <string>

namespace VokCenterTool {

// What a failed help-centre list means for the player.
class HelpCenterFailure {
public:
    // The help desk has no such list in the language asked for (it answered 404).
    static bool IsMissingContent(std::exception_ptr error);
    // The transfer itself failed: no connection, a time-out, a certificate refused.
    static bool IsNetworkFailure(std::exception_ptr error);
    // The text that says so in the current language: a network failure asks to check the
    // connection; anything else says the help centre is not available now.
    static std::string Text(std::exception_ptr error);
};

}  // namespace VokCenterTool
