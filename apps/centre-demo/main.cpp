// centre-demo: the help and privacy centre's sample host.
#include <iostream>

#include <CLI/CLI.hpp>

#include "apps/centre-demo/StringsCommand.h"

int main(int argc, char** argv) {
    CLI::App app{"centre-demo: the help and privacy centre's sample host"};
    app.require_subcommand(1);
    int exitCode = 0;
    AddStringsCommand(app, exitCode);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        std::cerr << "error: " << e.what() << "\nRun with --help for the commands and their options.\n";
        return 2;
    }
    return exitCode;
}
