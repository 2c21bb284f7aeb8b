// Feeds arbitrary bytes to the string-table loader as a culture's table. Whatever comes in, the
// table must parse or be refused without touching what was loaded, every value must be well-formed
// UTF-8, line-break markers must go, and capitals must work on every value.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include <unicode/ustring.h>

#include "centre/localisation/EscapeDecoder.h"
#include "centre/localisation/Language.h"
#include "centre/localisation/StringTable.h"
#include "centre/localisation/TextCase.h"

namespace {

bool IsWellFormedUtf8(const std::string& s) {
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    u_strFromUTF8(nullptr, 0, &length, s.data(), static_cast<int32_t>(s.size()), &status);
    return status == U_BUFFER_OVERFLOW_ERROR || U_SUCCESS(status) || s.empty();
}

void Check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    using VokCenterTool::StringTable;
    StringTable::Map table = {{"kept", "unless the text parses"}};
    if (StringTable::Parse(text, table)) {
        for (const auto& [key, value] : table) {
            Check(IsWellFormedUtf8(value));
            for (auto language :
                 {VokCenterTool::Language::TR, VokCenterTool::Language::DE, VokCenterTool::Language::EL}) {
                Check(!VokCenterTool::TextCase::ToUpper(value, language).empty() || value.empty());
            }
        }
    } else {
        Check(table.size() == 1 && table.count("kept") == 1);
    }
    // The decoders on their own, over the raw bytes.
    const std::string value = StringTable::DecodeValue(text);
    Check(IsWellFormedUtf8(value));
    if (text.find('\\') == std::string_view::npos) Check(value.find("{BR}") == std::string::npos);
    const std::string decoded = VokCenterTool::EscapeDecoder::Decode(text);
    Check(decoded.size() <= size * 4 + 1);
    return 0;
}
