/*
 * Loads a help centre from a folder into nested value trees, one per JSON file, and answers
 * lookups by culture name. Load reads each file through the local helpers, fills articles into
 * sections and sections into categories, then stores the tree under its lowercase culture name.
 * Find folds its argument in the same way, so storing and looking up must keep using the same
 * function.
 */
#include "apps/dev-server/helpcentre/HelpCentreContent.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace DevServer {
namespace {

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char may hold for bytes above 127.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("help centre: cannot read " + path.string());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Fetches a required member and turns both failures, absent or of the wrong type, into a
// runtime_error naming the file. A value that is not an object has no members, so it is reported
// as lacking the key.
template <class T>
T Get(const nlohmann::json& object, const char* key, const std::filesystem::path& file) {
    const auto it = object.find(key);
    if (it == object.end()) throw std::runtime_error("help centre: " + file.string() + " lacks \"" + key + "\"");
    try {
        return it->get<T>();
    } catch (const nlohmann::json::exception&) {
        throw std::runtime_error("help centre: " + file.string() + ": \"" + key + "\" has the wrong type");
    }
}

}  // namespace

HelpCentreContent HelpCentreContent::Load(const std::filesystem::path& dir) {
    HelpCentreContent content;
    std::error_code error;
    if (!std::filesystem::is_directory(dir, error)) return content;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::filesystem::path file = entry.path();
        if (file.extension() != ".json") continue;
        nlohmann::json json;
        try {
            json = nlohmann::json::parse(ReadFile(file));
        } catch (const nlohmann::json::exception& e) {
            throw std::runtime_error("help centre: " + file.string() + " is not JSON: " + e.what());
        }
        Culture culture;
        culture.Locale = Lower(file.stem().string());
        for (const auto& c : Get<nlohmann::json>(json, "categories", file)) {
            Category category{Get<std::int64_t>(c, "id", file),
                              Get<std::string>(c, "name", file),
                              c.value("description", std::string()),
                              c.value("position", 0),
                              {}};
            for (const auto& s : c.value("sections", nlohmann::json::array())) {
                // The parent id is copied from the enclosing category, not read from the file, so
                // the two cannot disagree.
                Section section{Get<std::int64_t>(s, "id", file),
                                category.Id,
                                Get<std::string>(s, "name", file),
                                s.value("description", std::string()),
                                s.value("position", 0),
                                {}};
                for (const auto& a : s.value("articles", nlohmann::json::array())) {
                    Article article{Get<std::int64_t>(a, "id", file),
                                    section.Id,
                                    Get<std::string>(a, "title", file),
                                    {},
                                    a.value("position", 0)};
                    // An inline body wins; body_file is required only when body is absent.
                    if (a.contains("body"))
                        article.Body = Get<std::string>(a, "body", file);
                    else
                        article.Body = ReadFile(dir / Get<std::string>(a, "body_file", file));
                    section.Articles.push_back(std::move(article));
                }
                category.Sections.push_back(std::move(section));
            }
            culture.Categories.push_back(std::move(category));
        }
        // pt-BR.json is stored as "pt-br". Files whose names differ only in case share a key, and
        // the one visited later replaces the other.
        content.cultures_[culture.Locale] = std::move(culture);
    }
    return content;
}

// The pointer refers into the map, so it must not outlive this object.
const HelpCentreContent::Culture* HelpCentreContent::Find(const std::string& locale) const {
    const auto it = cultures_.find(Lower(locale));
    return it == cultures_.end() ? nullptr : &it->second;
}

std::vector<std::string> HelpCentreContent::Locales() const {
    std::vector<std::string> locales;
    for (const auto& [locale, culture] : cultures_) locales.push_back(locale);
    return locales;
}

}  // namespace DevServer
