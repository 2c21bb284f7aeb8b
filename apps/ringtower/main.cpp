#include <exception>
#include <iostream>

#include "apps/ringtower/HeadlessRunner.h"
#include "apps/ringtower/PrefsDump.h"
#include "apps/ringtower/RingtowerOptions.h"

int main(int argc, char** argv) {
    RingtowerApp::RingtowerOptions options;
    if (auto exitCode = RingtowerApp::ParseOptions(argc, argv, options)) return *exitCode;
    try {
        if (options.prefsDump) return RingtowerApp::DumpPreferences(options.dataDir, std::cout);
        if (!options.headless) std::cout << "ringtower: the window is not available in this build; running headless\n";
        return RingtowerApp::RunHeadless(options);
    } catch (const std::exception& e) {
        std::cerr << "ringtower: " << e.what() << "\n";
        return 1;
    }
}
