/*
 * Builds transforms from translation, rotation and scale, chains them, and applies them to points
 * or directions. The upper-left 3x3 block holds the rotated and scaled axes and the last column
 * the translation; both Multiply methods read only the top three rows.
 */
#include "platform/engine/math/Matrix4x4.h"

namespace Engine {

Matrix4x4 Matrix4x4::TRS(const Vector3& t, const Quaternion& r, const Vector3& s) {
    Matrix4x4 out;
    // Each column is where a scaled local axis ends up after rotation, so scale acts first, then
    // rotation, then translation. The bottom row keeps its identity default.
    Vector3 cx = r * Vector3{s.x, 0, 0};
    Vector3 cy = r * Vector3{0, s.y, 0};
    Vector3 cz = r * Vector3{0, 0, s.z};
    out.m[0][0] = cx.x;
    out.m[0][1] = cy.x;
    out.m[0][2] = cz.x;
    out.m[0][3] = t.x;
    out.m[1][0] = cx.y;
    out.m[1][1] = cy.y;
    out.m[1][2] = cz.y;
    out.m[1][3] = t.y;
    out.m[2][0] = cx.z;
    out.m[2][1] = cy.z;
    out.m[2][2] = cz.z;
    out.m[2][3] = t.z;
    return out;
}

// The right-hand matrix acts first: (A * B) applied to p equals A applied to B * p.
Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += m[i][k] * o.m[k][j];
            r.m[i][j] = sum;
        }
    return r;
}

// Adds the translation and does no perspective divide. With translation (5, 0, 0), no rotation and
// scale 2, the point (1, 0, 0) goes to (7, 0, 0).
Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
    return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
            m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
            m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
}

// Leaves the translation out, for directions and offsets: the same matrix takes the vector (1, 0,
// 0) to (2, 0, 0).
Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

}  // namespace Engine
