// Sound switches, the mixer and the time-scaled pitch, in the real scene.
#include <array>

#include <gtest/gtest.h>

#include "game/core/registry/Core.h"
#include "game/frontend/audio/AudioManager.h"
#include "game/frontend/audio/Audio_CylinderEffects.h"
#include "game/frontend/audio/Audio_EffectFX.h"
#include "game/frontend/audio/Audio_LevelWin.h"
#include "game/frontend/audio/Audio_Music.h"
#include "game/frontend/audio/Audio_PaintSplat.h"
#include "game/frontend/audio/Audio_Settings.h"
#include "game/frontend/audio/Btn_ToggleAudio.h"
#include "game/frontend/save/SaveData.h"
#include "game/frontend/save/SaveLoad.h"
#include "platform/engine/audio/AudioMixer.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/core/GameObject.h"
#include "platform/store/PreferenceStore.h"
#include "tests/support/game/GameSceneFixture.h"

using namespace Ringtower;

namespace {

// The sound objects of a running scene are reached through AudioManager after three frames have
// been stepped. A switch changes a flag in the settings, a mixer level and the object that marks
// the sound as off; SaveGame stores the flags, and the next scene built reads them back. Other
// tests follow the game's time scale into the pitch of the sources, and the play methods into
// their start positions and play counts.
class AudioTest : public RingtowerTest::GameSceneFixture {
protected:
    float Mixer(const char* parameter) {
        // Far away from any level used here, so a read that fails cannot pass for a real value.
        float v = 12345;
        EXPECT_TRUE(AudioManager::Settings->masterMixer->GetFloat(parameter, v)) << parameter;
        return v;
    }
    Btn_ToggleAudio& Toggle(bool music) {
        for (Btn_ToggleAudio* b : scene().FindAll<Btn_ToggleAudio>())
            if (b->isMusicToggle == music) return *b;
        // The function returns a reference, so a missing switch has no value to stand for it and
        // ends the test with an exception.
        throw std::logic_error("no toggle");
    }
    // Parses the stored text anew at each call, so it shows what was really saved and not the
    // settings in memory.
    SaveData Saved() { return SaveData::FromJson(Core::SaveLoad->store->GetString(SaveLoad::kSaveDataKey)); }
};

TEST_F(AudioTest, NewGameHasBothSwitchesOnAtTheMixerLevels) {
    Step(3);
    Audio_Settings& s = *AudioManager::Settings;
    EXPECT_TRUE(s.IsMusicOn);
    EXPECT_TRUE(s.IsSFXOn);
    // Levels are in decibels. Switched on, music stands at 3 and effects at 6; switched off, both
    // go to -80, an amplitude of one ten-thousandth.
    EXPECT_FLOAT_EQ(Mixer("musicVol"), 3);
    EXPECT_FLOAT_EQ(Mixer("sfxVol"), 6);
    ASSERT_NE(s.musicOffGroup, nullptr);
    ASSERT_NE(s.sfxOffGroup, nullptr);
    EXPECT_FALSE(s.musicOffGroup->activeSelf());
    EXPECT_FALSE(s.sfxOffGroup->activeSelf());
    // The mixer groups the sources play through follow the two parameters.
    EXPECT_FLOAT_EQ(s.masterMixer->GroupVolumeDb(AudioManager::Music->musicSource->outputAudioMixerGroup), 3);
    EXPECT_FLOAT_EQ(s.masterMixer->GroupVolumeDb(AudioManager::PaintSplat->fireSound->outputAudioMixerGroup), 6);
    EXPECT_TRUE(AudioManager::Music->musicSource->isPlaying());
}

TEST_F(AudioTest, SwitchingEffectsOffLeavesMusicAloneAndIsSavedWithTheNextGameRecord) {
    Step(3);
    const std::string before = Core::SaveLoad->store->GetString(SaveLoad::kSaveDataKey);
    // False picks the effects switch, true the music switch.
    ASSERT_TRUE(Toggle(false).Press());
    Audio_Settings& s = *AudioManager::Settings;
    EXPECT_FALSE(s.IsSFXOn);
    EXPECT_FLOAT_EQ(Mixer("sfxVol"), -80);
    EXPECT_TRUE(s.sfxOffGroup->activeSelf());
    EXPECT_FLOAT_EQ(Mixer("musicVol"), 3);
    EXPECT_FALSE(s.musicOffGroup->activeSelf());
    EXPECT_EQ(Core::SaveLoad->store->GetString(SaveLoad::kSaveDataKey), before);  // no save of its own

    ASSERT_TRUE(Toggle(true).Press());
    EXPECT_FLOAT_EQ(Mixer("musicVol"), -80);
    EXPECT_TRUE(s.musicOffGroup->activeSelf());
    Core::SaveLoad->SaveGame();
    EXPECT_FALSE(Saved().isMusicOn);
    EXPECT_FALSE(Saved().isSFXOn);

    // Builds the scene again on the same data folder, so the switches come from the record saved
    // just above.
    Build();  // next start
    Step(3);
    EXPECT_FALSE(AudioManager::Settings->IsMusicOn);
    EXPECT_FLOAT_EQ(Mixer("sfxVol"), -80);
    EXPECT_TRUE(AudioManager::Settings->sfxOffGroup->activeSelf());
    AudioManager::Settings->ToggleSFX();
    // Switching on again returns to the effects' own level of 6, even though this scene started
    // with them off.
    EXPECT_FLOAT_EQ(Mixer("sfxVol"), 6);
    EXPECT_FALSE(AudioManager::Settings->sfxOffGroup->activeSelf());
}

TEST_F(AudioTest, PitchFollowsTheTimeScaleForMusicAndTheShotSoundsButOnlyTheFirstSplat) {
    Step(3);
    Audio_PaintSplat& splat = *AudioManager::PaintSplat;
    // The test writes to the second splat sound below, so there must be at least two.
    ASSERT_GE(splat.splatSounds.size(), 2u);
    // A value that is neither the normal pitch nor the new time scale, so any write to this source
    // would show.
    splat.splatSounds[1]->pitch = 1.25f;
    scene().clock().SetTimeScale(0.5f);
    // The pitch is brought up to date by this call, so it has to come after the change of the time
    // scale. Although it belongs to the music, it also sets the shot sounds.
    AudioManager::Music->UpdateSpeed();
    EXPECT_FLOAT_EQ(AudioManager::Music->musicSource->pitch, 0.5f);
    for (Engine::AudioSource* s :
         {splat.splatSounds[0], splat.fireSound, splat.thudSound, splat.badHitSound, splat.gemCollectSound})
        EXPECT_FLOAT_EQ(s->pitch, 0.5f) << s->gameObject().name();
    EXPECT_FLOAT_EQ(splat.splatSounds[1]->pitch, 1.25f);
    for (std::size_t i = 2; i < splat.splatSounds.size(); ++i) EXPECT_FLOAT_EQ(splat.splatSounds[i]->pitch, 1);

    scene().clock().SetTimeScale(1);
    AudioManager::Music->UpdateSpeed();
    EXPECT_FLOAT_EQ(splat.fireSound->pitch, 1);
}

TEST_F(AudioTest, SoundsStartAtTheirSkipOffsets) {
    Step(3);
    Audio_PaintSplat& splat = *AudioManager::PaintSplat;
    // One call starts two sources, the shot and the thud, each at its own offset.
    splat.PlayFire();
    EXPECT_TRUE(splat.fireSound->isPlaying());
    // The offset is a float: 0.1f widened to double is about 0.1000000015, which the strict
    // comparison would not accept as 0.1. The expected value is therefore widened in the same way.
    EXPECT_DOUBLE_EQ(splat.fireSound->time(), static_cast<double>(0.1f));
    EXPECT_TRUE(splat.thudSound->isPlaying());
    EXPECT_DOUBLE_EQ(splat.thudSound->time(), static_cast<double>(0.2f));

    Audio_CylinderEffects& cyl = *AudioManager::CylinderEffects;
    cyl.PlayCylinderHighlight();
    cyl.PlayCylinderImpact();
    EXPECT_DOUBLE_EQ(cyl.cylinderHighlight->time(), static_cast<double>(0.2f));
    EXPECT_DOUBLE_EQ(cyl.cylinderImpact->time(), static_cast<double>(0.5f));

    Audio_LevelWin& win = *AudioManager::LevelWin;
    win.PlayLevelComplete();
    EXPECT_TRUE(win.levelComplete->isPlaying());
    EXPECT_TRUE(win.levelComplete2->isPlaying());
    EXPECT_EQ(win.levelComplete->time(), 0.0);
    // The button sound is not part of the level-complete sounds and starts only through its own
    // call.
    EXPECT_FALSE(win.playButtonChange->isPlaying());
    win.PlayButtonChange();
    EXPECT_TRUE(win.playButtonChange->isPlaying());

    AudioManager::EffectFX->PlaySlowMoFX();
    EXPECT_TRUE(AudioManager::EffectFX->slowMoActivate->isPlaying());
    // A count shows a fresh start even if the source was already playing, which isPlaying could
    // not tell.
    const auto hits = splat.badHitSound->playCount();
    splat.PlayBadHit();
    splat.PlayCollectGem();
    EXPECT_EQ(splat.badHitSound->playCount(), hits + 1);
    EXPECT_TRUE(splat.gemCollectSound->isPlaying());
}

TEST_F(AudioTest, SplatsAreDrawnUniformly) {
    Step(3);
    Audio_PaintSplat& splat = *AudioManager::PaintSplat;
    // Counts are taken beforehand, so splats played during start-up do not distort the result.
    std::vector<std::uint32_t> before;
    for (auto* s : splat.splatSounds) before.push_back(s->playCount());
    const int draws = 3000;
    for (int i = 0; i < draws; ++i) splat.PlaySplat();
    const double expected = static_cast<double>(draws) / static_cast<double>(splat.splatSounds.size());
    std::uint32_t total = 0;
    for (std::size_t i = 0; i < splat.splatSounds.size(); ++i) {
        const std::uint32_t n = splat.splatSounds[i]->playCount() - before[i];
        total += n;
        // Each sound may differ from its equal share by 15 percent. With ten sounds, say, the
        // share would be 300 and the allowed range 255 to 345.
        EXPECT_NEAR(n, expected, expected * 0.15) << i;
    }
    // Together with the shares this shows that each PlaySplat starts exactly one sound: none is
    // skipped and none is doubled.
    EXPECT_EQ(total, static_cast<std::uint32_t>(draws));
}

}  // namespace
