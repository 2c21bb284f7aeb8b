#include <cstdlib>
#include <filesystem>
#include <fstream>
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
// section whose names are a mebibyte long, and in the section an article with a title as long.
class LongTextWindowTest : public DesktopTest::CentreDemoWindowTest {
protected:
    LongTextWindowTest() : CentreDemoWindowTest("centre-long-text-") {}
    void SetUp() override {
        CentreDemoWindowTest::SetUp();
        if (IsSkipped()) return;
        const auto content = dir_ / "helpcentre";
        std::filesystem::create_directories(content / "en-us");
        std::ofstream(content / "en-us" / "short.html") << "<p>Short.</p>";
        nlohmann::json articles = nlohmann::json::array();
        articles.push_back({{"id", 103}, {"title", std::string(kMiB, 'T')}, {"body_file", "en-us/short.html"}});
        const nlohmann::json section = {
            {"id", 11}, {"name", "Section " + std::string(kMiB, 'N')}, {"description", ""}, {"articles", articles}};
        const nlohmann::json help = {{"locale", "en-us"},
                                     {"categories",
                                      {{{"id", 1}, {"name", "Cat"}, {"description", ""}, {"sections", {section}}},
                                       {{"id", 2},
                                        {"name", std::string(kMiB, 'C')},
                                        {"description", ""},
                                        {"sections", nlohmann::json::array()}}}}};
        std::ofstream(content / "en-us.json") << help.dump();
        backend_.Start({"--helpcentre", content.string()});
    }

    // Runs the help centre in a window for `frames` frames with the script and reads its dump.
    TextDumpReader Run(const std::string& name, const std::string& script, int frames) {
        const auto scriptPath = dir_ / (name + ".txt");
        std::ofstream(scriptPath) << script;
        const std::string cmd =
            std::string("timeout 120 ") + CENTRE_DEMO_BINARY +
            " window --open help --help-desk https://127.0.0.1:" + std::to_string(backend_.Server().Port()) +
            " --ca-file " + backend_.CaFile().string() + " --frames " + std::to_string(frames) + " --input-script " +
            scriptPath.string() + " --dump-texts " + (dir_ / (name + ".jsonl")).string() + " > " +
            (dir_ / (name + ".log")).string() + " 2>&1";
        EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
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
    const TextDumpReader articles = Run("articles", "3 click 270 100\n10 click 270 100\n", 16);
    ExpectInside(articles.FindContaining("Section NNNN"), articles);
    ExpectInside(articles.FindContaining("TTTT"), articles);
    EXPECT_NE(articles.Find("Help Center"), nullptr) << articles.Summary();
}

}  // namespace
