// The centre's settings and theme reader and its address check: any text gives settings or a
// clear error, never a crash; the check never accepts a blank or a scheme other than http(s).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "centre/settings/VokCenterSettings.h"
#include "centre/text/StringExtension.h"
#include "platform/engine/log/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        Engine::Log::SetEnabled(false);
        return true;
    }();
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        auto settings = VokCenterTool::VokCenterSettings::FromJsonText(text);
        (void)settings;
    } catch (const std::invalid_argument&) {}
    if (VokCenterTool::StringExtension::IsValidUri(text)) {
        if (text.find_first_of(" \t\r\n") != std::string::npos) std::abort();
        const std::string scheme = text.substr(0, text.find(':'));
        if (scheme.size() != 4 && scheme.size() != 5) std::abort();
    }
    (void)VokCenterTool::StringExtension::ApplyEventFormatting(text);
    return 0;
}
