/*
 * Checks playback of an audio source by stepping a scene and reading the play position, with no
 * sound output needed. The fixture gives the source a short clip and initialises the scene, and
 * each test then changes the source and steps a known number of frames. The main clip and the
 * one-shots are followed separately, as they do not affect each other's state.
 */
#include <memory>

#include <gtest/gtest.h>

#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/core/Scene.h"

using namespace Engine;

namespace {

// A 1-second clip on a source; frames of 0.1 s.
struct SourceFixture : ::testing::Test {
    // Members are initialised in this order, and the references below depend on it: the scene must
    // exist before its object, and the object before its component.
    Scene scene{SceneOptions{1, 0.1}};
    GameObject& obj = scene.CreateObject("fireSound");
    AudioSource& src = obj.AddComponent<AudioSource>();
    std::shared_ptr<AudioClip> whoosh = std::make_shared<AudioClip>("whoosh", 1.0);
    SourceFixture() {
        src.clip = whoosh;
        scene.Initialise();
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) scene.Step();
    }
};

TEST_F(SourceFixture, ASkipOffsetWorksBeforeOrAfterPlay) {
    // A time set while stopped is kept for the next Play() and used up by it, which is why the
    // second Play() below starts from 0.
    src.SetTime(0.25);
    src.Play();
    EXPECT_TRUE(src.isPlaying());
    EXPECT_DOUBLE_EQ(src.time(), 0.25);

    src.Play();  // a plain restart begins at the start again
    EXPECT_DOUBLE_EQ(src.time(), 0);
    src.SetTime(0.5);  // a seek while playing
    EXPECT_DOUBLE_EQ(src.time(), 0.5);

    src.PlayFrom(0.2);
    EXPECT_DOUBLE_EQ(src.time(), 0.2);
    src.SetTime(5);  // past the end: clamped to the clip
    EXPECT_DOUBLE_EQ(src.time(), 1.0);
}

TEST_F(SourceFixture, PlayPositionRunsOnUnscaledTimeTimesPitchAndEnds) {
    scene.clock().SetTimeScale(0);  // a paused game does not stop sounds
    src.pitch = 0.5f;
    src.Play();
    Steps(4);
    // Four frames of 0.1 s at pitch 0.5 move the position by 4 * 0.05 = 0.2 s.
    EXPECT_NEAR(src.time(), 0.2, 1e-6);
    src.pitch = 2;
    // At pitch 2 each frame adds 0.2 s, so four frames go from 0.2 to the clip's end at 1.0. A
    // finished clip also rewinds to 0.
    Steps(4);
    EXPECT_FALSE(src.isPlaying());
    EXPECT_DOUBLE_EQ(src.time(), 0);
    EXPECT_EQ(src.playCount(), 1u);
}

TEST_F(SourceFixture, LoopingWrapsStopRewindsAndPauseHolds) {
    src.loop = true;
    src.Play();
    // 13 frames are 1.3 s, which wraps once around the 1 s clip to 0.3.
    Steps(13);
    EXPECT_TRUE(src.isPlaying());
    EXPECT_NEAR(src.time(), 0.3, 1e-6);
    src.Pause();
    Steps(5);
    EXPECT_NEAR(src.time(), 0.3, 1e-6);
    EXPECT_TRUE(src.isPaused());
    src.UnPause();
    Steps(1);
    EXPECT_NEAR(src.time(), 0.4, 1e-6);
    // Only a change of the revision is checked, not its amount, so Stop() may raise it by more
    // than one.
    auto before = src.revision();
    src.Stop();
    EXPECT_FALSE(src.isPlaying());
    EXPECT_DOUBLE_EQ(src.time(), 0);
    EXPECT_NE(src.revision(), before);
}

TEST_F(SourceFixture, OneShotsOverlapWithoutTouchingTheMainClip) {
    auto thud = std::make_shared<AudioClip>("thud", 0.25);
    src.PlayOneShot(thud);
    src.PlayOneShot(thud, 0.5f);
    EXPECT_FALSE(src.isPlaying());
    ASSERT_EQ(src.oneShots().size(), 2u);
    EXPECT_FLOAT_EQ(src.oneShots()[1].volumeScale, 0.5f);
    // Three frames are 0.3 s, just past the 0.25 s clip, so both one-shots have ended and left the
    // list.
    Steps(3);
    EXPECT_TRUE(src.oneShots().empty());
    // Three more than the limit: the list must stay at its maximum instead of growing.
    for (std::size_t i = 0; i < AudioSource::kMaxOneShots + 3; ++i) src.PlayOneShot(thud);
    EXPECT_EQ(src.oneShots().size(), AudioSource::kMaxOneShots);
}

TEST_F(SourceFixture, HidingTheObjectStopsItAndPlayOnAwakeStartsItAgain) {
    src.Play();
    obj.SetActive(false);
    EXPECT_FALSE(src.isPlaying());
    // Set only after the object was hidden, so the sound heard next comes from reactivation and
    // not from the earlier Play().
    src.playOnAwake = true;
    obj.SetActive(true);
    EXPECT_TRUE(src.isPlaying());
}

TEST_F(SourceFixture, NothingPlaysWithoutAClip) {
    src.clip = nullptr;
    src.Play();
    EXPECT_FALSE(src.isPlaying());
    // A Play() that starts nothing must not be counted.
    EXPECT_EQ(src.playCount(), 0u);
}

}  // namespace
