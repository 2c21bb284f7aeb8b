/*
 * Checks the generated meshes for what drawing relies on: triangles wound outwards, ring sections
 * that stand in the right place once turned, picture coordinates on quads, and a box for kinds
 * that are not known. Make builds a mesh by its kind's name, while Get on a library keeps the mesh
 * and returns the same one again. Points are a flat list, three to a triangle.
 */
#include <gtest/gtest.h>

#include "platform/engine/math/Matrix4x4.h"
#include "platform/render/MeshLibrary.h"
#include "tests/support/CaseName.h"

namespace {

using Engine::Vector3;
using Render::Mesh;
using Render::MeshLibrary;

class ClosedMeshes : public ::testing::TestWithParam<const char*> {};

// Culling drops every triangle whose winding faces away from the camera: a triangle wound
// inwards would leave a hole.
TEST_P(ClosedMeshes, EveryTriangleFacesOutOfItsShape) {
    Mesh m = MeshLibrary::Make(GetParam());
    ASSERT_FALSE(m.points.empty());
    // The mean of the points lies inside a convex shape, so an outward normal points the same way
    // as the line from there to the triangle. This holds for convex shapes only; a ring section
    // would fail it. A triangle without area fails as well, its normal being zero.
    Vector3 centre;
    for (const Vector3& p : m.points) centre += p;
    centre = centre / static_cast<float>(m.points.size());
    for (std::size_t i = 0; i + 2 < m.points.size(); i += 3) {
        Vector3 a = m.points[i], b = m.points[i + 1], c = m.points[i + 2];
        Vector3 n = Vector3::Cross(b - a, c - a);
        Vector3 mid = (a + b + c) / 3.0f;
        EXPECT_GT(Vector3::Dot(n, mid - centre), 0) << GetParam() << " triangle " << i / 3;
    }
}

INSTANTIATE_TEST_SUITE_P(Convex, ClosedMeshes,
                         ::testing::Values("box", "sphere", "cylinder", "gem", "cone", "unknown-kind"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return RingtowerTest::CaseName(info.param);
                         });

TEST(MeshLibrary, SectionsStandAsARingWithSectionZeroFacingTheGun) {
    // Section i sits at (-90, 0, 180 - 20 i); the gun is on the negative z side.
    int nearest = -1;
    float best = 1e9f;
    // Eighteen steps of 20 degrees close the ring, from 180 for section 0 down to -160 for section
    // 17. Each section is built alike and placed by its rotation alone, so the mean of its turned
    // points tells where it stands.
    for (int i = 0; i < 18; ++i) {
        Engine::Matrix4x4 m =
            Engine::Matrix4x4::TRS({}, Engine::Quaternion::Euler(-90, 0, 180.0f - 20.0f * i), Vector3::One());
        Mesh s = MeshLibrary::Make("section");
        Vector3 c;
        float minY = 1e9f, maxY = -1e9f;
        for (const Vector3& p : s.points) {
            Vector3 w = m.MultiplyPoint(p);
            c += w;
            minY = std::min(minY, w.y);
            maxY = std::max(maxY, w.y);
        }
        c = c / static_cast<float>(s.points.size());
        EXPECT_NEAR(minY, -0.5f, 1e-4f);  // stood up: the ring's height is the world's y
        EXPECT_NEAR(maxY, 0.5f, 1e-4f);
        EXPECT_NEAR(std::sqrt(c.x * c.x + c.z * c.z), 0.9f, 0.05f);  // on the ring, between its walls
        // The smallest z is the one nearest the gun.
        if (c.z < best) {
            best = c.z;
            nearest = i;
        }
    }
    EXPECT_EQ(nearest, 0);
}

TEST(MeshLibrary, QuadsCarryPictureCoordinatesAndUnknownKindsStillDraw) {
    Mesh q = MeshLibrary::Make("quad");
    ASSERT_EQ(q.uv.size(), q.points.size());
    EXPECT_TRUE(q.doubleSided);
    MeshLibrary lib;
    // The reference is compared by address below, so the second Get must find the stored mesh
    // rather than build an equal one.
    const Mesh& a = lib.Get("a_kind_no_one_made");
    EXPECT_EQ(a.points.size(), MeshLibrary::Make("box").points.size());
    EXPECT_EQ(&lib.Get("a_kind_no_one_made"), &a);  // made once
}

}  // namespace
