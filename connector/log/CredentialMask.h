#pragma once

#include <string>
#include <string_view>

#include "connector/json/JsonFwd.h"

namespace VelmoraConnector {

// Hides the values of credentials (sessions, tickets, passwords, tokens, secrets) in
// texts meant for logs, at any depth; in a {"key": ..., "value": ...} pair (an upload's
// parameters) the value when the key names a credential. Texts are masked in one pass over their bytes,
// without parsing them: the pass works on any bytes (JSON or not, valid UTF-8 or not),
// takes time and memory linear in the text and never recurses.
class CredentialMask {
public:
    static constexpr const char* kMask = "***";

    static bool IsCredentialKey(std::string_view key);
    // Masks a tree in place (a host's decoded answer); walks it with a stack of its own.
    static void MaskJson(JsonValue& value);
    // The tree's compact text, masked.
    static std::string MaskedJsonText(const JsonValue& value);
    // A body as received, masked, with its escape sequences resolved, after `before` (a log
    // line's start, so that the line is made in one buffer). Bytes that are not UTF-8 become
    // U+FFFD.
    static std::string MaskedBodyText(std::string_view body, std::string before = {});
    // The text masked, escape sequences kept as they are.
    static std::string MaskedText(std::string_view text);
    // Resolves \" \\ \/ \b \f \n \r \t and \uXXXX (surrogate pairs included) to UTF-8.
    static std::string Unescape(std::string_view text);
};

}  // namespace VelmoraConnector
