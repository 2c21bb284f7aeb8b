/*
 * Turns the command line into one run and returns that run's exit code. Option parsing may end the
 * program first; after it a preference dump wins over a balance run, and both win over playing the
 * game. Play opens a window unless headless was asked for, and a build without the desktop part
 * falls back to headless with a line saying so.
 */
#include <exception>
#include <iostream>

#include <CLI/CLI.hpp>

#include "apps/ringtower/BalanceRunner.h"
#include "apps/ringtower/HeadlessRunner.h"
#include "apps/ringtower/PrefsDump.h"
#include "apps/ringtower/RingtowerOptions.h"
#ifdef RINGTOWER_HAS_DESKTOP
#include "apps/ringtower/DesktopRunner.h"
#endif

int main(int argc, char** argv) {
    RingtowerApp::RingtowerOptions options;
#ifdef RINGTOWER_HAS_DESKTOP
    RingtowerApp::WindowOptions window;
    auto exitCode = RingtowerApp::ParseOptions(
        argc, argv, options, [&window](CLI::App& app) { RingtowerApp::AddWindowOptions(app, window); });
#else
    auto exitCode = RingtowerApp::ParseOptions(argc, argv, options);
#endif
    if (exitCode) return *exitCode;
#ifdef RINGTOWER_HAS_DESKTOP
    // Checked before any run starts, so a window option given with --headless is a usage error
    // rather than being dropped silently.
    if (const std::string option = RingtowerApp::WindowOnlyOption(window); options.headless && !option.empty()) {
        std::cerr << "error: " << option << " needs the window; leave out --headless\n";
        return RingtowerApp::kUsageExitCode;
    }
#endif
    // An exception from any of the runs ends here as one line on stderr and exit code 1.
    try {
        if (options.prefsDump) return RingtowerApp::DumpPreferences(options.dataDir, std::cout);
        if (options.balance) return RingtowerApp::RunBalance(options.balanceOptions, std::cout, std::cerr);
#ifdef RINGTOWER_HAS_DESKTOP
        if (!options.headless) {
            if (options.autoplay) {
                window.autoplay = RingtowerApp::AutoplayOptionsFrom(options);
                window.autoplay->maxFrames = 0;  // the window counts --frames itself
            }
            return RingtowerApp::RunDesktop(options, window);
        }
#else
        if (!options.headless) std::cout << "ringtower: built without a window; running headless\n";
#endif
        return RingtowerApp::RunHeadless(options);
    } catch (const std::exception& e) {
        std::cerr << "ringtower: " << e.what() << "\n";
        return 1;
    }
}
