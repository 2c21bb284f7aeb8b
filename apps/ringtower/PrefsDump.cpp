/*
 * Prints the saved preferences line by line once three checks have passed in turn: the data path
 * is not some other kind of file, the store file exists, and the store opened in read-only mode.
 */
#include "apps/ringtower/PrefsDump.h"

#include <filesystem>
#include <system_error>

#include "platform/store/DataFolder.h"
#include "platform/store/PreferenceStore.h"

namespace RingtowerApp {

int DumpPreferences(const std::string& dataDir, std::ostream& out, std::ostream& err) {
    Store::DataFolder folder{std::filesystem::path(dataDir)};
    std::error_code ec;
    const auto folderStatus = std::filesystem::status(folder.path(), ec);
    if (std::filesystem::exists(folderStatus) && !std::filesystem::is_directory(folderStatus)) {
        err << "prefs dump: the data folder " << folder.path().string() << " is not a folder\n";
        return 1;
    }
    // Nothing saved yet: nothing to list.
    const std::filesystem::path file = folder.File(Store::PreferenceStore::kFileName);
    // symlink_status does not follow links, so a dangling link still counts as present and goes on
    // to the store instead of ending here as an empty listing.
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) return 0;
    Store::PreferenceStore store(folder, Store::PreferenceStore::Access::ReadOnly);
    if (store.mode() != Store::PreferenceStore::Mode::ReadOnly) {
        err << "prefs dump: " << store.problem() << "\n";
        return 1;
    }
    for (const std::string& line : store.DumpLines()) out << line << '\n';
    return 0;
}

}  // namespace RingtowerApp
