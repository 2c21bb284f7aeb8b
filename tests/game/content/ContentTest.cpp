/*
 * Checks the game's JSON content from both sides: the shipped files must load and offer enough for
 * play, and damaged copies of the fixture files must be refused with a message naming the file,
 * the entry and the rule. The refusal tests share one path: a fresh copy, one file changed, a
 * load, then a search of the ContentError text. The last test follows edited tuning values through
 * a newly built scene to the components that use them.
 */
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/content/ContentError.h"
#include "game/content/ContentLoader.h"
#include "game/core/levels/LevelDifficulty.h"
#include "game/core/levels/Levels_BossLevels.h"
#include "game/core/registry/Levels.h"
#include "game/core/registry/Variables.h"
#include "game/core/tower/NextCylinder.h"
#include "game/scene/GameScene.h"
#include "tests/support/game/GameSceneFixture.h"

using namespace Ringtower;
using nlohmann::json;

namespace {

const std::filesystem::path kShipped = RINGTOWER_SHIPPED_CONTENT_DIR;
// The refusal tests quote entry names and indices from this folder, so shipped content can be
// rebalanced without touching their messages, but a reordering here means updating them.
const std::filesystem::path kFixture = RINGTOWER_TEST_CONTENT_DIR;

TEST(ShippedContent, LoadsAndHasEverythingAGameNeeds) {
    const GameContent c = ContentLoader::Load(kShipped);

    ASSERT_GE(c.rotations.size(), 12u);
    // Collected over all patterns: at least one must force its direction changes, one must have
    // change points without forcing them, and one must have a curve of more than two keys. A
    // pattern without change points counts for neither of the first two.
    bool forced = false, drawn = false, curved = false;
    for (const LevelDataRotation& r : c.rotations) {
        (r.ForceDirectionChanges ? forced : drawn) |= !r.CheckRotationTimes.empty();
        curved |= r.Rotation.length() > 2;
    }
    EXPECT_TRUE(forced && drawn && curved);
    // A pattern that always turns back must still carry the tower round, or some sections never
    // come to the front: an even number of turns a pass, with more of the pass one way than the other.
    for (std::size_t i = 0; i < c.rotations.size(); ++i) {
        const LevelDataRotation& r = c.rotations[i];
        if (!r.ForceDirectionChanges || r.CheckRotationTimes.empty()) continue;
        // Each change point flips the direction, so after an even number the pass ends turning the
        // way it began. An odd number would start the next pass mirrored and undo this one.
        EXPECT_EQ(r.CheckRotationTimes.size() % 2, 0u) << "pattern " << i;
        // Net share of the pass spent turning forwards, counted in time alone and not weighted by
        // the speed curve. Points 0.25 and 0.75 give 0.25 - 0.5 + 0.25 = 0 and fail; points 0.5
        // and 0.75 give 0.5 - 0.25 + 0.25 = 0.5 and pass.
        float oneWay = 0, last = 0, sign = 1;
        for (float point : r.CheckRotationTimes) {
            oneWay += sign * (point - last);
            last = point;
            sign = -sign;
        }
        // The stretch from the last change point to the end of the pass has no point of its own,
        // so the loop leaves it out.
        oneWay += sign * (1 - last);
        EXPECT_GT(std::abs(oneWay), 0.1f) << "pattern " << i;
    }

    // An ASSERT, because layout 0 is indexed right below and a shorter list must end the test
    // first.
    ASSERT_GE(c.preSplats.size(), 4u);
    EXPECT_EQ(c.preSplats[0].NumberOfFilledSpaces(), 0);
    // Starts at 3 so that the first comparison is layout 3 with layout 2; layouts 0 and 1 stand
    // outside the ordering. Equal counts are allowed, only a drop fails.
    for (std::size_t i = 3; i < c.preSplats.size(); ++i)
        EXPECT_GE(c.preSplats[i].NumberOfFilledSpaces(), c.preSplats[i - 1].NumberOfFilledSpaces()) << "layout " << i;

    ASSERT_GE(c.bosses.size(), 4u);
    // Boss schemes and ordinary schemes share one id space, so both loops feed the same set.
    std::set<int> ids;
    for (const BossLevel& b : c.bosses) {
        // Tests the first UTF-8 byte of the name: common Chinese characters start at U+4E00, whose
        // lead byte is 0xE4, while a Latin letter lies below 0x80 and fails. The cast matters
        // where char is signed, since 0xE7 would otherwise compare as -25.
        EXPECT_GE(static_cast<unsigned char>(b.bossName[0]), 0xE4) << b.bossName;
        EXPECT_GE(b.rotationPatterns.size(), 5u);
        EXPECT_GE(b.colorScheme.ColorList().size(), 3u);
        ids.insert(b.colorScheme.Id());
    }
    ASSERT_GE(c.colorSchemes.size(), 8u);
    for (const ColorScheme& s : c.colorSchemes) {
        EXPECT_GE(s.ColorList().size(), 3u) << s.name;
        EXPECT_GE(s.NumberOfSteps(), 1);
        ids.insert(s.Id());
    }
    // A set drops duplicates, so one shared id makes it smaller than the total: 4 bosses and 8
    // schemes with one clash leave 11 ids instead of 12.
    EXPECT_EQ(ids.size(), c.bosses.size() + c.colorSchemes.size());

    EXPECT_FLOAT_EQ(c.tuning.nextCylinder.CylinderYScale, 0.45f);
    // Both movement curves are pinned at their end point, where the tower must have reached -1 and
    // the cylinder 0. The loader insists on the tower's -1 as well.
    EXPECT_FLOAT_EQ(c.tuning.nextCylinder.TowerMoveCurve.Evaluate(1), -1.0f);
    EXPECT_FLOAT_EQ(c.tuning.nextCylinder.CylinderMoveCurve.Evaluate(1), 0.0f);
    EXPECT_GT(c.tuning.paintGun.timeBetweenAnimStartAndHit, 0.0f);
    EXPECT_GT(c.tuning.slowMo.slowMoTimescale, 0.0f);
    // Stricter than the loader, which accepts a time scale of exactly 1; the shipped value has to
    // slow the game down.
    EXPECT_LT(c.tuning.slowMo.slowMoTimescale, 1.0f);
}

// The shipped content, copied to a temporary folder so that a test can break one file.
class BrokenContent : public ::testing::Test {
protected:
    void SetUp() override { Fresh(); }
    // Deletes the folder before copying, because the copy has no overwrite option and would fail
    // on files already there. It also clears away whatever an earlier case changed or removed.
    void Fresh() {
        std::filesystem::remove_all(dir.path());
        std::filesystem::create_directories(dir.path());
        std::filesystem::copy(kFixture, dir.path(), std::filesystem::copy_options::recursive);
    }

    // Works on the parsed document, so the result is still well-formed JSON and the load gets past
    // parsing to the content rules.
    void Edit(const char* file, const std::function<void(json&)>& change) {
        json doc = ContentLoader::ReadJsonFile(dir.path(), file);
        change(doc);
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the next load.
        std::ofstream(dir.path() / file) << doc.dump(2);
    }
    // Gives the loader's message, or no text when the load succeeds, in which no expected message
    // can be found. Only ContentError is caught: another exception type leaves this method and
    // fails the test.
    std::string Refusal() {
        try {
            ContentLoader::Load(dir.path());
        } catch (const ContentError& e) {
            return e.what();
        }
        return "";
    }

    RingtowerTest::TempDir dir;
};

// Table-driven: each row damages one file in one way and lists the text that the refusal must
// hold.
TEST_F(BrokenContent, EachBrokenRuleIsRefusedNamingTheEntryAndTheRule) {
    struct Case {
        const char* file;
        std::function<void(json&)> change;
        // A part of the full message is enough, so a row may leave out the file and entry.
        std::string message;
    };
    // Entries are counted from 0, and a name in brackets is the one the fixture gives that entry.
    // A row should break just one rule, or another message could be reported in its place.
    const std::vector<Case> cases = {
        {ContentLoader::kRotationsFile, [](json& d) { d["patterns"] = json::array(); },
         "levels/rotations.json: needs at least one rotation pattern"},
        {ContentLoader::kRotationsFile, [](json& d) { d["patterns"][3]["SequenceTime"] = 0; },
         "levels/rotations.json: pattern 3 (\"pulse\"): \"SequenceTime\" must lie above 0 and at most 600 (seconds)"},
        {ContentLoader::kRotationsFile,
         [](json& d) {
             // Both points lie within 0..1, so only their order is at fault.
             d["patterns"][4]["CheckRotationTimes"] = {0.75, 0.25};
         },
         "levels/rotations.json: pattern 4 (\"switchback\"): direction-change points must be in ascending order"},
        {ContentLoader::kRotationsFile, [](json& d) { d["patterns"][1]["CheckRotationTimes"] = {1.5}; },
         "levels/rotations.json: pattern 1 (\"steady-turn\"): direction-change points must lie in 0..1 of a pass"},
        {ContentLoader::kRotationsFile, [](json& d) { d["patterns"][0]["Rotation"] = json::array(); },
         "levels/rotations.json: pattern 0 (\"steady\"): \"Rotation\" needs at least one key"},
        {ContentLoader::kRotationsFile,
         [](json& d) {
             // The repeated time 0.5 shows that equal key times are refused, not just falling
             // ones. The pairs become nested arrays because they start with numbers; pairs led by
             // strings would make nlohmann build an object.
             d["patterns"][2]["Rotation"] = {{0, 1}, {0.5, 1}, {0.5, 2}};
         },
         "levels/rotations.json: pattern 2 (\"swell\"): \"Rotation\" key times must be strictly ascending"},
        {ContentLoader::kRotationsFile, [](json& d) { d["patterns"][5]["SequenceTme"] = 2; },
         "levels/rotations.json: pattern 5 (\"surge\"): unknown field \"SequenceTme\""},
        {ContentLoader::kLayoutsFile, [](json& d) { d["layouts"][6].push_back(18); },
         "levels/layouts.json: layout 6: section 18 is outside 0..17"},
        {ContentLoader::kLayoutsFile,
         [](json& d) {
             // Three sections, all in range; the second 3 is the duplicate.
             d["layouts"][7] = {3, 5, 3};
         },
         "levels/layouts.json: layout 7: section 3 is painted twice"},
        {ContentLoader::kLayoutsFile,
         [](json& d) { d["layouts"][9] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}; },
         "levels/layouts.json: layout 9: paints all 18 sections, leaving no paint ball for the ring"},
        {ContentLoader::kLayoutsFile, [](json& d) { d["layouts"] = json::array({json::array()}); },
         "levels/layouts.json: needs layouts 0 and 1"},
        {ContentLoader::kLayoutsFile,
         [](json& d) {
             // Widens every sparse layout from index 2 on to three sections, which leaves none
             // with at most 2. Layouts 0 and 1 stay as they are, since they do not count towards
             // this rule.
             for (std::size_t i = 2; i < d["layouts"].size(); ++i)
                 if (d["layouts"][i].size() <= 2) d["layouts"][i] = {0, 5, 10};
         },
         "levels/layouts.json: needs a layout from index 2 on with at most 2 painted sections"},
        {ContentLoader::kBossesFile, [](json& d) { d["bosses"][1]["speeds"].erase(0); },
         "levels/bosses.json: boss 1 (\"冰霜女王\"): \"speeds\" has 5 entries for 6 rings"},
        {ContentLoader::kBossesFile, [](json& d) { d["bosses"][2]["preSplats"] = json::array({json::array()}); },
         "levels/bosses.json: boss 2 (\"雷霆之龙\"): \"preSplats\" has 1 entries for 6 rings"},
        {ContentLoader::kBossesFile, [](json& d) { d["bosses"][0]["bulletsPerFloor"][2] = 0; },
         "levels/bosses.json: boss 0 (\"熔岩巨人\"): ring 2 paint balls must lie in 1..18"},
        {ContentLoader::kBossesFile, [](json& d) { d["bosses"][3]["rotationPatterns"][1] = "spiral"; },
         "levels/bosses.json: boss 3 (\"暗影魔王\"): ring 1 rotation pattern names \"spiral\", which is not in "
         "levels/rotations.json"},
        {ContentLoader::kBossesFile, [](json& d) { d["bosses"][0]["colorScheme"]["ColorList"] = json::array(); },
         "levels/bosses.json: boss 0 (\"熔岩巨人\"): colorScheme: \"ColorList\" needs at least one key colour"},
        {ContentLoader::kBossesFile, [](json& d) { d["bosses"][1]["colorScheme"]["Id"] = 3; },
         "levels/bosses.json: boss 1 (\"冰霜女王\"): colorScheme id 3 is already used by another scheme"},
        {ContentLoader::kBossesFile, [](json& d) { d["bosses"] = json::array(); },
         "levels/bosses.json: needs at least one boss while tuning.json sets a boss level every 10 levels"},
        {ContentLoader::kSchemesFile, [](json& d) { d["schemes"][4]["NumberOfSteps"] = 0; },
         "colours/schemes.json: scheme 4 (\"糖果\"): \"NumberOfSteps\" must lie in 1..1000 (rings per key colour)"},
        {ContentLoader::kSchemesFile, [](json& d) { d["schemes"][2]["ColorList"][1] = "#12345"; },
         "colours/schemes.json: scheme 2 (\"日落\"): key colour 1 must be \"#RRGGBB\" or \"#RRGGBBAA\""},
        {ContentLoader::kSchemesFile,
         [](json& d) {
             // This colour is given as channel numbers rather than as a "#RRGGBB" string, and only
             // the first, 1.2, exceeds the range.
             d["schemes"][6]["BadHitColor"] = {1.2, 0, 0};
         },
         "colours/schemes.json: scheme 6 (\"秋叶\"): \"BadHitColor\" channels must lie in 0..1"},
        {ContentLoader::kSchemesFile, [](json& d) { d["schemes"][1]["BackdropColors"] = {"#000000"}; },
         "colours/schemes.json: scheme 1 (\"海洋\"): \"BackdropColors\" needs 2 colours"},
        {ContentLoader::kSchemesFile, [](json& d) { d["schemes"][5]["Id"] = 1; },
         "colours/schemes.json: scheme 5: id 1 is already used by another scheme"},
        {ContentLoader::kSchemesFile, [](json& d) { d["schemes"] = json::array({d["schemes"][0]}); },
         "colours/schemes.json: needs at least 2 colour schemes"},
        {ContentLoader::kTuningFile, [](json& d) { d["NextCylinder"]["TimeToMoveDown"] = 0; },
         "tuning.json: NextCylinder: \"TimeToMoveDown\" must lie above 0 and at most 60 (seconds)"},
        {ContentLoader::kTuningFile,
         [](json& d) {
             // The keys themselves are in order; the curve just stops at -0.5, half of the
             // required drop.
             d["NextCylinder"]["TowerMoveCurve"] = {{0, 0}, {1, -0.5}};
         },
         "tuning.json: NextCylinder: \"TowerMoveCurve\" must end at -1"},
        {ContentLoader::kTuningFile, [](json& d) { d["SlowMo"]["slowMoTimescale"] = 0; },
         "tuning.json: SlowMo: \"slowMoTimescale\" must lie above 0 and at most 1"},
        {ContentLoader::kTuningFile, [](json& d) { d["Levels_BossLevels"]["frequency"] = -1; },
         "tuning.json: Levels_BossLevels: \"frequency\" must lie in 0..1000"},
        {ContentLoader::kTuningFile, [](json& d) { d["PaintGun"]["timeBetweenAnimStartAndHit"] = "fast"; },
         "tuning.json: PaintGun: \"timeBetweenAnimStartAndHit\" must be a number"},
        {ContentLoader::kTuningFile, [](json& d) { d["Gun"] = json::object(); }, "tuning.json: unknown field \"Gun\""},
        {ContentLoader::kTuningFile, [](json& d) { d["Lives"]["minutesForExtraLive"] = 5; },
         "tuning.json: Lives: unknown field \"minutesForExtraLive\""},
        // Every number has a range, so an absurd value is refused instead of stalling every game.
        {ContentLoader::kTuningFile, [](json& d) { d["PaintGun"]["timeBetweenAnimStartAndHit"] = 1e6; },
         "tuning.json: PaintGun: \"timeBetweenAnimStartAndHit\" must lie in 0..10 (seconds)"},
        {ContentLoader::kTuningFile, [](json& d) { d["LevelWinSequence"]["pauseOnWinScreen"] = 86400; },
         "tuning.json: LevelWinSequence: \"pauseOnWinScreen\" must lie in 0..60 (seconds)"},
        {ContentLoader::kTuningFile, [](json& d) { d["BulletManager"]["gapBetweeBullets"] = -5; },
         "tuning.json: BulletManager: \"gapBetweeBullets\" must lie in 0..500 (screen units)"},
        {ContentLoader::kTuningFile, [](json& d) { d["LevelDifficulty"]["maximumSpeed"] = 1e7; },
         "tuning.json: LevelDifficulty: \"maximumSpeed\" must lie in 0..3600 (degrees per second)"},
        {ContentLoader::kTuningFile, [](json& d) { d["Pooling"]["sections"] = 1000000000; },
         "tuning.json: Pooling: \"sections\" must lie in 0..1000"},
        {ContentLoader::kTuningFile, [](json& d) { d["LevelWinSequence"]["goBottomToTop"] = 1; },
         "tuning.json: LevelWinSequence: \"goBottomToTop\" must be true or false"},
        {ContentLoader::kRotationsFile, [](json& d) { d["patterns"][2]["Rotation"][1][1] = 50; },
         "levels/rotations.json: pattern 2 (\"swell\"): \"Rotation\" values must lie in -10..10 (times the ring's "
         "speed)"},
        {ContentLoader::kBossesFile, [](json& d) { d["bosses"][1]["speeds"][3] = 99999; },
         "levels/bosses.json: boss 1 (\"冰霜女王\"): ring 3 speed must lie in 0..3600 (degrees per second)"},
        {ContentLoader::kBossesFile, [](json& d) { d["bosses"][0]["bulletsPerFloor"][1] = 19; },
         "levels/bosses.json: boss 0 (\"熔岩巨人\"): ring 1 paint balls must lie in 1..18"},
        {ContentLoader::kSchemesFile, [](json& d) { d["schemes"][3]["Id"] = -3; }, "\"Id\" must lie in 0..1000000"},
    };
    for (const Case& c : cases) {
        // Without a new copy the damage of earlier rows would pile up and the loader could report
        // one of those instead.
        Fresh();
        Edit(c.file, c.change);
        const std::string refusal = Refusal();
        // EXPECT rather than ASSERT, so that one run shows every row whose message differs.
        EXPECT_NE(refusal.find(c.message), std::string::npos) << "expected: " << c.message << "\n     got: " << refusal;
    }
}

// Numbers the JSON reader cannot hold (1e400) or that a float cannot (1e39, which would become
// infinity) are refused where they stand, naming the file and the entry.
TEST_F(BrokenContent, NumbersBeyondTheRangeOfANumberAreRefusedNamingTheEntry) {
    struct Case {
        const char* file;
        std::function<void(json&)> mark;  // puts 424242 where the number goes
        // Kept as text because a double cannot hold 1e400, so no json value could carry it into
        // the file.
        const char* number;
        std::string message;
    };
    // The first two rows exceed even a double, whose limit is about 1.8e308, and are refused with
    // the literal and its path in the document. The last two fit a double but not a float, whose
    // limit is about 3.4e38, and are refused in the wording of the entry's own rules.
    const std::vector<Case> cases = {
        {ContentLoader::kTuningFile, [](json& d) { d["PaintGun"]["timeBetweenAnimStartAndHit"] = 424242; }, "1e400",
         "tuning.json: PaintGun.timeBetweenAnimStartAndHit: the number 1e400 lies beyond the range of a number"},
        {ContentLoader::kBossesFile, [](json& d) { d["bosses"][1]["speeds"][2] = 424242; }, "-1e400",
         "levels/bosses.json: bosses[1].speeds[2]: the number -1e400 lies beyond the range of a number"},
        {ContentLoader::kTuningFile, [](json& d) { d["PaintGun"]["timeBetweenAnimStartAndHit"] = 424242; }, "1e39",
         "tuning.json: PaintGun: \"timeBetweenAnimStartAndHit\" lies beyond the range of a number"},
        {ContentLoader::kRotationsFile, [](json& d) { d["patterns"][0]["Rotation"][0][1] = 424242; }, "-1e39",
         "levels/rotations.json: pattern 0 (\"steady\"): \"Rotation\" key 0 value lies beyond the range of a number"},
    };
    for (const Case& c : cases) {
        Fresh();
        // Does by hand what Edit does, since the number has to be swapped in after the document
        // has become text.
        json doc = ContentLoader::ReadJsonFile(dir.path(), c.file);
        c.mark(doc);
        std::string text = doc.dump(2);
        // Replaces the first 424242, 6 characters long, so that number must not appear earlier in
        // the file. Storing an infinity in the document would not do, as nlohmann writes
        // non-finite numbers as null.
        text.replace(text.find("424242"), 6, c.number);
        std::ofstream(dir.path() / c.file) << text;
        const std::string refusal = Refusal();
        EXPECT_NE(refusal.find(c.message), std::string::npos) << "expected: " << c.message << "\n     got: " << refusal;
    }
}

// Shows that building a scene passes the loader's error on to the caller, then covers files that
// are missing or cut short.
TEST_F(BrokenContent, SceneBuildRefusesBrokenContentAndMissingFiles) {
    Edit(ContentLoader::kLayoutsFile, [](json& d) { d["layouts"][4].push_back(-1); });
    GameSceneOptions options;
    options.contentDir = dir.path();
    RingtowerTest::TempDir data;
    options.dataDir = data.path();
    try {
        GameScene game(options);
        // FAIL leaves the test at once, so the steps below run only after the scene has refused
        // the content.
        FAIL() << "the scene was built from broken content";
    } catch (const ContentError& e) {
        // Compares the whole message, where the tables above look for a part of it.
        EXPECT_STREQ(e.what(), "levels/layouts.json: layout 4: section -1 is outside 0..17");
    }

    // Restores the layouts too; the -1 added above would otherwise still be there to be refused.
    Fresh();
    std::filesystem::remove(dir.path() / ContentLoader::kSchemesFile);
    EXPECT_NE(Refusal().find("colours/schemes.json: cannot be read"), std::string::npos);
    // Writes the deleted file anew with its array left open, so it can be read but not parsed and
    // gets a different message from the missing one.
    std::ofstream(dir.path() / ContentLoader::kSchemesFile) << "{ \"schemes\": [ ";
    EXPECT_NE(Refusal().find("colours/schemes.json: is not valid JSON"), std::string::npos);
}

class TuningInTheScene : public RingtowerTest::GameSceneFixture {};

// Changes three values and removes a fourth, then reads them back from the components of a scene
// built on the edited copy.
TEST_F(TuningInTheScene, TheSceneTakesItsValuesFromTheTuningFile) {
    RingtowerTest::TempDir content;
    std::filesystem::copy(kFixture, content.path(), std::filesystem::copy_options::recursive);
    json tuning = ContentLoader::ReadJsonFile(content.path(), ContentLoader::kTuningFile);
    tuning["Levels_BossLevels"]["frequency"] = 7;
    tuning["LevelDifficulty"]["maximumSpeed"] = 333;
    tuning["NextCylinder"]["CylinderYScale"] = 0.5;
    tuning["NextCylinder"].erase("PauseBeforeCylinderDropIn");  // left out: the component's own value
    std::ofstream(content.path() / ContentLoader::kTuningFile) << tuning.dump();

    // Ends the fixture's scene first. Assigning alone would build the new one while the old still
    // lived, and the checks below go through the shared Levels and Variables pointers.
    game.reset();
    GameSceneOptions options;
    options.contentDir = content.path();
    options.dataDir = data.path();
    game = std::make_unique<GameScene>(options);
    EXPECT_EQ(Levels::BossLevels->Frequency(), 7);
    EXPECT_FLOAT_EQ(Levels::Difficulty->maximumSpeed, 333);
    EXPECT_FLOAT_EQ(Variables::NextCylinder->CylinderYScale, 0.5f);
    // No file supplies this 0.3: the key was erased, so it shows that an absent tuning value
    // leaves the component's default in place.
    EXPECT_FLOAT_EQ(Variables::NextCylinder->PauseBeforeCylinderDropIn, 0.3f);
    // Loading the tuning without a scene gives the same 7, so the scene's value did come from this
    // file.
    EXPECT_EQ(ContentLoader::LoadTuning(content.path()).bossLevels.frequency, 7);
}

}  // namespace
