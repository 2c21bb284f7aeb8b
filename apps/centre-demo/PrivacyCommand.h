#pragma once
#include <CLI/CLI.hpp>

namespace CentreDemo {

// "centre-demo privacy status|export EMAIL|remove|cancel|accept-terms|settings|terms
//  --config CONNECTOR.json --data-dir DIR [--store-dir DIR] [--show-credentials] [--timeout S]":
// runs one privacy operation through the centre's privacy manager and prints the answer as
// JSON. Sets exitCode to 0 when answered, 1 on a failure, 2 on a config or folder that cannot
// be used.
void AddPrivacyCommand(CLI::App& app, int& exitCode);

}  // namespace CentreDemo
