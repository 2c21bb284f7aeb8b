#include "centre/localisation/TextCase.h"

#include <limits>
#include <string_view>

#include <unicode/bytestream.h>
#include <unicode/casemap.h>
#include <unicode/stringpiece.h>

#include "centre/localisation/CultureName.h"

namespace VokCenterTool {
namespace {

// ICU takes the language part of the culture name ("pt" of "pt-br"); only it changes case rules.
std::string IcuLocale(Language language) {
    const std::string culture = CultureName::GetCultureName(language);
    return culture.substr(0, culture.find('-'));
}

// Full Unicode case mapping of UTF-8 text by map(piece, sink, status).
template <class MapFn>
std::string MapCase(std::string_view text, MapFn map) {
    if (text.empty()) return {};
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<int32_t>::max() / 3)) return std::string(text);
    std::string out;
    out.reserve(text.size());
    icu::StringByteSink<std::string> sink(&out);
    UErrorCode status = U_ZERO_ERROR;
    map(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())), sink, status);
    if (U_FAILURE(status)) return std::string(text);
    return out;
}

}  // namespace

std::string TextCase::ToUpper(std::string_view text, Language language) {
    const std::string locale = IcuLocale(language);
    return MapCase(text, [&](icu::StringPiece piece, icu::ByteSink& sink, UErrorCode& status) {
        icu::CaseMap::utf8ToUpper(locale.c_str(), 0, piece, sink, nullptr, status);
    });
}

std::string TextCase::ToLower(std::string_view text) {
    return MapCase(text, [](icu::StringPiece piece, icu::ByteSink& sink, UErrorCode& status) {
        icu::CaseMap::utf8ToLower("", 0, piece, sink, nullptr, status);
    });
}

}  // namespace VokCenterTool
