/*
 * Checks the mixer's exposed parameters, the groups tied to them and the conversion from decibels
 * to linear gain. The value given to ExposeParameter() acts as the default that ClearFloat()
 * restores, and a group reads its volume from its parameter at the time of the query.
 */
#include <gtest/gtest.h>

#include "platform/engine/audio/AudioMixer.h"

using namespace Engine;

namespace {

TEST(AudioMixer, OnlyExposedParametersCanBeSetAndClearReturnsToTheDefault) {
    AudioMixer mixer;
    mixer.ExposeParameter("musicVol", 3);
    mixer.ExposeParameter("sfxVol", 6);
    // An arbitrary start value that no parameter holds, so a failed GetFloat() that wrote to its
    // output would show.
    float v = 42;
    EXPECT_FALSE(mixer.SetFloat("masterVol", -10));
    EXPECT_FALSE(mixer.GetFloat("masterVol", v));
    EXPECT_FLOAT_EQ(v, 42);  // untouched on failure

    EXPECT_TRUE(mixer.SetFloat("sfxVol", -80));
    EXPECT_TRUE(mixer.GetFloat("sfxVol", v));
    EXPECT_FLOAT_EQ(v, -80);
    EXPECT_TRUE(mixer.GetFloat("musicVol", v));
    EXPECT_FLOAT_EQ(v, 3);
    EXPECT_TRUE(mixer.ClearFloat("sfxVol"));
    EXPECT_TRUE(mixer.GetFloat("sfxVol", v));
    EXPECT_FLOAT_EQ(v, 6);
    EXPECT_FALSE(mixer.ClearFloat("nope"));
}

TEST(AudioMixer, GroupsFollowTheirVolumeParameter) {
    AudioMixer mixer;
    mixer.ExposeParameter("musicVol", 3);
    mixer.AddGroup("Music", "musicVol");
    mixer.AddGroup("UI");
    mixer.SetFloat("musicVol", -80);
    EXPECT_FLOAT_EQ(mixer.GroupVolumeDb("Music"), -80);
    // A group without a parameter and an unknown group both give 0 dB, which is unchanged volume,
    // not silence.
    EXPECT_FLOAT_EQ(mixer.GroupVolumeDb("UI"), 0);
    EXPECT_FLOAT_EQ(mixer.GroupVolumeDb("unknown"), 0);
    EXPECT_FLOAT_EQ(AudioMixer::DbToLinear(mixer.GroupVolumeDb("Music")), 0);
}

TEST(AudioMixer, DecibelsToGain) {
    EXPECT_FLOAT_EQ(AudioMixer::DbToLinear(0), 1);
    // Gain is 10^(dB/20), so -6.0206 dB halves the amplitude and +6.0206 dB doubles it.
    EXPECT_NEAR(AudioMixer::DbToLinear(-6.0206f), 0.5f, 1e-4f);
    EXPECT_NEAR(AudioMixer::DbToLinear(6.0206f), 2, 1e-3f);
    // The formula alone would give 0.0001 at -80 dB; the mixer has to treat this level as full
    // silence.
    EXPECT_FLOAT_EQ(AudioMixer::DbToLinear(-80), 0);
    EXPECT_FLOAT_EQ(AudioMixer::DbToLinear(-200), 0);
}

}  // namespace
