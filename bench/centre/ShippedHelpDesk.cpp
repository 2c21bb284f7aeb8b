#include "bench/centre/ShippedHelpDesk.h"

#include <chrono>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "apps/dev-server/helpcentre/HelpCentreContent.h"
#include "centre/helpcentre/client/RequestManager.h"

namespace CentreBench {
namespace {

using DevServer::HelpCentreContent;
using nlohmann::json;

// Every list of every culture by the end of its address, made once.
std::map<std::string, std::string> Answers() {
    const HelpCentreContent content = HelpCentreContent::Load(HELPCENTRE_CONTENT_DIR);
    std::map<std::string, std::string> answers;
    for (const std::string& locale : content.Locales()) {
        const std::string base = "/" + locale + "/";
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
    static const std::map<std::string, std::string> answers = Answers();
    VokCenterTool::RequestManager::Instance().Cache().Clear();
    VokCenterTool::RequestManager::Instance().Requests().Downloader =
        [requests = requests_](const std::string& address, const VokCenterTool::VokWebClient&) -> std::string {
        ++*requests;
        const auto at = address.find("/help_center");
        if (at != std::string::npos)
            if (auto it = answers.find(address.substr(at + 12)); it != answers.end()) return it->second;
        throw std::runtime_error("no such list: " + address);
    };
}

ShippedHelpDesk::~ShippedHelpDesk() {
    VokCenterTool::RequestManager::Instance().Requests().Downloader =
        [](const std::string& address, const VokCenterTool::VokWebClient&) -> std::string {
        throw std::runtime_error("offline: " + address);
    };
    // Downloads still on the pool hold the counter; let them finish before it goes.
    for (int i = 0; i < 500 && requests_.use_count() > 1; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    VokCenterTool::RequestManager::Instance().Cache().Clear();
}

}  // namespace CentreBench
