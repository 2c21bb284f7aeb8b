#pragma once
// The article conversion written the slow, direct way: the fifteen cleaning passes one tag prefix
// at a time, erasing in place, then the replacement table one key at a time. The tests, the
// fuzz target and the benchmark hold StringExtension::ConvertHtmlTags to it.
#include <string>
#include <string_view>

#include "centre/text/StringExtension.h"

namespace CentreReference {

inline std::string ConvertHtmlTags(std::string_view source) {
    using VokCenterTool::StringExtension;
    std::string builder(source);
    for (std::string_view tag : StringExtension::Tags) {
        std::size_t found = builder.find(tag);
        while (found != std::string::npos) {
            const std::size_t after = found + tag.size();
            if (after < builder.size() && builder[after] != '>') {
                const std::size_t close = builder.find('>', after);
                if (close != std::string::npos) builder.erase(after, close - after);
            }
            found = builder.find(tag, after);
        }
    }
    for (const auto& [key, value] : StringExtension::ToReplace) {
        std::size_t found = builder.find(key);
        while (found != std::string::npos) {
            builder.replace(found, key.size(), value);
            found = builder.find(key, found + value.size());
        }
    }
    return builder;
}

}  // namespace CentreReference
