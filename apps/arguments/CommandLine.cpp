#include "apps/arguments/CommandLine.h"

#include <iostream>
#include <string_view>

namespace AppArguments {
namespace {

// Whether this command or any command below it has an option of this name.
bool Knows(const CLI::App& app, const std::string& name) {
    for (const CLI::Option* option : app.get_options())
        if (option->check_name(name)) return true;
    for (const CLI::App* sub : app.get_subcommands({}))
        if (Knows(*sub, name)) return true;
    return false;
}

}  // namespace

std::optional<std::string> CommandLine::UnknownOption(CLI::App& app, int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--") break;
        if (arg.size() < 2 || arg[0] != '-') continue;
        // A negative number is a value, not an option.
        if (arg[1] == '.' || (arg[1] >= '0' && arg[1] <= '9')) continue;
        const std::string name(arg.substr(0, arg.find('=')));
        if (!Knows(app, name)) return name;
    }
    return std::nullopt;
}

std::optional<int> CommandLine::Parse(CLI::App& app, int argc, char** argv, const std::string& suffix) {
    try {
        app.parse(argc, argv);
    } catch (const CLI::Success& e) {
        return app.exit(e);  // --help, --help-all, --version
    } catch (const CLI::ParseError& e) {
        if (const auto unknown = UnknownOption(app, argc, argv))
            std::cerr << "error: unknown option " << *unknown << suffix << "\n";
        else
            std::cerr << "error: " << e.what() << suffix << "\n";
        return kUsageExitCode;
    }
    return std::nullopt;
}

}  // namespace AppArguments
