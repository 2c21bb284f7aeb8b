#include "game/content/ContentLoader.h"

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "game/content/ContentError.h"
#include "game/content/internal/JsonEntry.h"

namespace Ringtower {
namespace {
using ContentInternal::JsonEntry;
using nlohmann::json;

constexpr int kSections = LevelDataPreSplat::kSections;

std::string Named(const std::string& kind, std::size_t index, const json& node, const char* nameKey) {
    std::string s = kind + " " + std::to_string(index);
    if (node.is_object() && node.contains(nameKey) && node.at(nameKey).is_string())
        s += " (\"" + node.at(nameKey).get<std::string>() + "\")";
    return s;
}

void NonNegative(const JsonEntry& e, const char* field, float value) {
    if (value < 0) e.Fail(std::string("\"") + field + "\" must not be negative");
}
// Reads an optional number (the field keeps its default when absent) and checks its range.
void ReadNonNegative(const JsonEntry& e, const char* field, float& value) {
    value = e.Float(field, value);
    NonNegative(e, field, value);
}
void Positive(const JsonEntry& e, const char* field, float value) {
    if (value <= 0) e.Fail(std::string("\"") + field + "\" must be greater than 0");
}
void ReadPositive(const JsonEntry& e, const char* field, float& value) {
    value = e.Float(field, value);
    Positive(e, field, value);
}

LevelDataRotation ReadRotation(const JsonEntry& e) {
    e.ExpectObject({"name", "Rotation", "SequenceTime", "CheckRotationTimes", "ForceDirectionChanges"});
    LevelDataRotation r;
    r.name = e.String("name", "");
    r.Rotation = e.RequiredCurve("Rotation");
    r.SequenceTime = e.RequiredFloat("SequenceTime");
    Positive(e, "SequenceTime", r.SequenceTime);
    if (e.Has("CheckRotationTimes")) {
        const json& points = e.Array("CheckRotationTimes");
        for (std::size_t i = 0; i < points.size(); ++i) {
            float p = e.AsFloat(points[i], "direction-change point " + std::to_string(i));
            if (p < 0 || p > 1) e.Fail("direction-change points must lie in 0..1 of a pass");
            if (!r.CheckRotationTimes.empty() && p < r.CheckRotationTimes.back())
                e.Fail("direction-change points must be in ascending order");
            r.CheckRotationTimes.push_back(p);
        }
    }
    r.ForceDirectionChanges = e.Bool("ForceDirectionChanges", false);
    return r;
}

// A layout: a list of distinct section indices that leaves at least one section to paint.
LevelDataPreSplat ReadLayout(const JsonEntry& e) {
    const json& node = e.node();
    const json* list = &node;
    if (node.is_object()) {
        e.ExpectObject({"PreSplatList"});
        list = &e.Array("PreSplatList");
    }
    if (!list->is_array()) e.Fail("must be a list of section indices");
    LevelDataPreSplat layout;
    std::set<int> seen;
    for (std::size_t i = 0; i < list->size(); ++i) {
        int s = e.AsInt((*list)[i], "section entry " + std::to_string(i));
        if (s < 0 || s >= kSections) e.Fail("section " + std::to_string(s) + " is outside 0..17");
        if (!seen.insert(s).second) e.Fail("section " + std::to_string(s) + " is painted twice");
        layout.PreSplatList.push_back(s);
    }
    if (layout.EmptySpaces() < 1) e.Fail("paints all 18 sections, leaving no paint ball for the ring");
    return layout;
}

ColorScheme ReadScheme(const JsonEntry& e) {
    e.ExpectObject({"Id", "name", "ShopIconSprite", "ColorList", "NumberOfSteps", "BadHitColor", "BackgroundTexture",
                    "FogGradientColor"});
    ColorScheme s;
    s._id = e.RequiredInt("Id");
    s.name = e.String("name", "");
    s._shopIconSprite = e.String("ShopIconSprite", "");
    const json& colours = e.Array("ColorList");
    if (colours.empty()) e.Fail("\"ColorList\" needs at least one key colour");
    for (std::size_t i = 0; i < colours.size(); ++i)
        s._colorList.push_back(e.AsColor(colours[i], "key colour " + std::to_string(i)));
    s._numberOfSteps = e.RequiredInt("NumberOfSteps");
    if (s._numberOfSteps < 1) e.Fail("\"NumberOfSteps\" must be 1 or more (rings per key colour)");
    s._badHitColor = e.RequiredColor("BadHitColor");
    s._backgroundTexture = e.String("BackgroundTexture", "");
    s._fogGradientColor = e.RequiredColor("FogGradientColor");
    return s;
}

const json& TopList(const json& doc, const std::string& source, const char* key) {
    JsonEntry top(doc, source);
    top.ExpectObject({key});
    return top.Array(key);
}
}  // namespace

nlohmann::json ContentLoader::ReadJsonFile(const std::filesystem::path& contentDir, const char* relative) {
    const std::filesystem::path path = contentDir / relative;
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ContentError(std::string(relative) + ": cannot be read from " + path.string());
    std::stringstream buffer;
    buffer << in.rdbuf();
    try {
        return json::parse(buffer.str());
    } catch (const json::parse_error& e) {
        throw ContentError(std::string(relative) + ": is not valid JSON (" + e.what() + ")");
    }
}

std::vector<LevelDataRotation> ContentLoader::ReadRotations(const json& doc, const std::string& source) {
    const json& list = TopList(doc, source, "patterns");
    if (list.empty()) JsonEntry(doc, source).Fail("needs at least one rotation pattern");
    std::vector<LevelDataRotation> out;
    std::set<std::string> names;
    for (std::size_t i = 0; i < list.size(); ++i) {
        JsonEntry e(list[i], source + ": " + Named("pattern", i, list[i], "name"));
        out.push_back(ReadRotation(e));
        if (!out.back().name.empty() && !names.insert(out.back().name).second)
            e.Fail("the name is already used by an earlier pattern");
    }
    return out;
}

std::vector<LevelDataPreSplat> ContentLoader::ReadLayouts(const json& doc, const std::string& source) {
    const json& list = TopList(doc, source, "layouts");
    JsonEntry top(doc, source);
    if (list.size() < 2) top.Fail("needs layouts 0 and 1 (the first two rings' difficulties)");
    std::vector<LevelDataPreSplat> out;
    for (std::size_t i = 0; i < list.size(); ++i)
        out.push_back(ReadLayout(JsonEntry(list[i], source + ": layout " + std::to_string(i))));
    // Difficulty 2 can be drawn (e.g. the third ring of the first level), and every difficulty d
    // of 2 or more draws among the layouts from index 2 on with at most d painted sections.
    bool drawable = false;
    for (std::size_t i = 2; i < out.size(); ++i)
        if (out[i].NumberOfFilledSpaces() <= 2) drawable = true;
    if (!drawable)
        top.Fail("needs a layout from index 2 on with at most 2 painted sections (difficulty 2 draws among them)");
    return out;
}

std::vector<ColorScheme> ContentLoader::ReadColorSchemes(const json& doc, const std::string& source) {
    const json& list = TopList(doc, source, "schemes");
    if (list.size() < 2)
        JsonEntry(doc, source).Fail("needs at least 2 colour schemes (a chest awards one other than the first)");
    std::vector<ColorScheme> out;
    for (std::size_t i = 0; i < list.size(); ++i)
        out.push_back(ReadScheme(JsonEntry(list[i], source + ": " + Named("scheme", i, list[i], "name"))));
    return out;
}

std::vector<BossLevel> ContentLoader::ReadBosses(const json& doc, const std::string& source,
                                                 const std::vector<LevelDataRotation>& rotations) {
    const json& list = TopList(doc, source, "bosses");
    std::vector<BossLevel> out;
    for (std::size_t b = 0; b < list.size(); ++b) {
        JsonEntry e(list[b], source + ": " + Named("boss", b, list[b], "bossName"));
        e.ExpectObject({"bossName", "colorScheme", "rotationPatterns", "preSplats", "speeds", "bulletsPerFloor"});
        BossLevel boss;
        boss.bossName = e.RequiredString("bossName");
        if (boss.bossName.empty()) e.Fail("\"bossName\" must not be empty");
        boss.colorScheme = ReadScheme(e.Child(e.Required("colorScheme"), "colorScheme"));

        const json& patterns = e.Array("rotationPatterns");
        if (patterns.empty()) e.Fail("\"rotationPatterns\" needs an entry per ring, at least one");
        for (std::size_t f = 0; f < patterns.size(); ++f) {
            const json& p = patterns[f];
            const std::string ring = "ring " + std::to_string(f) + " rotation pattern";
            if (p.is_object()) {
                boss.rotationPatterns.push_back(ReadRotation(e.Child(p, ring)));
            } else if (p.is_string()) {
                const std::string name = p.get<std::string>();
                const LevelDataRotation* found = nullptr;
                for (const LevelDataRotation& r : rotations)
                    if (r.name == name) found = &r;
                if (!found) e.Fail(ring + " names \"" + name + "\", which is not in " + kRotationsFile);
                boss.rotationPatterns.push_back(*found);
            } else if (p.is_number_integer()) {
                int index = e.AsInt(p, ring);
                if (index < 0 || index >= static_cast<int>(rotations.size()))
                    e.Fail(ring + " refers to pattern " + std::to_string(index) + ", which is not in " +
                           kRotationsFile);
                boss.rotationPatterns.push_back(rotations[static_cast<std::size_t>(index)]);
            } else {
                e.Fail(ring + " must be a pattern, a pattern's name or its index");
            }
        }
        const std::size_t rings = boss.rotationPatterns.size();

        const json& layouts = e.Array("preSplats");
        const json& speeds = e.Array("speeds");
        const json& bullets = e.Array("bulletsPerFloor");
        auto needPerRing = [&](const json& l, const char* field) {
            if (l.size() < rings)
                e.Fail(std::string("\"") + field + "\" has " + std::to_string(l.size()) + " entries for " +
                       std::to_string(rings) + " rings (one per ring of \"rotationPatterns\")");
        };
        needPerRing(layouts, "preSplats");
        needPerRing(speeds, "speeds");
        needPerRing(bullets, "bulletsPerFloor");
        for (std::size_t f = 0; f < layouts.size(); ++f)
            boss.preSplats.push_back(ReadLayout(e.Child(layouts[f], "ring " + std::to_string(f) + " layout")));
        for (std::size_t f = 0; f < speeds.size(); ++f) {
            float s = e.AsFloat(speeds[f], "ring " + std::to_string(f) + " speed");
            if (s < 0) e.Fail("ring " + std::to_string(f) + " speed must not be negative");
            boss.speeds.push_back(s);
        }
        for (std::size_t f = 0; f < bullets.size(); ++f) {
            int n = e.AsInt(bullets[f], "ring " + std::to_string(f) + " paint balls");
            if (n < 1) e.Fail("ring " + std::to_string(f) + " needs at least 1 paint ball");
            boss.bulletsPerFloor.push_back(n);
        }
        out.push_back(std::move(boss));
    }
    return out;
}

GameTuning ContentLoader::ReadTuning(const json& doc, const std::string& source) {
    GameTuning t;
    JsonEntry top(doc, source);
    top.ExpectObject({"LevelDifficulty", "Levels_BossLevels", "NextCylinder", "PaintGun", "BulletManager",
                      "LevelStartSequence", "BadHitSequence", "LevelWinSequence", "LevelLoseSequence", "Lives",
                      "PowerUpsManager", "SlowMo", "Pooling"});
    auto group = [&](const char* name, std::initializer_list<const char*> fields) -> JsonEntry {
        static const json kEmpty = json::object();
        JsonEntry g = top.Has(name) ? top.Child(doc.at(name), name) : top.Child(kEmpty, name);
        g.ExpectObject(fields);
        return g;
    };
    {
        auto g = group("LevelDifficulty", {"speedAtLevel1", "speedIncrementPerFloor", "speedIncrementPerLevel",
                                           "speedDecrementAfterBossLevel", "maximumSpeed"});
        auto& v = t.levelDifficulty;
        v.speedAtLevel1 = g.Float("speedAtLevel1", v.speedAtLevel1);
        v.speedIncrementPerFloor = g.Float("speedIncrementPerFloor", v.speedIncrementPerFloor);
        v.speedIncrementPerLevel = g.Float("speedIncrementPerLevel", v.speedIncrementPerLevel);
        v.speedDecrementAfterBossLevel = g.Float("speedDecrementAfterBossLevel", v.speedDecrementAfterBossLevel);
        ReadNonNegative(g, "maximumSpeed", v.maximumSpeed);
    }
    {
        auto g = group("Levels_BossLevels", {"frequency"});
        t.bossLevels.frequency = g.Int("frequency", t.bossLevels.frequency);
        if (t.bossLevels.frequency < 0) g.Fail("\"frequency\" must be 0 (no boss levels) or more");
    }
    {
        auto g = group("NextCylinder", {"PauseBetweenHitAndFillColor", "PauseBeforeCylinderDropIn", "CylinderYScale",
                                        "TimeToMoveDown", "TowerMoveCurve", "CylinderMoveCurve"});
        auto& v = t.nextCylinder;
        ReadNonNegative(g, "PauseBetweenHitAndFillColor", v.PauseBetweenHitAndFillColor);
        ReadNonNegative(g, "PauseBeforeCylinderDropIn", v.PauseBeforeCylinderDropIn);
        ReadPositive(g, "CylinderYScale", v.CylinderYScale);
        ReadPositive(g, "TimeToMoveDown", v.TimeToMoveDown);
        v.TowerMoveCurve = g.Curve("TowerMoveCurve", v.TowerMoveCurve);
        v.CylinderMoveCurve = g.Curve("CylinderMoveCurve", v.CylinderMoveCurve);
        // The ring in play must end at the gun's height: the tower sinks exactly one ring height
        // while the new ring comes to rest on the one below.
        if (std::fabs(v.TowerMoveCurve.Evaluate(1) + 1) > 1e-4f)
            g.Fail("\"TowerMoveCurve\" must end at -1 (the tower sinks one ring height)");
        if (std::fabs(v.CylinderMoveCurve.Evaluate(1)) > 1e-4f)
            g.Fail("\"CylinderMoveCurve\" must end at 0 (the new ring rests on the one below)");
    }
    {
        auto g = group("PaintGun", {"timeBetweenAnimStartAndHit"});
        ReadNonNegative(g, "timeBetweenAnimStartAndHit", t.paintGun.timeBetweenAnimStartAndHit);
    }
    {
        auto g = group("BulletManager", {"gapBetweeBullets"});
        t.bulletManager.gapBetweeBullets = g.Float("gapBetweeBullets", t.bulletManager.gapBetweeBullets);
    }
    {
        auto g = group("LevelStartSequence",
                       {"pauseBeforeScreenAppears", "pauseAfterScreenAppears", "pauseAfterBossScreenAppears",
                        "pauseBeforeTowerAnim", "pauseBeforeInputAllowed"});
        auto& v = t.levelStart;
        ReadNonNegative(g, "pauseBeforeScreenAppears", v.pauseBeforeScreenAppears);
        ReadNonNegative(g, "pauseAfterScreenAppears", v.pauseAfterScreenAppears);
        ReadNonNegative(g, "pauseAfterBossScreenAppears", v.pauseAfterBossScreenAppears);
        ReadNonNegative(g, "pauseBeforeTowerAnim", v.pauseBeforeTowerAnim);
        ReadNonNegative(g, "pauseBeforeInputAllowed", v.pauseBeforeInputAllowed);
    }
    {
        auto g = group("BadHitSequence", {"timeBeforeRepaint"});
        ReadNonNegative(g, "timeBeforeRepaint", t.badHit.timeBeforeRepaint);
    }
    {
        auto g =
            group("LevelWinSequence", {"pauseBeforeFirstFireworks", "pauseBetweenFireworks", "pauseBeforeWinScreen",
                                       "pauseOnWinScreen", "floorsToFirework", "goBottomToTop"});
        auto& v = t.levelWin;
        ReadNonNegative(g, "pauseBeforeFirstFireworks", v.pauseBeforeFirstFireworks);
        ReadNonNegative(g, "pauseBetweenFireworks", v.pauseBetweenFireworks);
        ReadNonNegative(g, "pauseBeforeWinScreen", v.pauseBeforeWinScreen);
        ReadNonNegative(g, "pauseOnWinScreen", v.pauseOnWinScreen);
        v.floorsToFirework = g.Int("floorsToFirework", v.floorsToFirework);
        v.goBottomToTop = g.Bool("goBottomToTop", v.goBottomToTop);
        if (v.floorsToFirework < 0) g.Fail("\"floorsToFirework\" must not be negative");
    }
    {
        auto g = group("LevelLoseSequence", {"pauseBeforeContinueScreen"});
        ReadNonNegative(g, "pauseBeforeContinueScreen", t.levelLose.pauseBeforeContinueScreen);
    }
    {
        auto g = group("Lives", {"minutesForExtraLife"});
        t.lives.minutesForExtraLife = g.Int("minutesForExtraLife", t.lives.minutesForExtraLife);
        if (t.lives.minutesForExtraLife < 0) g.Fail("\"minutesForExtraLife\" must not be negative");
    }
    {
        auto g = group("PowerUpsManager", {"startingNumberOfSlowMos", "startingNumberOfRapidFires"});
        auto& v = t.powerUps;
        v.startingNumberOfSlowMos = g.Int("startingNumberOfSlowMos", v.startingNumberOfSlowMos);
        v.startingNumberOfRapidFires = g.Int("startingNumberOfRapidFires", v.startingNumberOfRapidFires);
        if (v.startingNumberOfSlowMos < 0) g.Fail("\"startingNumberOfSlowMos\" must not be negative");
        if (v.startingNumberOfRapidFires < 0) g.Fail("\"startingNumberOfRapidFires\" must not be negative");
    }
    {
        auto g = group("SlowMo", {"slowMoTimescale", "pauseBeforeSlowdown", "timeToSlowDown", "timeToSpeedUp"});
        auto& v = t.slowMo;
        v.slowMoTimescale = g.Float("slowMoTimescale", v.slowMoTimescale);
        ReadNonNegative(g, "pauseBeforeSlowdown", v.pauseBeforeSlowdown);
        ReadPositive(g, "timeToSlowDown", v.timeToSlowDown);
        ReadPositive(g, "timeToSpeedUp", v.timeToSpeedUp);
        // At 0 the game would stop for good: the ramp back to speed runs on scaled time.
        if (v.slowMoTimescale <= 0 || v.slowMoTimescale > 1)
            g.Fail("\"slowMoTimescale\" must lie above 0 and at most 1");
    }
    {
        auto g = group("Pooling", {"cylinders", "sections", "gems", "bullets", "launchEffects"});
        auto& v = t.pooling;
        v.cylinders = g.Int("cylinders", v.cylinders);
        v.sections = g.Int("sections", v.sections);
        v.gems = g.Int("gems", v.gems);
        v.bullets = g.Int("bullets", v.bullets);
        v.launchEffects = g.Int("launchEffects", v.launchEffects);
        for (int n : {v.cylinders, v.sections, v.gems, v.bullets, v.launchEffects})
            if (n < 0) g.Fail("start counts must not be negative");
    }
    return t;
}

void ContentLoader::CheckAcrossFiles(const GameContent& content) {
    if (content.tuning.bossLevels.frequency > 0 && content.bosses.empty())
        throw ContentError(std::string(kBossesFile) + ": needs at least one boss while " + kTuningFile +
                           " sets a boss level every " + std::to_string(content.tuning.bossLevels.frequency) +
                           " levels");
    std::set<int> ids;
    for (std::size_t i = 0; i < content.colorSchemes.size(); ++i)
        if (!ids.insert(content.colorSchemes[i].Id()).second)
            throw ContentError(std::string(kSchemesFile) + ": scheme " + std::to_string(i) + ": id " +
                               std::to_string(content.colorSchemes[i].Id()) + " is already used by another scheme");
    for (std::size_t b = 0; b < content.bosses.size(); ++b)
        if (!ids.insert(content.bosses[b].colorScheme.Id()).second)
            throw ContentError(std::string(kBossesFile) + ": boss " + std::to_string(b) + " (\"" +
                               content.bosses[b].bossName + "\"): colorScheme id " +
                               std::to_string(content.bosses[b].colorScheme.Id()) +
                               " is already used by another scheme");
}

GameContent ContentLoader::Load(const std::filesystem::path& contentDir) {
    GameContent c;
    c.tuning = ReadTuning(ReadJsonFile(contentDir, kTuningFile), kTuningFile);
    c.rotations = ReadRotations(ReadJsonFile(contentDir, kRotationsFile), kRotationsFile);
    c.preSplats = ReadLayouts(ReadJsonFile(contentDir, kLayoutsFile), kLayoutsFile);
    c.colorSchemes = ReadColorSchemes(ReadJsonFile(contentDir, kSchemesFile), kSchemesFile);
    c.bosses = ReadBosses(ReadJsonFile(contentDir, kBossesFile), kBossesFile, c.rotations);
    CheckAcrossFiles(c);
    return c;
}

GameTuning ContentLoader::LoadTuning(const std::filesystem::path& contentDir) {
    return ReadTuning(ReadJsonFile(contentDir, kTuningFile), kTuningFile);
}

}  // namespace Ringtower
