/*
 * Runs the desktop URL opener against small shell scripts that stand in for the system's handler,
 * and reads back what they did. The address check is tested on its own; the other tests go through
 * OpenURL, which returns before the handler has finished, so results are polled for with a time
 * limit. Failures come back as warnings in the log and as a count that each read resets. The last
 * test covers which opener the engine's services hand out while a window runs.
 */
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/desktop/links/SystemUrlOpener.h"
#include "platform/desktop/terminal/LibraryNoise.h"
#include "platform/engine/services/LoggingUrlOpener.h"
#include "platform/engine/services/ScopedService.h"
#include "platform/engine/services/Services.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

using Desktop::SystemUrlOpener;

// The scheme matches in either case and needs something behind it: "https:" and "mailto:" alone
// are refused, and so is "https:/relative" with its single slash. A space or a line break refuses
// the whole address, even behind a good scheme. "--help" must fail too, since a handler could read
// it as an option.
TEST(SystemUrlOpener, OpensOnlyWebAndMailAddresses) {
    const std::pair<const char*, bool> cases[] = {
        {"https://help.example/a?b=1#c", true},
        {"HTTP://help.example/", true},
        {"mailto:support@example.test?subject=Hi%20there&body=G%3A1", true},
        {"https:", false},
        {"https:/relative", false},
        {"mailto:", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"steam://run/1", false},
        {"--help", false},
        {"/usr/bin/xterm", false},
        {"https://help.example/a b", false},
        {"https://help.example/\n--version", false},
        {"", false},
    };
    for (const auto& [url, allowed] : cases) EXPECT_EQ(SystemUrlOpener::MayOpen(url), allowed) << url;
}

// The handler gets the address as its one argument, exactly, whatever a shell would make of it.
TEST(SystemUrlOpener, HandsTheAddressToTheHandlerAsOneArgument) {
    // The script writes its argument count and then each argument, every one followed by a bar. It
    // writes to a ".part" file and renames it, so once the record exists it is complete and the
    // wait below cannot read half of it.
    TestSupport::TempDir dir("url-opener");
    const auto handler = dir / "handler.sh", record = dir / "args.txt";
    {
        // The inner block closes the stream before the script is run: the text must be flushed,
        // and Linux refuses to execute a file that is still open for writing.
        std::ofstream script(handler);
        script << "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '" << record.string() << ".part'\nmv '" << record.string()
               << ".part' '" << record.string() << "'\n";
    }
    // A file made by ofstream has no execute permission.
    chmod(handler.c_str(), 0700);
    SystemUrlOpener opener(handler.string());
    const std::string url = "https://help.example/a?q=$(touch%20" + (dir / "p").string() + ")&x='\";`id`";
    opener.OpenURL(url);
    // Waits at most 500 x 10 ms, about five seconds; if the record never comes, the comparison
    // below fails on an empty string.
    for (int i = 0; i < 500 && !std::filesystem::exists(record); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(record);
    std::stringstream got;
    got << in.rdbuf();
    EXPECT_EQ(got.str(), "1|" + url + "|");
    EXPECT_FALSE(std::filesystem::exists(dir / "p"));
}

// Neither path exists, so the two warnings tell the stages apart: the file address is turned down
// before a start is tried, while the web address passes the check and fails at the start. The
// warnings are in the order of the calls.
TEST(SystemUrlOpener, RefusedAddressesAndAMissingHandlerAreLoggedNotThrown) {
    TestSupport::LogCapture log;
    TestSupport::TempDir dir("url-opener");
    SystemUrlOpener refusing((dir / "never-run.sh").string());
    refusing.OpenURL("file:///etc/passwd");
    SystemUrlOpener missing((dir / "no-such-handler").string());
    missing.OpenURL("https://help.example/");
    const auto warnings = log.At(TestSupport::LogCapture::Level::Warning);
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("only http, https and mailto"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[1].find("cannot start"), std::string::npos) << warnings[1];
}

// What the handler prints goes to the window run's log file, not the terminal; a handler that
// fails, or is not there, is counted for the window to say so.
TEST(SystemUrlOpener, TheHandlersOutputGoesToTheLogAndAFailureIsCounted) {
    TestSupport::LogCapture log;
    TestSupport::TempDir dir("url-opener");
    const auto handler = dir / "failing.sh", logFile = dir / "desktop.log";
    {
        std::ofstream script(handler);
        script << "#!/bin/sh\necho 'browser noise on stdout'\necho 'browser noise on stderr' >&2\nexit 3\n";
    }
    chmod(handler.c_str(), 0700);
    Desktop::LibraryNoise::SetLogFile(logFile.string());
    SystemUrlOpener opener(handler.string());
    opener.OpenURL("https://help.example/");
    int failures = 0;
    // TakeFailures hands over the count and clears it, so the results are added up. The script
    // prints before it exits with 3, so its output is already written when the failure shows.
    for (int i = 0; i < 1000 && failures == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        failures += opener.TakeFailures();
    }
    EXPECT_EQ(failures, 1);
    std::ifstream in(logFile);
    std::stringstream got;
    got << in.rdbuf();
    EXPECT_NE(got.str().find("browser noise on stdout"), std::string::npos) << got.str();
    EXPECT_NE(got.str().find("browser noise on stderr"), std::string::npos) << got.str();
    SystemUrlOpener missing((dir / "no-such-handler").string());
    missing.OpenURL("https://help.example/");
    // A handler that cannot be started is counted by the time OpenURL returns, so no wait is
    // needed. Each opener keeps its own count.
    EXPECT_EQ(missing.TakeFailures(), 1);
    EXPECT_EQ(opener.TakeFailures(), 0);  // taken once
    // The log file is set for the whole process, not for one opener, so it is cleared for the
    // tests that follow.
    Desktop::LibraryNoise::SetLogFile({});
}

// An Installation puts its opener in place only if the host has not set one, and its end takes
// that opener out again. No address is opened here, so the "true" command is never run.
TEST(SystemUrlOpener, TheWindowKeepsAnOpenerTheHostInstalled) {
    SystemUrlOpener system("true");
    {
        Engine::LoggingUrlOpener host;
        Engine::ScopedService<Engine::UrlOpener> installed(host);
        SystemUrlOpener::Installation window(system);
        EXPECT_EQ(&Engine::Services::urlOpener(), &host);
    }
    {
        SystemUrlOpener::Installation window(system);
        EXPECT_EQ(&Engine::Services::urlOpener(), &system);
    }
    EXPECT_NE(&Engine::Services::urlOpener(), &system);
}

}  // namespace
