#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/content/GameContent.h"

namespace Ringtower {

// Reads the authored content from its folder and refuses, with a ContentError that names the
// file, the entry and the rule, anything the game cannot play.
class ContentLoader {
public:
    static constexpr const char* kRotationsFile = "levels/rotations.json";
    static constexpr const char* kLayoutsFile = "levels/layouts.json";
    static constexpr const char* kBossesFile = "levels/bosses.json";
    static constexpr const char* kSchemesFile = "colours/schemes.json";
    static constexpr const char* kTuningFile = "tuning.json";

    static GameContent Load(const std::filesystem::path& contentDir);
    // Just the tuning values, for builders that need nothing else.
    static GameTuning LoadTuning(const std::filesystem::path& contentDir);

    // The readers behind Load, one per file; `source` names the file in messages.
    static std::vector<LevelDataRotation> ReadRotations(const nlohmann::json& doc, const std::string& source);
    static std::vector<LevelDataPreSplat> ReadLayouts(const nlohmann::json& doc, const std::string& source);
    static std::vector<ColorScheme> ReadColorSchemes(const nlohmann::json& doc, const std::string& source);
    // Boss patterns may name a pattern of the shared list instead of spelling it out.
    static std::vector<BossLevel> ReadBosses(const nlohmann::json& doc, const std::string& source,
                                             const std::vector<LevelDataRotation>& rotations);
    static GameTuning ReadTuning(const nlohmann::json& doc, const std::string& source);

    // Rules that span files: boss list against the boss frequency, scheme ids across the shop
    // and the bosses.
    static void CheckAcrossFiles(const GameContent& content);

    static nlohmann::json ReadJsonFile(const std::filesystem::path& contentDir, const char* relative);
};

}  // namespace Ringtower
