#pragma once

#include <string>
#include <string_view>

#include "connector/json/JsonFwd.h"

namespace VelmoraConnector {

// Hides the values of credentials (sessions, tickets, passwords, tokens, secrets) in
// texts meant for logs, at any depth of a JSON document.
class CredentialMask {
public:
    static constexpr const char* kMask = "***";

    static bool IsCredentialKey(std::string_view key);
    static void MaskJson(JsonValue& value);
    static std::string MaskedJsonText(const JsonValue& value);
    // A body as received: JSON is masked; the text then has its escape sequences resolved.
    // Text that is not JSON is only unescaped.
    static std::string MaskedBodyText(const std::string& body);
    // Resolves \" \\ \/ \b \f \n \r \t and \uXXXX (surrogate pairs included) to UTF-8.
    static std::string Unescape(std::string_view text);
};

}  // namespace VelmoraConnector
