#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace DevServer {

// The help centre the server publishes, one tree per culture, read once from authored files:
// DIR/CULTURE.json lists categories → sections → articles; each article's body is an HTML file
// named by its "body_file" (relative to DIR). Ids are shared between cultures, as translations
// of one help centre are.
class HelpCentreContent {
public:
    struct Article {
        std::int64_t Id = 0;
        std::int64_t SectionId = 0;
        std::string Title;
        std::string Body;
        int Position = 0;
    };
    struct Section {
        std::int64_t Id = 0;
        std::int64_t CategoryId = 0;
        std::string Name;
        std::string Description;
        int Position = 0;
        std::vector<Article> Articles;
    };
    struct Category {
        std::int64_t Id = 0;
        std::string Name;
        std::string Description;
        int Position = 0;
        std::vector<Section> Sections;
    };
    struct Culture {
        std::string Locale;
        std::vector<Category> Categories;
    };

    // Throws std::runtime_error naming the file at fault. A missing folder is an empty centre.
    static HelpCentreContent Load(const std::filesystem::path& dir);

    // Culture names compare without regard to letter case ("pt-BR" is "pt-br").
    const Culture* Find(const std::string& locale) const;
    std::vector<std::string> Locales() const;

private:
    std::map<std::string, Culture> cultures_;
};

}  // namespace DevServer
