// The credential masking on any bytes: it must not crash, its output must be UTF-8, and for a
// body that is a JSON object, no non-empty string value of a credential key may show.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "connector/json/JsonValue.h"
#include "connector/log/CredentialMask.h"

namespace {
using VelmoraConnector::CredentialMask;
using VelmoraConnector::JsonValue;

// Credential values of at least 6 bytes that occur once in the body (so the same bytes elsewhere
// cannot be mistaken for a leak).
void Secrets(const JsonValue& value, const std::string& body, std::vector<std::string>& found) {
    std::vector<const JsonValue*> pending{&value};
    while (!pending.empty()) {
        const JsonValue* current = pending.back();
        pending.pop_back();
        if (current->is_object()) {
            for (const auto& [key, member] : current->items()) {
                if (member.is_structured()) {
                    pending.push_back(&member);
                } else if (CredentialMask::IsCredentialKey(key) && member.is_string()) {
                    const std::string& text = member.get_ref<const std::string&>();
                    if (text.size() >= 6 && body.find(text) == body.rfind(text)) {
                        found.push_back(text);
                    }
                }
            }
        } else if (current->is_array()) {
            for (const auto& element : *current) pending.push_back(&element);
        }
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string body(reinterpret_cast<const char*>(data), size);
    std::string masked;
    try {
        masked = CredentialMask::MaskedBodyText(body);
        (void)CredentialMask::MaskedText(body);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "masking threw: %s\n", failure.what());
        std::abort();
    }
    try {
        (void)JsonValue(masked).dump(-1, ' ', false, JsonValue::error_handler_t::strict);
    } catch (const std::exception&) {
        std::fprintf(stderr, "the masked text is not UTF-8\n");
        std::abort();
    }
    // Escapes resolved elsewhere could spell a value out again; such bodies only check the rest.
    if (size < 4096 && body.find('\\') == std::string::npos) {
        const JsonValue tree = JsonValue::parse(body, nullptr, false);
        if (!tree.is_discarded()) {
            std::vector<std::string> secrets;
            Secrets(tree, body, secrets);
            for (const auto& secret : secrets) {
                if (masked.find(secret) != std::string::npos) {
                    std::fprintf(stderr, "credential shown: %s\n", secret.c_str());
                    std::abort();
                }
            }
        }
    }
    return 0;
}
