// Article HTML as a help desk might send it: StringExtension::ConvertHtmlTags must give exactly
// what the direct reading of the conversion gives, for any bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "centre/text/StringExtension.h"
#include "tests/centre/reference/HtmlReference.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view html(reinterpret_cast<const char*>(data), size);
    if (VokCenterTool::StringExtension::ConvertHtmlTags(html) != CentreReference::ConvertHtmlTags(html)) std::abort();
    return 0;
}
