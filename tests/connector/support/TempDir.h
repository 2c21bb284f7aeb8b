#pragma once

#include <string>

#include "tests/support/TempDir.h"

namespace ConnectorTests {

// The shared temporary folder, in the connector tests' spelling (Path(), and "/" giving the text
// of a child's path).
class TempDir : public TestSupport::TempDir {
public:
    TempDir() : TestSupport::TempDir("connector-test") {}

    const std::filesystem::path& Path() const { return path(); }
    std::string operator/(const std::string& child) const { return (path() / child).string(); }
};

}  // namespace ConnectorTests
