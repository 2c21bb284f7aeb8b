// centre-demo: the help and privacy centre's sample host. Headless verbs; each command comes
// from its own file.
#include <iostream>

#include <CLI/CLI.hpp>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include "apps/arguments/CommandLine.h"
#include "apps/centre-demo/HelpCommand.h"
#include "apps/centre-demo/PrivacyCommand.h"
#include "apps/centre-demo/StringsCommand.h"
#include "apps/centre-demo/WindowCommand.h"
#include "connector/log/ConnectorLog.h"
#include "platform/engine/services/Device.h"
#include "platform/engine/services/Services.h"

int main(int argc, char** argv) {
    // Standard output carries only answers; the connector's log lines go to standard error.
    auto logger = spdlog::stderr_color_mt("connector");
    logger->set_level(spdlog::level::err);
    VelmoraConnector::ConnectorLog::SetLogger(logger);

    // The centre falls back to the system language until a panel sets one.
    Engine::Services::device().systemLanguage = Engine::Device::DetectDesktop().systemLanguage;

    CLI::App app{
        "centre-demo: the help and privacy centre's sample host.\n"
        "Exit status: 0 answered, 1 the operation failed (\"error: MESSAGE\" on standard error),\n"
        "2 the command line, config or folders are wrong."};
    app.require_subcommand(1);
    int exitCode = 0;

    // Each command comes from its own file; add further ones here, one call each.
    CentreDemo::AddPrivacyCommand(app, exitCode);
    AddStringsCommand(app, exitCode);
    AddHelpCommand(app, exitCode);
    AddConvertHtmlCommand(app, exitCode);
    CentreDemo::AddWindowCommand(app, exitCode);

    if (const auto code = AppArguments::CommandLine::Parse(app, argc, argv)) return *code;
    return exitCode;
}
