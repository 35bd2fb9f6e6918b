#pragma once

namespace QV
{

template <class T>
struct Point_t;

/// A 2-D affine transform, row-major, applied to column vectors: (A * B) applies B first. It starts as the identity.
struct Matrix3x3
{
    static const Matrix3x3 Identity;

    /// The translation is in m[2] and m[5].
    float m[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};

    constexpr Matrix3x3() = default;
    /// A diagonal matrix.
    constexpr Matrix3x3(float sx, float sy, float sz) : m{sx, 0, 0, 0, sy, 0, 0, 0, sz} {}

    bool operator==(const Matrix3x3&) const = default;
    Matrix3x3 operator*(const Matrix3x3& other) const;
    Matrix3x3& operator*=(const Matrix3x3& other) { return *this = *this * other; }

    /// Replaces the translation and nothing else.
    void SetTranslation(float x, float y)
    {
        m[2] = x;
        m[5] = y;
    }

    /// Multiplies by a translation from the right.
    void Translate(float x, float y);

    /// Skews, scales and rotates (radians) around the pivot, then moves by (x, y).
    void SetTransform(float x, float y, const Point_t<float>& pivot, float angle, float sx, float sy, float kx,
                      float ky);
    /// The inverse of SetTransform for the same arguments. A quotient by zero becomes the largest float.
    void SetInverseTransform(float x, float y, const Point_t<float>& pivot, float angle, float sx, float sy, float kx,
                             float ky);
};

inline constexpr Matrix3x3 Matrix3x3::Identity;

} // namespace QV
