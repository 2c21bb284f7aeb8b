#pragma once

#include <filesystem>
#include <string>

#include "tests/support/TempDir.h"

namespace IntegrationTests {

// The shared temporary folder, in the integration tests' spelling (Path()).
class TempDirectory : public TestSupport::TempDir {
public:
    TempDirectory() : TestSupport::TempDir("connector-it") {}

    const std::filesystem::path& Path() const { return path(); }
};

}  // namespace IntegrationTests
