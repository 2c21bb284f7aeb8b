/*
 * Looks settings up by key and reads their texts as booleans. GetProperty walks the list in order
 * and returns a shared pointer to the entry; ToBool then parses that entry's text anew on each
 * call.
 */
#include "connector/records/Settings.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "connector/json/RecordDefinition.h"

namespace VelmoraConnector {

VELMORA_RECORD_DEFINE(Settings::SettingProperty)
VELMORA_RECORD_DEFINE(Settings::BannerCampaign)
VELMORA_RECORD_DEFINE(Settings)

bool Settings::SettingProperty::ToBool() const {
    if (!value) return false;
    // NUL characters count as blanks besides what isspace accepts. The unsigned char parameter
    // matters: a negative char passed to isspace is undefined behaviour.
    auto isBlank = [](unsigned char c) { return std::isspace(c) || c == '\0'; };
    auto begin = std::find_if_not(value->begin(), value->end(), isBlank);
    // The backward search stops at begin, so a text of blanks alone gives an empty word and ends
    // in the throw below. " True " is cut to "True" and then lowered to "true".
    auto end = std::find_if_not(value->rbegin(), std::make_reverse_iterator(begin), isBlank).base();
    std::string word(begin, end);
    std::transform(word.begin(), word.end(), word.begin(), [](unsigned char c) { return std::tolower(c); });
    if (word == "true") return true;
    if (word == "false") return false;
    throw std::invalid_argument("String '" + *value + "' was not recognized as a valid Boolean.");
}

std::shared_ptr<Settings::SettingProperty> Settings::GetProperty(const std::string& key) const {
    if (!properties) return nullptr;
    for (const auto& property : *properties) {
        // Null entries and entries without a key are skipped. The comparison is case-sensitive,
        // and among duplicate keys the first in the list wins.
        if (property && property->key && *property->key == key) return property;
    }
    return nullptr;
}

}  // namespace VelmoraConnector
