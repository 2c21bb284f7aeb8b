#pragma once
#include <CLI/CLI.hpp>

// `centre-demo strings [--language CULTURE] [--content-dir DIR]`: one string table as KEY<TAB>TEXT
// lines sorted by key, the text as Localisation::GetString returns it with line breaks, tabs,
// carriage returns and backslashes written as \n, \t, \r and \\. Sets exitCode to 0, or 1 when no
// table could be read.
void AddStringsCommand(CLI::App& app, int& exitCode);
