#pragma once
#include "game/content/PoolingTuning.h"
#include "game/core/gun/BulletManagerTuning.h"
#include "game/core/gun/PaintGunTuning.h"
#include "game/core/levels/BossLevelsTuning.h"
#include "game/core/levels/LevelDifficultyTuning.h"
#include "game/core/lives/LivesTuning.h"
#include "game/core/powerups/PowerUpsManagerTuning.h"
#include "game/core/powerups/SlowMoTuning.h"
#include "game/core/sequences/BadHitSequenceTuning.h"
#include "game/core/sequences/LevelLoseSequenceTuning.h"
#include "game/core/sequences/LevelStartSequenceTuning.h"
#include "game/core/sequences/LevelWinSequenceTuning.h"
#include "game/core/tower/NextCylinderTuning.h"

namespace Ringtower {

// The scene's tuning values, read from content/tuning.json when the scene is built. Each group is
// declared once, beside its component (which takes the group as a base, so its fields keep their
// names); a value the file leaves out keeps the group's default.
struct GameTuning {
    LevelDifficultyTuning levelDifficulty;
    BossLevelsTuning bossLevels;
    NextCylinderTuning nextCylinder;
    PaintGunTuning paintGun;
    BulletManagerTuning bulletManager;
    LevelStartSequenceTuning levelStart;
    BadHitSequenceTuning badHit;
    LevelWinSequenceTuning levelWin;
    LevelLoseSequenceTuning levelLose;
    LivesTuning lives;
    PowerUpsManagerTuning powerUps;
    SlowMoTuning slowMo;
    PoolingTuning pooling;

    // The groups under their keys in the tuning file.
    template <class V>
    void Fields(V& v) {
        v("LevelDifficulty", levelDifficulty);
        v("Levels_BossLevels", bossLevels);
        v("NextCylinder", nextCylinder);
        v("PaintGun", paintGun);
        v("BulletManager", bulletManager);
        v("LevelStartSequence", levelStart);
        v("BadHitSequence", badHit);
        v("LevelWinSequence", levelWin);
        v("LevelLoseSequence", levelLose);
        v("Lives", lives);
        v("PowerUpsManager", powerUps);
        v("SlowMo", slowMo);
        v("Pooling", pooling);
    }
};

}  // namespace Ringtower
