/*
 * Builds the triangles of partly filled images in a unit square and checks them by area and by the
 * points they cover. The parameterised test compares the total area with the fill amount for each
 * method, which says how much is filled but not where. The sweep test adds the where, using Covers
 * to probe single points, and takes an amount at which area and angle differ.
 */
#include <gtest/gtest.h>

#include "platform/render/FillGeometry.h"
#include "tests/support/CaseName.h"

namespace {

using Render::FillGeometry;
using M = Engine::Image::FillMethod;

// The amount runs from 0 to 1. The radial amounts are picked so that area equals angle: 0.125 of a
// full turn is 45 degrees, which from the middle of an edge ends at a corner and cuts off a
// triangle of 0.5 x 0.5 / 2 = 0.125.
struct AreaCase {
    M method;
    int origin;
    bool clockwise;
    float amount;
};

class FillArea : public ::testing::TestWithParam<AreaCase> {};

// A radial amount is a share of the turn; at these amounts the swept share of the square is
// the same by symmetry.
TEST_P(FillArea, CoversTheShareOfTheRectangleItsAmountSays) {
    const AreaCase& c = GetParam();
    std::vector<Engine::Vector2> tris;
    FillGeometry::Build(c.method, c.origin, c.clockwise, c.amount, tris);
    EXPECT_NEAR(FillGeometry::Area(tris), c.amount, 1e-3f);
    // The area alone would not notice triangles reaching outside the square; the small margin
    // allows for rounding.
    for (const auto& p : tris) {
        EXPECT_GE(p.x, -1e-5f);
        EXPECT_LE(p.x, 1 + 1e-5f);
        EXPECT_GE(p.y, -1e-5f);
        EXPECT_LE(p.y, 1 + 1e-5f);
    }
}

// The table is indexed by the enum's value, so its order must follow FillMethod. Names must differ
// within the suite, which is why origin, direction and amount are all in them.
std::string AreaName(const ::testing::TestParamInfo<AreaCase>& info) {
    static const char* const kMethods[] = {"Horizontal", "Vertical", "Radial90", "Radial180", "Radial360"};
    const AreaCase& c = info.param;
    return RingtowerTest::CaseName(std::string(kMethods[static_cast<int>(c.method)]) + " from " +
                                   std::to_string(c.origin) + (c.clockwise ? " clockwise " : " anticlockwise ") +
                                   RingtowerTest::Number(c.amount));
}

INSTANTIATE_TEST_SUITE_P(Methods, FillArea,
                         ::testing::Values(AreaCase{M::Horizontal, 0, true, 0.3f},
                                           AreaCase{M::Horizontal, 1, true, 0.7f}, AreaCase{M::Vertical, 0, true, 0.5f},
                                           AreaCase{M::Radial360, 0, true, 0.125f},
                                           AreaCase{M::Radial360, 2, true, 0.625f},
                                           AreaCase{M::Radial360, 1, false, 0.875f},
                                           AreaCase{M::Radial360, 3, true, 1.0f}, AreaCase{M::Radial180, 0, true, 0.5f},
                                           AreaCase{M::Radial180, 2, false, 0.5f}, AreaCase{M::Radial90, 0, true, 0.5f},
                                           AreaCase{M::Radial90, 3, false, 1.0f}),
                         AreaName);

// The points come in threes, one triangle each. A point is inside when it lies on the same side of
// all three edges; both signs are accepted, so winding does not matter, and a point on an edge
// counts as covered. Writing the bound as i + 2 keeps an empty list from wrapping round below
// zero.
bool Covers(const std::vector<Engine::Vector2>& t, Engine::Vector2 p) {
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        auto side = [&](Engine::Vector2 a, Engine::Vector2 b) {
            return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        };
        float d1 = side(t[i], t[i + 1]), d2 = side(t[i + 1], t[i + 2]), d3 = side(t[i + 2], t[i]);
        if ((d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0)) return true;
    }
    return false;
}

// A quarter turn from the bottom covers one quarter of the square: the lower left one clockwise,
// the lower right one anticlockwise. Each probe point lies well inside one of them.
TEST(FillGeometry, ARadialFillSweepsFromItsOriginInItsDirection) {
    std::vector<Engine::Vector2> cw, ccw;
    FillGeometry::Build(M::Radial360, 0, true, 0.25f, cw);  // from the bottom, clockwise: towards the left
    FillGeometry::Build(M::Radial360, 0, false, 0.25f, ccw);
    EXPECT_TRUE(Covers(cw, {0.2f, 0.2f}));
    EXPECT_FALSE(Covers(cw, {0.8f, 0.2f}));
    EXPECT_TRUE(Covers(ccw, {0.8f, 0.2f}));
    EXPECT_FALSE(Covers(ccw, {0.2f, 0.2f}));
    // Between those amounts the edge of the sweep follows the angle, not the area.
    std::vector<Engine::Vector2> part;
    // 0.6 of a turn is 216 degrees: half the square, then 36 degrees past the top. That last piece
    // is a triangle of 0.5 x 0.5 x tan(36) / 2 = 0.0908, so the area is 0.5908 and not 0.6.
    FillGeometry::Build(M::Radial360, 0, true, 0.6f, part);
    EXPECT_NEAR(FillGeometry::Area(part), 0.5908f, 1e-3f);
    std::vector<Engine::Vector2> none;
    FillGeometry::Build(M::Radial360, 0, true, 0.0f, none);
    EXPECT_TRUE(none.empty());
}

}  // namespace
