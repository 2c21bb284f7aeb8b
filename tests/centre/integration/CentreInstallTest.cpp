// A host project builds against an installed copy of the centre (find_package) and opens the help
// centre with it against dev-server, its content found where the package says.
#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/integration/support/ChildProcess.h"
#include "tests/integration/support/TestBackend.h"

namespace {

using IntegrationTests::ChildProcess;

// The limit holds for each command by itself; the longest ones here configure and compile a whole
// project.
ChildProcess::Result RunCommand(const std::vector<std::string>& argv) {
    return ChildProcess::Run(argv, std::chrono::minutes(5));
}

// Install, configure, build and run follow one another, each using what the one before left on
// disk. Each exit code is therefore asserted, and a failure stops the test with that step's own
// output.
TEST(CentreInstall, AHostOpensTheHelpCentreFromAnInstalledCopy) {
    IntegrationTests::TestBackend backend;
    backend.Start();
    const auto work = backend.Dir().Path();
    const std::string prefix = (work / "prefix").string();

    // This installs the build that already exists in BUILD_DIR; nothing is written outside the
    // backend's directory.
    auto installed = RunCommand({CMAKE_COMMAND, "--install", BUILD_DIR, "--prefix", prefix});
    ASSERT_EQ(installed.ExitCode, 0) << installed.Out << installed.Err;

    // The prefix path is what leads the host's find_package to the copy installed above.
    std::vector<std::string> configure = {CMAKE_COMMAND,
                                          "-S",
                                          CONSUMER_DIR,
                                          "-B",
                                          (work / "build").string(),
                                          "-G",
                                          "Ninja",
                                          "-DCMAKE_PREFIX_PATH=" + prefix};
    // Both macros are string literals that the compiler joins to the option's text. When one is
    // empty its option is left out, and CMake keeps its own default.
    if (std::string(CCACHE_PROGRAM).size()) configure.push_back("-DCMAKE_CXX_COMPILER_LAUNCHER=" CCACHE_PROGRAM);
    if (std::string(HOST_LINK_FLAGS).size()) configure.push_back("-DCMAKE_EXE_LINKER_FLAGS=" HOST_LINK_FLAGS);
    auto configured = RunCommand(configure);
    ASSERT_EQ(configured.ExitCode, 0) << configured.Out << configured.Err;
    auto built = RunCommand({CMAKE_COMMAND, "--build", (work / "build").string()});
    ASSERT_EQ(built.ExitCode, 0) << built.Out << built.Err;

    // The shipped help centre's categories, as the host's panel shows them.
    auto shown =
        RunCommand({(work / "build/centre_consumer").string(),
                    "https://127.0.0.1:" + std::to_string(backend.Server().Port()), backend.CaFile().string()});
    ASSERT_EQ(shown.ExitCode, 0) << shown.Err;
    // The whole standard output is compared, so an extra line, a missing one or another order
    // fails; the host's diagnostics belong on standard error.
    EXPECT_EQ(shown.Out, "Help Center\nPlaying Ringtower\nAccount & data\nTroubleshooting\n") << shown.Err;
}

}  // namespace
