// `centre-demo strings` as a shell user runs it.
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/centre/localisation/LocalisationFixture.h"

#ifdef CENTRE_DEMO_BIN

namespace VokCenterTool::Tests {
namespace {

// The exit code stays -1 when the command could not be started or did not exit normally, so it
// cannot be mistaken for a real code.
struct DemoRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Wraps an argument in single quotes for the shell. A quote inside closes the string, adds an
// escaped quote and opens it again: it's becomes 'it'\''s'.
std::string Quoted(const std::string& arg) {
    std::string q = "'";
    for (char c : arg) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Runs centre-demo with a clean locale plus `env` (NAME=VALUE words) and the arguments.
DemoRun RunDemo(const std::vector<std::string>& args, const std::string& env = "") {
    // popen carries standard output alone, so standard error goes to a file. The process id in its
    // name keeps test processes running side by side apart.
    const auto errFile = std::filesystem::temp_directory_path() / ("centre-demo-err-" + std::to_string(getpid()));
    // `env` stays unquoted so that the shell splits it into separate assignments, and it follows
    // the -u options so that its values are the ones in force. The program and its arguments are
    // quoted.
    std::string command = "env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG " + env + " " + Quoted(CENTRE_DEMO_BIN);
    for (const std::string& a : args) command += " " + Quoted(a);
    command += " 2>" + Quoted(errFile.string());
    DemoRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    std::size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.out.append(buffer.data(), n);
    // pclose waits for the command to end, so the error file is complete only from here on. The
    // status it returns is in wait format and has to be unpacked.
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream err(errFile);
    run.err.assign(std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>());
    std::filesystem::remove(errFile);
    return run;
}

// Splits each line at its first tab, so further tabs stay in the text: "a\tb\tc" gives {"a",
// "b\tc"}. A line without a tab becomes a key with empty text.
std::vector<std::pair<std::string, std::string>> Lines(const std::string& out) {
    std::vector<std::pair<std::string, std::string>> lines;
    std::istringstream in(out);
    std::string line;
    while (std::getline(in, line)) {
        const auto tab = line.find('\t');
        lines.emplace_back(line.substr(0, tab), tab == std::string::npos ? "" : line.substr(tab + 1));
    }
    return lines;
}

TEST(StringsCommand, PrintsEveryKeySortedWithItsText) {
    const DemoRun run = RunDemo({"strings", "--language", "tr"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const auto lines = Lines(run.out);
    std::vector<std::string> keys;
    for (const auto& [key, text] : lines) keys.push_back(key);
    std::vector<std::string> expected = kCentreKeys;
    std::sort(expected.begin(), expected.end());
    // Only the expected list was sorted, so this also checks the order in which the program
    // printed its keys.
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(lines.front(), (std::pair<std::string, std::string>{"cancel", "İptal"}));
}

TEST(StringsCommand, WritesLineBreaksAsBackslashN) {
    const auto root = std::filesystem::temp_directory_path() / ("centre-demo-root-" + std::to_string(getpid()));
    std::filesystem::create_directories(root / "VokCenterDefault/Localisation");
    // The stream is a temporary that closes at the end of this statement, so the file is fully
    // written before the program starts.
    std::ofstream(root / "VokCenterDefault/Localisation/de.xml")
        << R"(<t><s name="b">tab\tback\\slash</s><s name="a">eins{BR}zwei\ndrei</s></t>)";
    const DemoRun run = RunDemo({"strings", "--language", "DE", "--content-dir", root.string()});
    // The directory goes before the first check, so a failed run leaves nothing behind.
    std::filesystem::remove_all(root);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The {BR} marker and the `\n` escape both load as line breaks and print alike. A tab and a
    // backslash are written as escapes too, so an entry keeps to one line and its first tab ends
    // the key. "a" precedes "b" although the table has them the other way round.
    EXPECT_EQ(run.out, "a\teins\\nzwei\\ndrei\nb\ttab\\tback\\\\slash\n");
}

TEST(StringsCommand, FallsBackLikeTheLookupDoes) {
    struct Case {
        std::vector<std::string> args;
        std::string env;
        std::string cancel;
        bool noted;
    };
    // The note belongs to a --language that matches nothing. The last row has no option and no
    // locale: it ends in English as well, but without a note.
    const std::vector<Case> cases = {
        {{"strings", "--language", "pt-PT"}, "", "Cancel", true},  // matches no table: en-us
        {{"strings", "--language", "xx"}, "", "Cancel", true},
        {{"strings", "--language", "PT"}, "", "Cancelar", false},  // the start of pt-br
        {{"strings", "--language", "n"}, "", "Avbryt", false},     // the first culture starting with n
        {{"strings"}, "LANG=fi_FI.UTF-8", "Peruuta", false},       // no --language: the system's
        {{"strings"}, "LANGUAGE=el:de LANG=de_DE.UTF-8", "Ακύρωση", false},
        {{"strings"}, "", "Cancel", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.env + " " + (c.args.size() > 2 ? c.args[2] : ""));
        const DemoRun run = RunDemo(c.args, c.env);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const auto lines = Lines(run.out);
        ASSERT_FALSE(lines.empty());
        // "cancel" sorts first among the centre's keys, so the first line is enough to tell which
        // table was used.
        EXPECT_EQ(lines.front().second, c.cancel);
        EXPECT_EQ(run.err.find("note: no table matches culture") != std::string::npos, c.noted) << run.err;
    }
}

TEST(StringsCommand, BadArgumentsExitWithTwoAndSayWhy) {
    // In order: an option without its value, an unknown option, a stray word, a directory that
    // does not exist, and no command at all.
    const std::vector<std::vector<std::string>> cases = {
        {"strings", "--language"},
        {"strings", "--bogus"},
        {"strings", "extra"},
        {"strings", "--content-dir", "/nonexistent/centre"},
        {},
    };
    for (const auto& args : cases) {
        const DemoRun run = RunDemo(args);
        EXPECT_EQ(run.exitCode, 2) << run.out;
        EXPECT_NE(run.err.find("error: "), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
}

TEST(StringsCommand, AnEmptyResourceRootIsAnError) {
    const auto root = std::filesystem::temp_directory_path() / ("centre-demo-empty-" + std::to_string(getpid()));
    std::filesystem::create_directories(root);
    const DemoRun run = RunDemo({"strings", "--language", "de", "--content-dir", root.string()});
    std::filesystem::remove_all(root);
    // A root that exists but holds no tables exits with 1; a root that does not exist counts as a
    // bad argument and exits with 2.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("error: no string tables under"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace VokCenterTool::Tests

#endif
