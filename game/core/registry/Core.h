/*
 * Gives game code one global place to reach the managers, as in Core::SaveLoad->SaveGame(). The
 * slots are static, so they are shared by the whole program and not tied to a Core instance; the
 * instance exists to run the virtual Fill and Clear. The pointers do not own their targets.
 */
#pragma once
#include "platform/engine/core/Registry.h"

namespace Ringtower {

// Forward declarations are enough for pointers and keep this widely used header light; a source
// file that calls a manager includes that manager's own header.
class AdManager;
class AnalyticsManager;
class BulletManager;
class ColorManager;
class CylinderManager;
class DebugSettings;
class GameFlow;
class GemManager;
class LeaderboardManager;
class Lives;
class InterstitialVideos;
class PaintGun;
class PlayerInput;
class PlayerStats;
class Pooling;
class RatingManager;
class SaveLoad;
class Scoring;
class ScreenManager;
class ShopManager;
class SpinManager;
class TutorialManager;

// Static slots for the managers, filled in this order when the scene is created.
class Core : public Engine::Registry {
public:
    // Each field has the same name as its type and hides it inside the class, so the keyword class
    // is needed to name the type. Being inline, the fields are defined right here and need no
    // definition in a source file.
    static inline class AdManager* AdManager = nullptr;
    static inline class AnalyticsManager* AnalyticsManager = nullptr;
    static inline class BulletManager* BulletManager = nullptr;
    static inline class ColorManager* ColorManager = nullptr;
    static inline class CylinderManager* CylinderManager = nullptr;
    static inline class DebugSettings* DebugSettings = nullptr;
    static inline class GameFlow* GameFlow = nullptr;
    static inline class GemManager* GemManager = nullptr;
    static inline class LeaderboardManager* LeaderboardManager = nullptr;
    static inline class Lives* Lives = nullptr;
    static inline class InterstitialVideos* InterstitialVideos = nullptr;
    static inline class PaintGun* PaintGun = nullptr;
    static inline class PlayerInput* PlayerInput = nullptr;
    static inline class PlayerStats* PlayerStats = nullptr;
    static inline class Pooling* Pooling = nullptr;
    static inline class RatingManager* RatingManager = nullptr;
    static inline class SaveLoad* SaveLoad = nullptr;
    static inline class Scoring* Scoring = nullptr;
    static inline class ScreenManager* ScreenManager = nullptr;
    static inline class ShopManager* ShopManager = nullptr;
    static inline class SpinManager* SpinManager = nullptr;
    static inline class TutorialManager* TutorialManager = nullptr;

    // Overwrites every slot, so filling from another scene redirects all users at once.
    void Fill(Engine::Scene& scene) override;
    void Clear() override;

private:
    // Every slot, in fill order, for Fill and Clear alike.
    template <class Visit>
    static void Slots(Visit&& visit);
};

}  // namespace Ringtower
