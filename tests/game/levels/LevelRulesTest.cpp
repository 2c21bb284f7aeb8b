/*
 * Pins the numbers that turn a level and a ring index into a tower: boss turns, ring and ball
 * counts, spin speed, difficulty, patterns and painted layouts. LevelManager holds the level and
 * the current floor; LevelDifficulty, Levels_BossLevels and LevelData work from that shared state,
 * so a test sets the position first and asks afterwards. Levels and rings count from 0. On boss
 * levels the values come from the current boss entry instead of the formulas. Several tests change
 * the tuning or shorten the boss list, and the expectations after that point depend on it.
 */
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/core/levels/BossLevel.h"
#include "game/core/levels/LevelData.h"
#include "game/core/levels/LevelDifficulty.h"
#include "game/core/levels/LevelManager.h"
#include "game/core/levels/Levels_BossLevels.h"
#include "game/core/registry/Levels.h"
#include "platform/engine/ui/Text.h"
#include "tests/support/game/GameSceneFixture.h"

using namespace Ringtower;

namespace {

class LevelRulesTest : public RingtowerTest::GameSceneFixture {
protected:
    LevelManager& levels() { return *Levels::Manager; }
    LevelDifficulty& difficulty() { return *Levels::Difficulty; }
    Levels_BossLevels& bosses() { return *Levels::BossLevels; }
    // Goes through SetLevel because that call also picks the current boss; the ring is then
    // written directly.
    void At(int level, int floor) {
        levels().SetLevel(level);
        levels().CurrentFloor = floor;
    }
    // The indices 0 to count - 1 are distinct, so the layout has exactly count painted sections.
    static LevelDataPreSplat Painting(int count) {
        LevelDataPreSplat layout;
        for (int i = 0; i < count; ++i) layout.PreSplatList.push_back(i);
        return layout;
    }
};

TEST_F(LevelRulesTest, BossLevelsComeEveryTenthLevel) {
    struct Case {
        int level;
        bool boss, previous;
    };
    // With levels counted from 0, a boss level is one where level + 1 divides by ten. Level 0
    // counts as following a boss although none came before it, because only the remainder is
    // looked at.
    for (const Case& c : std::vector<Case>{{0, false, true},
                                           {8, false, false},
                                           {9, true, false},
                                           {10, false, true},
                                           {11, false, false},
                                           {19, true, false},
                                           {20, false, true}}) {
        At(c.level, 0);
        EXPECT_EQ(bosses().IsBossLevel(), c.boss) << "level " << c.level;
        EXPECT_EQ(bosses().IsBossLevelPreviously(), c.previous) << "level " << c.level;
    }
    // A frequency of 0 means no boss levels at all, and both questions must answer false even for
    // 0 and 9, which were true above.
    bosses().frequency = 0;
    for (int level : {0, 9, 10, 19}) {
        At(level, 0);
        EXPECT_FALSE(bosses().IsBossLevel()) << level;
        EXPECT_FALSE(bosses().IsBossLevelPreviously()) << level;
    }
}

TEST_F(LevelRulesTest, BossesRepeatInListOrderWithRomanNumeralsOnEachPass) {
    // Three bosses make the passes short. Boss level number n, counted from 0, takes entry n % 3
    // on pass 1 + n / 3: level 119 is n = 11, so entry 2 on pass 4.
    bosses().bossLevelList.resize(3);
    const std::string names[3] = {bosses().bossLevelList[0].bossName, bosses().bossLevelList[1].bossName,
                                  bosses().bossLevelList[2].bossName};
    struct Case {
        int level, boss, multiplier;
        std::string suffix;
    };
    // The first pass adds no suffix, the numerals run up to X, and pass 11 is written in digits.
    for (const Case& c : std::vector<Case>{{9, 0, 1, ""},
                                           {19, 1, 1, ""},
                                           {29, 2, 1, ""},
                                           {39, 0, 2, " II"},
                                           {119, 2, 4, " IV"},
                                           {189, 0, 7, " VII"},
                                           {299, 2, 10, " X"},
                                           {309, 0, 11, " 11"}}) {
        levels().SetLevel(c.level);
        // Addresses are compared, so the current boss has to be the list's own entry and not an
        // equal copy.
        ASSERT_EQ(bosses().CurrentBossLevel, &bosses().bossLevelList[static_cast<std::size_t>(c.boss)]) << c.level;
        EXPECT_EQ(bosses().CurrentBossLevel->Multipler, c.multiplier) << c.level;
        EXPECT_EQ(bosses().BossName(), names[c.boss] + c.suffix) << c.level;
    }
    // An ordinary level keeps the boss of the last boss level.
    levels().SetLevel(310);
    EXPECT_EQ(bosses().CurrentBossLevel, &bosses().bossLevelList[0]);
    // The win path: the next level's boss is picked as the level advances.
    levels().SetLevel(48);
    // Level 48 becomes 49, which is n = 4: entry 1 on pass 2.
    levels().NextLevel();
    EXPECT_EQ(bosses().CurrentBossLevel, &bosses().bossLevelList[1]);
    EXPECT_EQ(bosses().CurrentBossLevel->Multipler, 2);
}

TEST_F(LevelRulesTest, ShippedBossNamesAreChineseAndStayPlainOnTheFirstPass) {
    ASSERT_GE(bosses().bossLevelList.size(), 4u);
    for (std::size_t b = 0; b < bosses().bossLevelList.size(); ++b) {
        // Boss b first appears at level b * 10 + 9, so the loop stays within the first pass
        // however long the list is.
        levels().SetLevel(static_cast<int>(b) * 10 + 9);
        const std::string name = bosses().BossName();
        EXPECT_EQ(name, bosses().bossLevelList[b].bossName);
        // In UTF-8 the common ideographs, from U+4E00 on, start with byte 0xE4 or higher. The cast
        // is needed because plain char may be signed, and such a byte would then compare as
        // negative.
        EXPECT_TRUE(static_cast<unsigned char>(name[0]) >= 0xE4) << "expected a CJK name, got " << name;
    }
}

TEST_F(LevelRulesTest, RingsPerLevel) {
    struct Case {
        int level, floors;
    };
    // The count climbs 3, 4, 5 over the first three levels and then gains one ring at 11, 21 and
    // 31. The step comes two levels after a boss level, so 10 and 20 still have the old count.
    for (const Case& c :
         std::vector<Case>{{0, 3}, {1, 4}, {2, 5}, {8, 5}, {10, 5}, {11, 6}, {18, 6}, {20, 6}, {21, 7}, {31, 8}}) {
        At(c.level, 0);
        EXPECT_EQ(difficulty().CalculateNumberOfFloors(), c.floors) << "level " << c.level;
    }
    At(19, 0);  // a boss level: as many rings as the boss has patterns
    ASSERT_TRUE(bosses().IsBossLevel());
    EXPECT_EQ(difficulty().CalculateNumberOfFloors(), bosses().CurrentBossLevel->NumberOFFloors());
    EXPECT_EQ(difficulty().CalculateNumberOfFloors(),
              static_cast<int>(bosses().bossLevelList[1].rotationPatterns.size()));
}

TEST_F(LevelRulesTest, BallsPerRingAreCappedByTheUnpaintedSections) {
    struct Case {
        int level, floor, painted, balls;
    };
    // The cap is 18 minus the painted sections: at level 7, ring 2, the formula gives 7 balls, but
    // 15 painted sections leave room for 3.
    for (const Case& c : std::vector<Case>{{0, 0, 0, 3},
                                           {1, 0, 0, 4},
                                           {5, 0, 0, 4},
                                           {6, 1, 0, 6},
                                           {7, 2, 0, 7},
                                           {7, 2, 15, 3},
                                           {30, 5, 10, 8},
                                           {30, 5, 12, 6},
                                           {3, 2, 17, 1}}) {
        At(c.level, c.floor);
        EXPECT_EQ(difficulty().CalculateNumberOfBullets(Painting(c.painted)), c.balls)
            << "level " << c.level << " ring " << c.floor << " painted " << c.painted;
    }
    // A boss ring takes the boss's count, capped the same way.
    At(9, 1);
    BossLevel& boss = *bosses().CurrentBossLevel;
    // Nine is set by hand so that the cap shows: it fits an unpainted ring, while 14 painted
    // sections leave 18 - 14 = 4.
    boss.bulletsPerFloor[1] = 9;
    EXPECT_EQ(difficulty().CalculateNumberOfBullets(Painting(0)), 9);
    EXPECT_EQ(difficulty().CalculateNumberOfBullets(Painting(14)), 4);
}

TEST_F(LevelRulesTest, SpinSpeedGrowsWithLevelAndRingUpToTheCap) {
    struct Case {
        int level, floor;
        float speed;
    };
    // The speed is 150 + 20 per level + 10 per ring, less 10 for each boss level passed, capped at
    // 500. Level 12, ring 3 gives 150 + 240 + 30 - 10 = 410; level 17, ring 4 would give 520 and
    // is cut to 500.
    for (const Case& c : std::vector<Case>{
             {0, 0, 150}, {0, 2, 170}, {8, 1, 320}, {10, 0, 340}, {12, 3, 410}, {17, 4, 500}, {30, 0, 500}}) {
        At(c.level, c.floor);
        EXPECT_FLOAT_EQ(difficulty().CalculateSpeed(), c.speed) << "level " << c.level << " ring " << c.floor;
    }
    // A boss ring: its own speed times the multiplier, beyond the normal cap; past the knee the
    // product bends towards the boss limit.
    At(9, 2);
    EXPECT_FLOAT_EQ(difficulty().CalculateSpeed(), bosses().bossLevelList[0].speeds[2]);
    // With one entry left, each boss level is a new pass of the same boss, so level 29 has
    // multiplier 3 and level 59 has 6.
    bosses().bossLevelList.resize(1);
    At(29, 2);  // the third pass through a one-boss list
    EXPECT_FLOAT_EQ(difficulty().CalculateSpeed(), bosses().bossLevelList[0].speeds[2] * 3);
    EXPECT_GT(difficulty().CalculateSpeed(), difficulty().maximumSpeed);
    At(59, 2);  // the sixth pass
    EXPECT_EQ(bosses().CurrentBossLevel->Multipler, 6);
    EXPECT_FLOAT_EQ(difficulty().CalculateSpeed(),
                    difficulty().LimitBossSpeed(bosses().bossLevelList[0].speeds[2] * 6));
    // The bent speed must still exceed that of the third pass, so the limit slows the growth
    // without undoing it.
    EXPECT_GT(difficulty().CalculateSpeed(), bosses().bossLevelList[0].speeds[2] * 3);
    // Without boss levels there is no boss decrement.
    bosses().frequency = 0;
    // Level 10 gave 340 in the table above; without the decrement it is 150 + 200 = 350.
    At(10, 0);
    EXPECT_FLOAT_EQ(difficulty().CalculateSpeed(), 350);
}

// The formulas grow with the level without end; the floors and caps of the tuning hold every
// level up to the last inside its range, the first levels keep the formulas' own values.
TEST_F(LevelRulesTest, FloorsAndCapsHoldEveryLevelUpToTheLast) {
    LevelDifficulty& d = difficulty();
    // Level 30, ring 3 now gives 150 - 45 + 30 - 30 = 105, the last 30 being the decrement for
    // three bosses passed. By level 1000 the sum is far below zero and the minimum of 70 takes
    // over.
    d.speedIncrementPerLevel = -1.5f;  // a speed that falls with the level, as a tuning may have it
    d.minimumSpeed = 70;
    d.maximumFloors = 7;
    d.maximumBulletsPerFloor = 9;
    d.maximumDifficulty = 12;
    struct Case {
        int level, floor;
        float speed;
        int floors, balls, hi;
    };
    for (const Case& c : std::vector<Case>{{0, 0, 150, 3, 3, 0},
                                           {2, 1, 157, 5, 5, 1},
                                           {30, 3, 105, 7, 9, 11},
                                           {40, 6, 110, 7, 9, 12},
                                           {1000, 6, 70, 7, 9, 12},
                                           {123'456'788, 5, 70, 7, 9, 12},
                                           {LevelManager::kMaxLevel - 1, 6, 70, 7, 9, 12}}) {
        At(c.level, c.floor);
        ASSERT_FALSE(bosses().IsBossLevel()) << c.level;
        EXPECT_FLOAT_EQ(d.CalculateSpeed(), c.speed) << "level " << c.level;
        EXPECT_EQ(d.CalculateNumberOfFloors(), c.floors) << "level " << c.level;
        EXPECT_EQ(d.CalculateNumberOfBullets(Painting(0)), c.balls) << "level " << c.level;
        // Twelve painted sections leave 18 - 12 = 6, which also bounds the tuned maximum of 9.
        EXPECT_EQ(d.CalculateNumberOfBullets(Painting(12)), std::min(c.balls, 6)) << "level " << c.level;
        int lo = 0, hi = 0;
        d.DifficultyRange(c.level, c.floor, lo, hi);
        EXPECT_EQ(hi, c.hi) << "level " << c.level;
        EXPECT_EQ(lo, c.floor) << "level " << c.level;
    }
    // The floor wins over a cap set below it: no tuning stops the tower.
    d.maximumSpeed = 20;
    // The formula gives 150 - 7.5 = 142.5, the cap cuts that to 20, and the minimum then lifts it
    // to 70. Applying the two in the other order would return 20.
    At(5, 0);
    EXPECT_FLOAT_EQ(d.CalculateSpeed(), 70);

    // The last level's boss comes round for the 25 millionth time: its name counts the passes,
    // its speed stays under the limit and above the floor.
    At(LevelManager::kMaxLevel, 2);
    ASSERT_TRUE(bosses().IsBossLevel());
    const int passes = bosses().CurrentBossLevel->Multipler;
    // The last level is boss level number 100,000,000, so 99,999,999 came before it. With four
    // bosses that makes 1 + 99,999,999 / 4 = 25,000,000 passes.
    EXPECT_EQ(passes, 1 + (100'000'000 - 1) / static_cast<int>(bosses().bossLevelList.size()));
    EXPECT_EQ(bosses().BossName(), bosses().CurrentBossLevel->BossName() + " " + std::to_string(passes));
    EXPECT_LE(d.CalculateSpeed(), d.maximumBossSpeed);
    EXPECT_GE(d.CalculateSpeed(), d.minimumSpeed);
    EXPECT_EQ(d.CalculateNumberOfFloors(), bosses().CurrentBossLevel->NumberOFFloors());
}

TEST_F(LevelRulesTest, DifficultyBoundsPerRing) {
    struct Case {
        int level, floor, lo, hi;
    };
    // The range may be empty: level 0, ring 2 has lo 2 above hi 1. On high rings lo can also fall
    // below the ring index, as at level 24, ring 6, where it is 5 under a hi of 10.
    for (const Case& c : std::vector<Case>{{0, 0, 0, 0},
                                           {0, 1, 1, 1},
                                           {0, 2, 2, 1},
                                           {4, 0, 0, 0},
                                           {4, 1, 1, 1},
                                           {4, 2, 2, 2},
                                           {4, 3, 3, 2},
                                           {4, 4, 4, 2},
                                           {11, 0, 0, 0},
                                           {11, 1, 1, 4},
                                           {11, 2, 2, 4},
                                           {11, 3, 3, 4},
                                           {11, 4, 4, 5},
                                           {11, 5, 5, 5},
                                           {24, 6, 5, 10},
                                           {1, 3, 3, 1},
                                           {27, 9, 7, 12},
                                           {60, 10, 10, 23}}) {
        // CalculateMinDifficulty returns the ring index unchanged; the lowering of lo shows only
        // in DifficultyRange.
        EXPECT_EQ(difficulty().CalculateMinDifficulty(c.level, c.floor), c.floor);
        int lo = -1, hi = -1;
        difficulty().DifficultyRange(c.level, c.floor, lo, hi);
        EXPECT_EQ(lo, c.lo) << "level " << c.level << " ring " << c.floor;
        EXPECT_EQ(hi, c.hi) << "level " << c.level << " ring " << c.floor;
    }
}

TEST_F(LevelRulesTest, DrawnDifficultyCoversItsRangeAndYieldsLoWhenTheRangeIsEmpty) {
    At(0, 2);  // lo 2, hi 1: the draw holds only its start
    for (int i = 0; i < 20; ++i) EXPECT_EQ(difficulty().DrawDifficulty(), 2);
    At(1, 3);  // lo 3, hi 1: lo exceeds hi + 1 and the draw still yields lo
    for (int i = 0; i < 20; ++i) EXPECT_EQ(difficulty().DrawDifficulty(), 3);
    At(24, 6);
    std::set<int> seen;
    // The range 5 to 10 includes both ends, so six values must turn up. With 400 draws, missing
    // one by chance is practically impossible if the draw is even.
    for (int i = 0; i < 400; ++i) {
        const int d = difficulty().DrawDifficulty();
        ASSERT_GE(d, 5);
        ASSERT_LE(d, 10);
        seen.insert(d);
    }
    EXPECT_EQ(seen.size(), 6u);
}

TEST_F(LevelRulesTest, PatternsAndLayoutsFollowTheDrawnDifficulty) {
    LevelData& data = *Levels::Data;
    At(5, 0);  // the first ring of every ordinary level: pattern 0 and layout 0
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(&data.GetRotation(), &data._rotationList[0]);
        EXPECT_EQ(&data.GetPreSplats(), &data._preSplatList[0]);
    }
    // Here lo and hi are both 1, so the draw is fixed and entry 1 of each list is certain.
    At(0, 1);
    EXPECT_EQ(&data.GetRotation(), &data._rotationList[1]);
    EXPECT_EQ(&data.GetPreSplats(), &data._preSplatList[1]);

    At(200, 30);  // difficulties beyond the lists: the hardest pattern, any layout from index 2
    EXPECT_EQ(&data.GetRotation(), &data._rotationList.back());

    At(11, 3);  // d in 3..4: a layout from index 2 on with at most d painted sections
    std::set<const LevelDataPreSplat*> layouts;
    for (int i = 0; i < 300; ++i) {
        const LevelDataPreSplat& l = data.GetPreSplats();
        // The subtraction yields an index only because GetPreSplats returns a reference into the
        // list itself.
        const auto index = &l - data._preSplatList.data();
        ASSERT_GE(index, 2);
        ASSERT_LE(l.NumberOfFilledSpaces(), 4);
        layouts.insert(&l);
    }
    // Counted straight from the list, apart from the drawing code. The bound is 4, the upper end
    // of the range, as a layout with four painted sections can come up only when 4 is drawn.
    std::size_t eligible = 0;
    for (std::size_t i = 2; i < data._preSplatList.size(); ++i)
        if (data._preSplatList[i].NumberOfFilledSpaces() <= 4) ++eligible;
    EXPECT_EQ(layouts.size(), eligible);  // every eligible layout comes up

    At(9, 3);  // a boss level takes the boss's own entry for the ring
    EXPECT_EQ(&data.GetRotation(), &bosses().CurrentBossLevel->rotationPatterns[3]);
    EXPECT_EQ(&data.GetPreSplats(), &bosses().CurrentBossLevel->preSplats[3]);
}

TEST_F(LevelRulesTest, ResetAndFloorDoneWriteTheFloorLabels) {
    ASSERT_NE(levels().floorsDoneText, nullptr);
    ASSERT_NE(levels().floorsToDoText, nullptr);
    // Starts on ring 4 so that the return to 0 is really the work of Reset; level 11 has six
    // rings.
    At(11, 4);
    levels().Reset();
    EXPECT_EQ(levels().TotalFloors, 6);
    EXPECT_EQ(levels().CurrentFloor, 0);
    EXPECT_TRUE(levels().ContinueAvailable);
    EXPECT_EQ(levels().floorsToDoText->text(), " / 6");
    EXPECT_EQ(levels().floorsDoneText->text(), "0");
    for (int i = 1; i <= 6; ++i) {
        // Asked before each FloorDone, with 0 to 5 rings finished, so the answer may turn true
        // only after the sixth.
        EXPECT_FALSE(levels().IsAllFloorsDone());
        levels().FloorDone();
        EXPECT_EQ(levels().floorsDoneText->text(), std::to_string(i));
    }
    EXPECT_TRUE(levels().IsAllFloorsDone());
}

}  // namespace
