// The content loader on authored files as a careless designer or a broken copy would leave them,
// followed by play of whatever it accepts: a file the loader lets through must not crash, hang or
// overflow the game. The first byte picks which of the five files the rest of the input replaces;
// the other four are the shipped ones.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "game/autoplay/AutoplayBot.h"
#include "game/content/ContentError.h"
#include "game/content/ContentLoader.h"
#include "game/scene/GameScene.h"

namespace {
namespace fs = std::filesystem;

const char* const kFiles[] = {Ringtower::ContentLoader::kTuningFile, Ringtower::ContentLoader::kRotationsFile,
                              Ringtower::ContentLoader::kLayoutsFile, Ringtower::ContentLoader::kBossesFile,
                              Ringtower::ContentLoader::kSchemesFile};
constexpr int kFramesOfPlay = 60 * 20;

// A private copy of the shipped content and a data folder, made once per process.
struct Folders {
    Folders() {
        std::random_device rd;
        root = fs::temp_directory_path() / ("ringtower-fuzz-content-" + std::to_string(rd()));
        content = root / "content";
        data = root / "data";
        fs::create_directories(root);
        fs::copy(RINGTOWER_FUZZ_CONTENT_DIR, content, fs::copy_options::recursive);
    }
    ~Folders() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    fs::path root, content, data;
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Folders folders;
    if (size < 1) return 0;
    const char* file = kFiles[data[0] % std::size(kFiles)];
    const fs::path target = folders.content / file;
    const fs::path shipped = fs::path(RINGTOWER_FUZZ_CONTENT_DIR) / file;
    std::ofstream(target, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));

    bool accepted = true;
    try {
        Ringtower::ContentLoader::Load(folders.content);
    } catch (const Ringtower::ContentError&) {
        accepted = false;  // refused with a message: what the loader is for
    }
    if (accepted) {
        std::error_code ec;
        fs::remove_all(folders.data, ec);
        Ringtower::GameSceneOptions options;
        options.contentDir = folders.content;
        options.dataDir = folders.data;
        Ringtower::GameScene game(options);
        Ringtower::AutoplayOptions play;
        play.levels = 0;
        play.missRate = 0.2;
        Ringtower::AutoplayBot bot(game, play);
        for (int i = 0; i < kFramesOfPlay; ++i) {
            bot.BeforeFrame();
            game.Step();
            bot.AfterFrame();
        }
    }
    fs::copy_file(shipped, target, fs::copy_options::overwrite_existing);
    return 0;
}
