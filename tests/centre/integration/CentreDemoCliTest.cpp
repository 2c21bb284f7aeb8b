// centre-demo's privacy verbs against dev-server, as a shell user runs them.
#include <filesystem>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/integration/support/ChildProcess.h"
#include "tests/integration/support/TestBackend.h"

namespace {

using IntegrationTests::ChildProcess;

// Each test gets its own backend, and each Run is a new centre-demo process. What one run leaves
// for the next is therefore only what lies in the folders under the backend's directory or what
// the server holds, and the counts from Received cover the whole test.
class CentreDemoCli : public ::testing::Test {
protected:
    void SetUp() override {
        // The export test expects READY in the run right after the request, so the server must add
        // no delay.
        backend_.Start({"--dump-delay", "0"});
        config_ = backend_.WriteClientConfig();
    }
    // Without withFolders the arguments go out as given, so that a test can leave the folder
    // options out or bring its own.
    ChildProcess::Result Run(std::vector<std::string> arguments, bool withFolders = true) {
        std::vector<std::string> argv{std::string(BIN_DIR) + "/centre-demo", "privacy"};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        if (withFolders)
            argv.insert(argv.end(),
                        {"--config", config_.string(), "--data-dir", (backend_.Dir() / "demo-data").string(),
                         "--store-dir", (backend_.Dir() / "demo-store").string()});
        return ChildProcess::Run(argv, std::chrono::seconds(30));
    }
    // The last argument turns parse exceptions off: output that is not JSON gives a discarded
    // value, which equals no object, so a comparison fails instead of the parse throwing.
    static nlohmann::json Json(const ChildProcess::Result& result) {
        return nlohmann::json::parse(result.Out, nullptr, false);
    }

    IntegrationTests::TestBackend backend_;
    std::filesystem::path config_;
};

TEST_F(CentreDemoCli, ExportStatusAndTheTermsFlagThroughTheCentre) {
    auto terms = Run({"terms"});
    ASSERT_EQ(terms.ExitCode, 0) << terms.Err;
    EXPECT_EQ(Json(terms), nlohmann::json({{"hasAcceptedTerms", false}}));

    auto accept = Run({"accept-terms"});
    ASSERT_EQ(accept.ExitCode, 0) << accept.Err;
    EXPECT_EQ(Json(accept)["success"], true);
    // Another process reads the flag here, so the acceptance must have outlived the run that made
    // it.
    EXPECT_EQ(Json(Run({"settings"})), nlohmann::json({{"hasAcceptedTerms", true}}));

    auto dump = Run({"export", "me@example.test"});
    ASSERT_EQ(dump.ExitCode, 0) << dump.Err;
    // Later runs reuse the login kept in the store folder: the export is still there.
    auto status = Run({"status"});
    ASSERT_EQ(status.ExitCode, 0) << status.Err;
    const auto masked = Json(status);
    EXPECT_EQ(masked["dataDump"]["email"], "me@example.test");
    EXPECT_EQ(masked["dataDump"]["state"], "READY");
    EXPECT_EQ(masked["dataDump"]["password"], "***");
    EXPECT_TRUE(masked["dataRemoval"].is_null());
    const auto shown = Json(Run({"status", "--show-credentials"}));
    // A null password would also differ from "***", so its type is checked first; the get below
    // would throw on null as well.
    ASSERT_TRUE(shown["dataDump"]["password"].is_string());
    EXPECT_NE(shown["dataDump"]["password"], "***");
    // The real password is searched for in the whole masked output, not just in its own field.
    EXPECT_EQ(status.Out.find(shown["dataDump"]["password"].get<std::string>()), std::string::npos);

    EXPECT_EQ(Json(Run({"remove"}))["dataRemoval"]["state"], "PENDING");
    EXPECT_TRUE(Json(Run({"cancel"}))["dataRemoval"].is_null());
}

TEST_F(CentreDemoCli, FailuresAndBadArgumentsHaveTheirExitCodes) {
    // Exit code 1 stands for a request that was refused or failed, 2 for a command line or set-up
    // that cannot be used.
    auto invalid = Run({"export", "not-an-address"});
    EXPECT_EQ(invalid.ExitCode, 1);
    EXPECT_EQ(Json(invalid)["success"], false);
    EXPECT_NE(invalid.Err.find("error: "), std::string::npos);

    // An address that is not UTF-8 is refused at once, not left hanging in the queue.
    auto odd = Run({"export", "caf\xe9\xff@example.test"});
    // 0xE9 opens a three-byte UTF-8 sequence, and 0xFF can neither continue nor start one.
    EXPECT_EQ(odd.ExitCode, 1) << odd.Err;
    EXPECT_EQ(Json(odd)["errorMessage"], "The e-mail address is not valid UTF-8 text.");

    const std::vector<std::vector<std::string>> bad = {
        {"export"},  // no address
        {"launch"},  // no such verb
        {"status", "--config", "/nonexistent/config.json", "--data-dir", "/tmp"},
    };
    for (const auto& arguments : bad) {
        // The one-word cases get the valid folders, so their only mistake is the missing address
        // or the unknown verb. The last case has five words and gets none, so its own missing
        // config file is what counts.
        auto result = Run(arguments, arguments.size() <= 1);
        EXPECT_EQ(result.ExitCode, 2) << arguments[0] << ": " << result.Err;
        EXPECT_FALSE(result.Err.empty());
    }
    // A data folder that cannot be made.
    auto folder = ChildProcess::Run({std::string(BIN_DIR) + "/centre-demo", "privacy", "terms", "--config",
                                     config_.string(), "--data-dir", "/proc/centre-demo"},
                                    std::chrono::seconds(30));
    // Nobody can create a folder in /proc, not even root, so this case holds for whichever user
    // runs the tests.
    EXPECT_EQ(folder.ExitCode, 2);
    EXPECT_NE(folder.Err.find("error: "), std::string::npos);
}

TEST_F(CentreDemoCli, AKeptLoginThatCannotBeReadIsAnErrorNotANewUser) {
    // The first run registers the user and leaves the login file that the rest of the test
    // damages.
    ASSERT_EQ(Run({"status"}).ExitCode, 0);
    ASSERT_EQ(backend_.Received("user/autoRegister"), 1);
    const auto login = backend_.Dir() / "demo-store" / "centre_demo_login";
    ASSERT_TRUE(std::filesystem::exists(login));
    const auto size = std::filesystem::file_size(login);
    const std::vector<std::pair<const char*, std::uintmax_t>> damages = {
        {"cut short", size / 2},
        {"emptied", 0},
    };
    // The intact login is copied before any damage, because the store moves a file it cannot read
    // and each round needs a whole one to start from.
    const std::filesystem::path kept = backend_.Dir() / "kept-login";
    std::filesystem::copy_file(login, kept);
    // The store sets a file it cannot read aside; the error names where it now lies, in every
    // later run too, until the user deletes it.
    std::filesystem::path named;
    for (const auto& [damage, length] : damages) {
        std::filesystem::copy_file(kept, login, std::filesystem::copy_options::overwrite_existing);
        std::filesystem::resize_file(login, length);
        // The first verb meets the damaged file, the second a store that has already set it aside;
        // both must fail. Using remove as the second also shows that no removal is requested for
        // the wrong user.
        for (const char* verb : {"status", "remove"}) {
            auto result = Run({verb});
            EXPECT_EQ(result.ExitCode, 1) << damage << ", " << verb << ": " << result.Out << result.Err;
            const std::string prefix = "error: the kept login ";
            const auto at = result.Err.find(prefix);
            ASSERT_NE(at, std::string::npos) << result.Err;
            // The path runs from the end of the prefix to the next space, so it must hold no space
            // itself. The prefix has 22 characters: found at 0, with the next space at 60, it
            // gives a path of 60 - 0 - 22 = 38 characters.
            named =
                result.Err.substr(at + prefix.size(), result.Err.find(' ', at + prefix.size()) - at - prefix.size());
            EXPECT_NE(named.filename().string().find("centre_demo_login"), std::string::npos) << result.Err;
            EXPECT_TRUE(std::filesystem::exists(named)) << result.Err;
            EXPECT_NE(result.Err.find("delete it to register a new user"), std::string::npos) << result.Err;
        }
        // The set-aside file would keep later runs failing, so it goes before the next kind of
        // damage is tried.
        std::filesystem::remove(named);
    }
    // Still the one registration from the start, after four failed runs.
    EXPECT_EQ(backend_.Received("user/autoRegister"), 1) << "a damaged login must not register another user";
    EXPECT_EQ(backend_.Received("privacy/requestDataRemoval"), 0);

    // Deleted on purpose: then a new user is registered.
    std::filesystem::remove(login);
    // Removing the login beforehand does not throw if the store has already moved it; a missing
    // file only makes remove return false.
    EXPECT_EQ(Run({"status"}).ExitCode, 0);
    EXPECT_EQ(backend_.Received("user/autoRegister"), 2);
}

}  // namespace
