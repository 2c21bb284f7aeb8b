#pragma once
#include <optional>
#include <string>

#include <CLI/CLI.hpp>

namespace AppArguments {

// Parses a tool's command line the same way for every tool: help and version exit 0; an option
// no command knows is named as unknown (before any complaint about what is missing); any other
// mistake prints one line, "error: MESSAGE" (and the tool's own suffix, if it has one), on
// standard error. Returns the exit status when the tool is to stop (0 or kUsageExitCode),
// nothing when it is to go on.
class CommandLine {
public:
    static constexpr int kUsageExitCode = 2;

    static std::optional<int> Parse(CLI::App& app, int argc, char** argv, const std::string& suffix = {});
    // The first argument that looks like an option but is one of no command of the app.
    static std::optional<std::string> UnknownOption(CLI::App& app, int argc, char** argv);
};

}  // namespace AppArguments
