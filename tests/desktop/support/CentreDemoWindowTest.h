#pragma once
#include <filesystem>
#include <string>
#include <system_error>

#include <gtest/gtest.h>
#include <unistd.h>

#include "tests/desktop/support/XvfbDisplay.h"

#ifndef CENTRE_DEMO_BINARY
#define CENTRE_DEMO_BINARY "centre-demo"
#endif

namespace DesktopTest {

// A test of centre-demo's window: skipped without the binary or a virtual display, with a
// folder of its own for screenshots, scripts and logs.
class CentreDemoWindowTest : public ::testing::Test {
protected:
    explicit CentreDemoWindowTest(std::string folderPrefix) : folderPrefix_(std::move(folderPrefix)) {}

    void SetUp() override {
        if (!std::filesystem::exists(CENTRE_DEMO_BINARY)) GTEST_SKIP() << "centre-demo is not built";
        if (!display_.ok()) GTEST_SKIP() << display_.reason();
        dir_ = std::filesystem::temp_directory_path() / (folderPrefix_ + std::to_string(getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }

    XvfbDisplay display_;
    std::filesystem::path dir_;

private:
    std::string folderPrefix_;
};

}  // namespace DesktopTest
