#pragma once
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/integration/support/ChildProcess.h"

namespace IntegrationTests {

// connector-cli as built next to the tests.
inline std::string CliBinary() {
    return (std::filesystem::path(BIN_DIR) / "connector-cli").string();
}

// One run of connector-cli with a client config, as a shell user starts it.
inline ChildProcess::Result RunCli(const std::filesystem::path& config, std::vector<std::string> arguments) {
    std::vector<std::string> argv = {CliBinary(), "--config", config.string(), "--timeout", "20"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return ChildProcess::Run(argv, std::chrono::seconds(30));
}

// What a run printed on standard output, as JSON; a failed check when it is not JSON.
inline nlohmann::json CliJson(const ChildProcess::Result& result) {
    auto json = nlohmann::json::parse(result.Out, nullptr, false);
    EXPECT_FALSE(json.is_discarded()) << "stdout is not JSON: " << result.Out << "\nstderr: " << result.Err;
    return json;
}

}  // namespace IntegrationTests
