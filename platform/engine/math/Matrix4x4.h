/*
 * A 4x4 transform stored row by row, with the translation in the last column.
 */
#pragma once
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Vector3.h"

namespace Engine {

// Column-vector convention: world = M * local.
struct Matrix4x4 {
    // The identity default matters: TRS fills only the top three rows and relies on the last one
    // being 0, 0, 0, 1.
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};  // m[row][col]

    static Matrix4x4 Identity() { return {}; }
    static Matrix4x4 TRS(const Vector3& t, const Quaternion& r, const Vector3& s);

    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector3 MultiplyPoint(const Vector3& p) const;
    Vector3 MultiplyVector(const Vector3& v) const;
    Vector3 GetPosition() const { return {m[0][3], m[1][3], m[2][3]}; }
};

}  // namespace Engine
