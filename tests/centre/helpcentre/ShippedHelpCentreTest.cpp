// The help centre the local help desk publishes: every culture it serves holds the English
// entries, its articles show as the labels draw them, and they name the buttons as the game and
// the centre label them.
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "centre/localisation/CultureName.h"
#include "centre/text/StringExtension.h"
#include "tests/centre/localisation/LocalisationFixture.h"

namespace VokCenterTool::Tests {
namespace {

const std::filesystem::path kContent = HELPCENTRE_CONTENT_DIR;

std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

nlohmann::json Culture(const std::string& culture) {
    return nlohmann::json::parse(Read(kContent / (culture + ".json")));
}

// The ids of a culture in its order: categories, their sections, their articles.
std::vector<std::int64_t> Ids(const nlohmann::json& culture) {
    std::vector<std::int64_t> ids;
    for (const auto& c : culture["categories"]) {
        ids.push_back(c["id"]);
        for (const auto& s : c["sections"]) {
            ids.push_back(s["id"]);
            for (const auto& a : s["articles"]) ids.push_back(a["id"]);
        }
    }
    return ids;
}

// The converted body of an article of a culture, by its file's name.
std::string Body(const std::string& culture, const std::string& file) {
    return StringExtension::ConvertHtmlTags(Read(kContent / culture / (file + ".html")));
}

const std::vector<std::string> kServed = {"en-us", "pt-br", "de", "es", "fr", "it", "ru", "tr"};

TEST(ShippedHelpCentre, EveryCultureHoldsTheEnglishEntriesInTheirOrder) {
    const auto english = Ids(Culture("en-us"));
    ASSERT_EQ(english.size(), 13u);
    for (const std::string& culture : kServed) {
        SCOPED_TRACE(culture);
        const nlohmann::json json = Culture(culture);
        EXPECT_EQ(json["locale"], culture);
        EXPECT_EQ(Ids(json), english);
        for (const auto& c : json["categories"])
            for (const auto& s : c["sections"])
                for (const auto& a : s["articles"]) {
                    const std::string file = a["body_file"];
                    EXPECT_EQ(file.rfind(culture + "/", 0), 0u) << file;
                    EXPECT_TRUE(std::filesystem::exists(kContent / file)) << file;
                }
    }
}

// After the conversion a body holds only the tags the labels draw (colour and headings), no
// entity, and no address to click that nothing would open.
TEST(ShippedHelpCentre, ArticlesShowNoMarkupTheLabelsDoNotDraw) {
    const std::set<std::string> drawn = {"color=#000000", "/color", "h2", "/h2", "h3", "/h3"};
    int bodies = 0;
    for (const std::string& culture : kServed)
        for (const auto& entry : std::filesystem::directory_iterator(kContent / culture)) {
            const std::string body = StringExtension::ConvertHtmlTags(Read(entry.path()));
            ++bodies;
            for (std::size_t at = body.find('<'); at != std::string::npos; at = body.find('<', at + 1)) {
                const std::size_t end = body.find('>', at);
                ASSERT_NE(end, std::string::npos) << entry.path();
                EXPECT_TRUE(drawn.contains(body.substr(at + 1, end - at - 1)))
                    << entry.path() << ": " << body.substr(at, end - at + 1);
            }
            EXPECT_EQ(body.find('&'), std::string::npos) << entry.path();
            EXPECT_EQ(body.find("http"), std::string::npos) << entry.path();
        }
    EXPECT_EQ(bodies, 6 * static_cast<int>(kServed.size()));
}

// The privacy articles lead from the game's start page (its Chinese button) to the centre's
// pages and buttons, named as that language's string table labels them.
TEST_F(LocalisationTest, PrivacyArticlesNameTheButtonsAsTheyAreLabelled) {
    for (const std::string& culture : kServed) {
        SCOPED_TRACE(culture);
        Localisation::SetLanguage(CultureName::GetLanguage(culture));
        const std::string exportBody = Body(culture, "export-your-data");
        const std::string removeBody = Body(culture, "remove-your-data");
        const auto names = [](const std::string& body, const char* key) {
            return body.find("<color=#000000>" + Localisation::GetString(key) + "</color>") != std::string::npos;
        };
        for (const std::string* body : {&exportBody, &removeBody})
            EXPECT_NE(body->find("<color=#000000>隐私设置</color>"), std::string::npos) << *body;
        EXPECT_TRUE(names(exportBody, "data_management_title")) << exportBody;
        EXPECT_TRUE(names(exportBody, "request_data_title")) << exportBody;
        EXPECT_TRUE(names(exportBody, "ok")) << exportBody;
        EXPECT_TRUE(names(removeBody, "remove_data_title")) << removeBody;
        EXPECT_TRUE(names(removeBody, "confirm")) << removeBody;
        EXPECT_TRUE(names(removeBody, "cancel_data_removal")) << removeBody;
        EXPECT_TRUE(names(removeBody, "send_email")) << removeBody;
        // What the view shows while the request is on its way and once the server has it.
        EXPECT_NE(exportBody.find(Localisation::GetString("request_sending_status")), std::string::npos);
        EXPECT_NE(exportBody.find(Localisation::GetString("your_request_is_pending_status")), std::string::npos);
        EXPECT_NE(removeBody.find(Localisation::GetString("data_removal_pending_status")), std::string::npos);
        // The game's own buttons as the game shows them.
        const std::string lives = Body(culture, "lives-and-continues");
        for (const char* label : {"继续?", "重新开始", "返回", "获取额外生命!"})
            EXPECT_NE(lives.find(std::string("<color=#000000>") + label + "</color>"), std::string::npos) << label;
        EXPECT_NE(lives.find("10"), std::string::npos);
    }
}

}  // namespace
}  // namespace VokCenterTool::Tests
