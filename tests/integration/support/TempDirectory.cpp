/*
 * Creates a uniquely named folder under the system's temporary path with mkdtemp, which replaces
 * the X characters in place, and removes the whole tree on destruction without throwing.
 */
#include "tests/integration/support/TempDirectory.h"

#include <stdexcept>
#include <string>
#include <system_error>

#include <stdlib.h>

namespace IntegrationTests {

TempDirectory::TempDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "connector-it-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDirectory::~TempDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace IntegrationTests
