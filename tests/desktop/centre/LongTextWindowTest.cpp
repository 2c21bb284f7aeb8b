#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/desktop/support/CentreDemoWindowTest.h"
#include "tests/desktop/support/TextDumpReader.h"
#include "tests/integration/support/TestBackend.h"

namespace {

using DesktopTest::DumpedText;
using DesktopTest::TextDumpReader;

constexpr std::size_t kMiB = 1 << 20;

// Help-centre content far beyond what anyone writes, served by a dev-server: a category and a
// section whose names are a mebibyte long, and in the section an article of 3.5 MiB, one of a
// single word of a mebibyte, and one with a title as long; one record a page, so each page stays
// within what the client takes (4 MiB).
class LongTextWindowTest : public DesktopTest::CentreDemoWindowTest {
protected:
    LongTextWindowTest() : CentreDemoWindowTest("centre-long-text-") {}
    void SetUp() override {
        CentreDemoWindowTest::SetUp();
        if (IsSkipped()) return;
        const auto content = dir_ / "helpcentre";
        std::filesystem::create_directories(content / "en-us");
        std::ofstream(content / "en-us" / "short.html") << "<p>Short.</p>";
        {
            std::ofstream big(content / "en-us" / "big.html");
            const std::string paragraph = "<p>" + std::string(400, 'w') + " and some words to break at</p>\n";
            for (std::size_t n = 0; n < 7 * kMiB / 2; n += paragraph.size()) big << paragraph;
        }
        std::ofstream(content / "en-us" / "word.html") << std::string(kMiB, 'x');
        nlohmann::json articles = nlohmann::json::array();
        articles.push_back({{"id", 101}, {"title", "Big"}, {"body_file", "en-us/big.html"}});
        articles.push_back({{"id", 102}, {"title", "Word"}, {"body_file", "en-us/word.html"}});
        articles.push_back({{"id", 103}, {"title", std::string(kMiB, 'T')}, {"body_file", "en-us/short.html"}});
        const nlohmann::json section = {
            {"id", 11}, {"name", "Section " + std::string(kMiB, 'N')}, {"description", ""}, {"articles", articles}};
        const nlohmann::json other = {
            {"id", 12},
            {"name", "Other"},
            {"description", ""},
            {"articles", {{{"id", 104}, {"title", "Short"}, {"body_file", "en-us/short.html"}}}}};
        const nlohmann::json help = {
            {"locale", "en-us"},
            {"categories",
             {{{"id", 1}, {"name", "Cat"}, {"description", ""}, {"sections", {section}}},
              {{"id", 2}, {"name", std::string(kMiB, 'C')}, {"description", ""}, {"sections", {other}}}}}};
        std::ofstream(content / "en-us.json") << help.dump();
        backend_.Start({"--helpcentre", content.string(), "--helpcentre-per-page", "1"});
    }

    // Runs the help centre in a window for `frames` frames with the script and reads its dump;
    // `log` gets what it printed.
    TextDumpReader Run(const std::string& name, const std::string& script, int frames, std::string* log = nullptr) {
        const auto scriptPath = dir_ / (name + ".txt");
        std::ofstream(scriptPath) << script;
        const std::string cmd =
            std::string("timeout 120 ") + CENTRE_DEMO_BINARY +
            " window --open help --help-desk https://127.0.0.1:" + std::to_string(backend_.Server().Port()) +
            " --ca-file " + backend_.CaFile().string() + " --frames " + std::to_string(frames) +
            " --stats --input-script " + scriptPath.string() + " --dump-texts " + (dir_ / (name + ".jsonl")).string() +
            " > " + (dir_ / (name + ".log")).string() + " 2>&1";
        EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
        if (log) {
            std::ifstream in(dir_ / (name + ".log"));
            log->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        return TextDumpReader(dir_ / (name + ".jsonl"));
    }

    IntegrationTests::TestBackend backend_;
};

void ExpectInside(const DumpedText* text, const TextDumpReader& all) {
    ASSERT_NE(text, nullptr) << all.Summary();
    EXPECT_TRUE(text->rect.Holds(text->shown))
        << "[" << text->shown.x << ", " << text->shown.y << ", " << text->shown.width << ", " << text->shown.height
        << "] is not inside [" << text->rect.x << ", " << text->rect.y << ", " << text->rect.width << ", "
        << text->rect.height << "]";
}

// Each long name is drawn inside its own button or title, not over the bars and buttons around.
TEST_F(LongTextWindowTest, LongNamesStayInsideTheirElements) {
    const TextDumpReader main = Run("main", "", 5);
    ExpectInside(main.FindContaining("CCCC"), main);
    ASSERT_NE(main.Find("Cat"), nullptr) << main.Summary();
    EXPECT_NE(main.Find("Contact Us"), nullptr) << main.Summary();

    // Into the category, and into its section: the section's name titles the article list.
    const TextDumpReader articles = Run("articles", "3 click 270 180\n10 click 270 180\n", 16);
    ExpectInside(articles.FindContaining("Section NNNN"), articles);
    ExpectInside(articles.FindContaining("TTTT"), articles);
    EXPECT_NE(articles.Find("Big"), nullptr) << articles.Summary();
    EXPECT_NE(articles.Find("Help Center"), nullptr) << articles.Summary();
}

// The longest frame's CPU time of the window's own thread, from its --stats lines.
double LongestFrameMs(const std::string& log) {
    static const std::regex line(R"(frame CPU time \(frame loop thread\):.* max ([0-9.]+) ms over ([0-9]+) frames)");
    std::smatch m;
    if (!std::regex_search(log, m, line) || std::stoi(m[2]) < 20) return -1;
    return std::stod(m[1]);
}

// Opening the 3.5 MiB article, or the mebibyte of one word, takes no long frame: the body is cut
// to what an article may show, ends with the way to the whole article, and is laid out a stretch
// a frame. The toggles are pressed after the first 30 frames, which the statistics leave out.
TEST_F(LongTextWindowTest, ALongArticleOpensWithoutALongFrame) {
    // Generous for a loaded machine or a sanitizer build; opening these took seconds once.
    constexpr double kLongestMs = 500;
    const struct {
        const char* name;
        const char* toggle;  // where its toggle is, under the title and the toggles before it
        int id;
    } cases[] = {{"big", "270 180", 101}, {"word", "270 250", 102}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string log;
        const TextDumpReader texts =
            Run(c.name, std::string("3 click 270 180\n10 click 270 180\n40 click ") + c.toggle + "\n", 70, &log);
        const double longest = LongestFrameMs(log);
        EXPECT_GE(longest, 0) << log;
        EXPECT_LT(longest, kLongestMs) << log;
        const std::string address = "/hc/en-us/articles/" + std::to_string(c.id);
        const DumpedText* body = texts.FindContaining(address);
        ASSERT_NE(body, nullptr) << texts.Summary();
        EXPECT_EQ(body->text.substr(body->text.size() - address.size()), address);
        EXPECT_LT(body->text.size(), 65 * 1024u);
        EXPECT_GT(body->shown.height, 500) << "the body fills the panel below its toggle";
    }
}

}  // namespace
