/*
 * Picks the data folder when the object is built and makes it only when Create is called. An
 * explicit path wins, then an absolute XDG_DATA_HOME, then a folder under the user's home.
 */
#include "platform/store/DataFolder.h"

#include <cstdlib>
#include <system_error>
#include <vector>

#include <pwd.h>
#include <unistd.h>

#include "platform/engine/log/Log.h"

namespace Store {
namespace {
std::filesystem::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    // No HOME (a service, a bare container): ask the password database.
    std::vector<char> buf(16384);
    passwd pw{};
    passwd* found = nullptr;
    // getpwuid_r also returns 0 for a user without an entry, hence the test of found. pw_dir
    // points into buf, and the returned path copies it in time.
    if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found && found->pw_dir) return found->pw_dir;
    return std::filesystem::temp_directory_path();
}
}  // namespace

DataFolder::DataFolder(std::filesystem::path explicitFolder)
    : path_(explicitFolder.empty() ? Default() : std::move(explicitFolder)) {}

std::filesystem::path DataFolder::Default() {
    // The XDG rules ignore a relative XDG_DATA_HOME.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / kAppName;
    return HomeFolder() / ".local" / "share" / kAppName;
}

bool DataFolder::Create() const {
    std::error_code ec;
    std::filesystem::create_directories(path_, ec);
    // The short circuit keeps the reason from create_directories, which is_directory would
    // overwrite.
    if (ec || !std::filesystem::is_directory(path_, ec)) {
        Engine::Log::Error("Data folder " + path_.string() +
                           " cannot be created: " + (ec ? ec.message() : "not a folder"));
        return false;
    }
    return true;
}

}  // namespace Store
