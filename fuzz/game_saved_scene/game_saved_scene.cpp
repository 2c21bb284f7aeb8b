// Saved records loaded into the real game: the input is the five stored values, one per line
// ("SaveData_v2", "PlayerStats_v2", "ShopItemsData", "Lives_v2", "HasRated"; a missing line means
// the key is absent). The scene is built over them, loads them, shows the front end and plays
// the level it lands on for a while. Whatever was stored, nothing crashes, and the values the
// game keeps stay in their ranges.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include <unistd.h>

#include "game/core/flow/GameFlow.h"
#include "game/core/gems/GemManager.h"
#include "game/core/levels/LevelManager.h"
#include "game/core/registry/Core.h"
#include "game/core/registry/Levels.h"
#include "game/frontend/save/SaveLoad.h"
#include "game/frontend/shop/ShopItem.h"
#include "game/frontend/shop/ShopManager.h"
#include "game/scene/GameScene.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/time/WallClock.h"
#include "platform/store/DataFolder.h"
#include "platform/store/PreferenceStore.h"

namespace {

// One data folder for the whole run, removed at exit.
class FuzzFolder {
public:
    // In memory where the system has a tmpfs: every save syncs, and on a disk that is most of the time.
    FuzzFolder() : path_(Base() / ("ringtower-fuzz-" + std::to_string(getpid()))) {
        std::filesystem::create_directories(path_);
    }
    ~FuzzFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    static std::filesystem::path Base() {
        std::error_code ec;
        if (std::filesystem::is_directory("/dev/shm", ec) && access("/dev/shm", W_OK) == 0) return "/dev/shm";
        return std::filesystem::temp_directory_path();
    }
    std::filesystem::path path_;
};

const std::filesystem::path& Folder() {
    static const FuzzFolder folder;
    return folder.path();
}

void Check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        Engine::Log::SetEnabled(false);
        return true;
    }();
    (void)quiet;
    static const char* const kKeys[] = {"SaveData_v2", "PlayerStats_v2", "ShopItemsData", "Lives_v2", "HasRated"};
    {
        Store::PreferenceStore store{Store::DataFolder(Folder())};
        store.DeleteAll();
        std::string_view rest(reinterpret_cast<const char*>(data), size);
        for (const char* key : kKeys) {
            if (rest.empty()) break;
            const std::size_t end = rest.find('\n');
            store.SetString(key, rest.substr(0, end));
            rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        }
    }
    Ringtower::GameSceneOptions options;
    options.contentDir = RINGTOWER_FUZZ_CONTENT_DIR;
    options.dataDir = Folder();
    options.videoResult = "ok";
    Ringtower::GameScene game(options);
    for (int i = 0; i < 10; ++i) game.Step();
    if (!Ringtower::Core::GameFlow->IsGameRunning()) Ringtower::Core::GameFlow->StartGame();
    for (int i = 0; i < 240; ++i) game.Step();

    const Ringtower::LevelManager& levels = *Ringtower::Levels::Manager;
    Check(levels.CurrentLevel >= 0 && levels.CurrentLevel <= Ringtower::LevelManager::kMaxLevel);
    Check(Ringtower::Core::GemManager->Gems >= 0);
    const auto& items = Ringtower::Core::ShopManager->activeShopItems;
    Check(!items.empty() && items.front()->IsUnlocked);
    return 0;
}
