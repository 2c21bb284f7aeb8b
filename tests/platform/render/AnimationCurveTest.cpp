#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "platform/engine/render/AnimationCurve.h"

using namespace Engine;

namespace {

struct Sample {
    float t, expected;
};

void ExpectSamples(const AnimationCurve& c, std::initializer_list<Sample> samples) {
    for (const Sample& s : samples) EXPECT_NEAR(c.Evaluate(s.t), s.expected, 1e-5f) << "at t = " << s.t;
}

TEST(AnimationCurve, LinearIsAStraightLineClampedOutside) {
    ExpectSamples(AnimationCurve::Linear(0, 0, 2, 4), {{-1, 0}, {0, 0}, {0.5f, 1}, {1, 2}, {1.5f, 3}, {2, 4}, {9, 4}});
}

TEST(AnimationCurve, EaseInOutFollowsTheSmoothstep) {
    // Flat tangents at both ends: 3s² - 2s³.
    ExpectSamples(AnimationCurve::EaseInOut(0, 0, 1, 1), {{0.25f, 0.15625f}, {0.5f, 0.5f}, {0.75f, 0.84375f}});
    // Scaled in time and value: the same shape over 0..2 from 10 down to 0.
    ExpectSamples(AnimationCurve::EaseInOut(0, 10, 2, 0), {{0.5f, 10 - 1.5625f}, {1, 5}});
}

TEST(AnimationCurve, TangentsShapeTheSegment) {
    // Leaving upwards with slope 2 and arriving with slope -2 bulges to 0.5 in the middle.
    AnimationCurve hump{Keyframe{0, 0, 0, 2}, Keyframe{1, 0, -2, 0}};
    ExpectSamples(hump, {{0.5f, 0.5f}, {0.25f, 0.375f}});
    // An infinite tangent holds the value until the next key.
    float inf = std::numeric_limits<float>::infinity();
    AnimationCurve step{Keyframe{0, 1, 0, inf}, Keyframe{1, 5, 0, 0}};
    ExpectSamples(step, {{0.99f, 1}, {1, 5}});
}

TEST(AnimationCurve, SeveralKeysAreFoundInTimeOrder) {
    // Keys given out of order; a tower move from 0 down to -1 with a small overshoot.
    AnimationCurve c{Keyframe{1, -1}, Keyframe{0, 0}, Keyframe{0.8f, -1.1f}};
    ASSERT_EQ(c.length(), 3);
    EXPECT_FLOAT_EQ(c.keys()[1].time, 0.8f);
    ExpectSamples(c, {{0, 0}, {0.8f, -1.1f}, {1, -1}, {0.9f, -1.05f}});
    EXPECT_EQ(c.AddKey(0.8f, -1.2f), 1);  // same time: replaced
    EXPECT_EQ(c.length(), 3);
    EXPECT_FLOAT_EQ(c.Evaluate(0.8f), -1.2f);
}

TEST(AnimationCurve, DegenerateCurves) {
    EXPECT_EQ(AnimationCurve{}.Evaluate(0.5f), 0);
    ExpectSamples(AnimationCurve{Keyframe{0.3f, 7}}, {{0, 7}, {1, 7}});
    ExpectSamples(AnimationCurve::Constant(0, 1, 1), {{0, 1}, {0.4f, 1}, {2, 1}});
    EXPECT_FLOAT_EQ(AnimationCurve::Linear(0, 0, 1, 3).Evaluate(std::nanf("")), 0);
}

}  // namespace
