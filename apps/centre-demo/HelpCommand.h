#pragma once
#include <CLI/CLI.hpp>

// `centre-demo help categories | sections ID | articles ID --language CULTURE [--help-desk BASE]
// [--ca-file FILE] [--timeout SECONDS]`: one help-centre list fetched through RequestManager (a
// future on a pool thread, its result carried back by the dispatcher of a frame loop), printed as
// a JSON array of the decoded records; articles carry their converted bodies. BASE is the
// help-desk host address (https://127.0.0.1:PORT); the API path is added to it. Sets exitCode
// to 0, 1 when the list could not be had, 2 for a wrong command line.
void AddHelpCommand(CLI::App& app, int& exitCode);

// `centre-demo convert-html`: HTML on standard input, StringExtension::ConvertHtmlTags of it on
// standard output.
void AddConvertHtmlCommand(CLI::App& app, int& exitCode);
