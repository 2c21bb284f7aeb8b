#include "apps/ringtower/PrefsDump.h"

#include <filesystem>

#include "platform/store/DataFolder.h"
#include "platform/store/PreferenceStore.h"

namespace RingtowerApp {

int DumpPreferences(const std::string& dataDir, std::ostream& out) {
    Store::DataFolder folder{std::filesystem::path(dataDir)};
    // Nothing saved yet: nothing to list, and no empty database left behind.
    if (!std::filesystem::exists(folder.File(Store::PreferenceStore::kFileName))) return 0;
    Store::PreferenceStore store(folder);
    for (const std::string& line : store.DumpLines()) out << line << '\n';
    return 0;
}

}  // namespace RingtowerApp
