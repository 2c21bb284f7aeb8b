/*
 * Turns the authored help content into ready JSON answers and hands them to a fake help desk.
 * Answers() walks locale, category, section and article, and stores one list text per level under
 * its address suffix. The constructor builds that map on first use and gives every text to its own
 * desk_, so each instance can answer all lists as soon as it exists.
 */
#include "bench/centre/ShippedHelpDesk.h"

#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "apps/dev-server/helpcentre/HelpCentreContent.h"

namespace CentreBench {
namespace {

using DevServer::HelpCentreContent;
using nlohmann::json;

// Every list of every culture by the end of its address ("/en-us/categories.json", ...).
std::map<std::string, std::string> Answers() {
    const HelpCentreContent content = HelpCentreContent::Load(HELPCENTRE_CONTENT_DIR);
    std::map<std::string, std::string> answers;
    for (const std::string& locale : content.Locales()) {
        const std::string base = "/" + locale + "/";
        // An explicit array, because a default json value would dump as null instead of [] when a
        // culture has no categories.
        json categories = json::array();
        for (const auto& category : content.Find(locale)->Categories) {
            categories.push_back({{"id", category.Id}, {"name", category.Name}, {"position", category.Position}});
            json sections = json::array();
            for (const auto& section : category.Sections) {
                sections.push_back({{"id", section.Id}, {"name", section.Name}, {"category_id", category.Id}});
                json articles = json::array();
                for (const auto& article : section.Articles)
                    articles.push_back({{"id", article.Id},
                                        {"section_id", section.Id},
                                        {"title", article.Title},
                                        {"body", article.Body}});
                // Written after the article loop, so a section without articles still gets an
                // entry with count 0. A section with id 12 in en-us lands under
                // "/en-us/sections/12/articles.json". The null next_page marks the list as
                // complete in one page.
                answers[base + "sections/" + std::to_string(section.Id) + "/articles.json"] =
                    json{{"articles", articles}, {"count", articles.size()}, {"next_page", nullptr}}.dump();
            }
            answers[base + "categories/" + std::to_string(category.Id) + "/sections.json"] =
                json{{"sections", sections}, {"count", sections.size()}, {"next_page", nullptr}}.dump();
        }
        answers[base + "categories.json"] =
            json{{"categories", categories}, {"count", categories.size()}, {"next_page", nullptr}}.dump();
    }
    return answers;
}

}  // namespace

ShippedHelpDesk::ShippedHelpDesk() {
    // Static, so the content is loaded and serialised once per process; later instances only pass
    // on the finished texts.
    static const std::map<std::string, std::string> answers = Answers();
    for (const auto& [suffix, json] : answers) desk_.Answer(suffix, json);
}

}  // namespace CentreBench
