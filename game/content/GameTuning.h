#pragma once
#include "platform/engine/render/AnimationCurve.h"

namespace Ringtower {

// The scene's tuning values, read from content/tuning.json when the scene is built. Each group
// carries the fields of one component under the component's own field names; a value the file
// leaves out keeps the default given here.
struct GameTuning {
    struct LevelDifficultyValues {
        float speedAtLevel1 = 150;
        float speedIncrementPerFloor = 10;
        float speedIncrementPerLevel = 20;
        float speedDecrementAfterBossLevel = -10;
        float maximumSpeed = 500;
    };
    struct BossLevelsValues {
        int frequency = 10;
    };
    struct NextCylinderValues {
        float PauseBetweenHitAndFillColor = 0.5f;
        float PauseBeforeCylinderDropIn = 0.3f;
        float CylinderYScale = 0.45f;
        float TimeToMoveDown = 1.0f;
        // Tower offset in ring heights over the move, ending at -1.
        Engine::AnimationCurve TowerMoveCurve = Engine::AnimationCurve::EaseInOut(0, 0, 1, -1);
        // The new ring's height above its resting place over the drop, ending at 0.
        Engine::AnimationCurve CylinderMoveCurve = Engine::AnimationCurve{{0, 2.5f}, {0.5f, 0, -10, 0}, {1, 0}};
    };
    struct PaintGunValues {
        float timeBetweenAnimStartAndHit = 0.2f;
    };
    struct BulletManagerValues {
        float gapBetweeBullets = 50;
    };
    struct LevelStartSequenceValues {
        float pauseBeforeScreenAppears = 0.2f;
        float pauseAfterScreenAppears = 1.5f;
        float pauseAfterBossScreenAppears = 2.5f;
        float pauseBeforeTowerAnim = 0.3f;
        float pauseBeforeInputAllowed = 0.5f;
    };
    struct BadHitSequenceValues {
        float timeBeforeRepaint = 0.2f;
    };
    struct LevelWinSequenceValues {
        float pauseBeforeFirstFireworks = 0.5f;
        float pauseBetweenFireworks = 0.2f;
        float pauseBeforeWinScreen = 0.5f;
        float pauseOnWinScreen = 2;
        int floorsToFirework = 5;
        bool goBottomToTop = true;
    };
    struct LevelLoseSequenceValues {
        float pauseBeforeContinueScreen = 1;
    };
    struct LivesValues {
        int minutesForExtraLife = 10;
    };
    struct PowerUpsManagerValues {
        int startingNumberOfSlowMos = 3;
        int startingNumberOfRapidFires = 3;
    };
    struct SlowMoValues {
        float slowMoTimescale = 0.4f;
        float pauseBeforeSlowdown = 0.25f;
        float timeToSlowDown = 1;
        float timeToSpeedUp = 1;
    };
    // Copies each pool makes at start-up.
    struct PoolingValues {
        int cylinders = 17;
        int sections = 54;
        int gems = 4;
        int bullets = 20;
        int launchEffects = 4;
    };

    LevelDifficultyValues levelDifficulty;
    BossLevelsValues bossLevels;
    NextCylinderValues nextCylinder;
    PaintGunValues paintGun;
    BulletManagerValues bulletManager;
    LevelStartSequenceValues levelStart;
    BadHitSequenceValues badHit;
    LevelWinSequenceValues levelWin;
    LevelLoseSequenceValues levelLose;
    LivesValues lives;
    PowerUpsManagerValues powerUps;
    SlowMoValues slowMo;
    PoolingValues pooling;
};

}  // namespace Ringtower
