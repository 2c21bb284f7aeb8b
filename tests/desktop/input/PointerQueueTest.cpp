/*
 * Checks that the queue spreads presses and releases over frames, so the engine, which looks once
 * a frame, misses none. Each TakeFrame stands for one frame and returns the pointer's state in it.
 */
#include <gtest/gtest.h>

#include "platform/desktop/input/PointerQueue.h"

namespace {

using Desktop::PointerQueue;

TEST(PointerQueue, AClickFasterThanAFrameStillGivesAFrameDownAndAFrameUp) {
    PointerQueue q;
    q.Press({10, 20});
    q.Release({12, 20});
    PointerQueue::State a = q.TakeFrame();
    EXPECT_TRUE(a.down);
    EXPECT_EQ(a.position, (Engine::Vector2{10, 20}));
    PointerQueue::State b = q.TakeFrame();
    EXPECT_FALSE(b.down);
    EXPECT_EQ(b.position, (Engine::Vector2{12, 20}));
    EXPECT_EQ(q.pending(), 0u);
}

TEST(PointerQueue, MovesWithinAFrameEndAtTheLastPosition) {
    PointerQueue q;
    q.Press({0, 0});
    // Takes the press out first, so that only the two moves wait for the next frame.
    q.TakeFrame();
    q.Move({5, 0});
    q.Move({9, 3});
    PointerQueue::State s = q.TakeFrame();
    EXPECT_TRUE(s.down);
    EXPECT_EQ(s.position, (Engine::Vector2{9, 3}));
}

TEST(PointerQueue, TwoClicksInOneFrameBecomeFourFrames) {
    PointerQueue q;
    q.Press({1, 1});
    q.Release({1, 1});
    q.Press({2, 2});
    q.Release({2, 2});
    bool expected[] = {true, false, true, false};
    for (bool down : expected) EXPECT_EQ(q.TakeFrame().down, down);
    // With nothing left waiting, a further frame repeats the last state, up.
    EXPECT_FALSE(q.TakeFrame().down);
}

TEST(PointerQueue, CancelLiftsThePointerAndDropsWhatWaits) {
    PointerQueue q;
    q.Press({1, 1});
    q.TakeFrame();
    q.Move({4, 4});
    q.Cancel();
    // The waiting move is discarded, not delivered late.
    EXPECT_EQ(q.pending(), 0u);
    EXPECT_FALSE(q.TakeFrame().down);
}

}  // namespace
