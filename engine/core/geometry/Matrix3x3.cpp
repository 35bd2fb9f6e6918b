#include "engine/core/geometry/Matrix3x3.h"

#include "engine/core/geometry/Point.h"

#include <limits>

namespace QV
{

namespace
{

float SafeQuotient(float dividend, float divisor)
{
    return divisor == 0 ? std::numeric_limits<float>::max() : dividend / divisor;
}

/// (cos, sin), without trigonometry for the many nodes that are not rotated.
PointF GetDirection(float angle)
{
    return angle == 0 ? PointF(1, 0) : PointF(std::cos(angle), std::sin(angle));
}

bool IsPureTranslation(float angle, float sx, float sy, float kx, float ky)
{
    return angle == 0 && sx == 1 && sy == 1 && kx == 0 && ky == 0;
}

} // namespace

Matrix3x3 Matrix3x3::operator*(const Matrix3x3& other) const
{
    Matrix3x3 product;
    for (int row = 0; row < 9; row += 3)
    {
        for (int column = 0; column < 3; ++column)
        {
            product.m[row + column] =
                m[row] * other.m[column] + m[row + 1] * other.m[3 + column] + m[row + 2] * other.m[6 + column];
        }
    }
    return product;
}

void Matrix3x3::Translate(float x, float y)
{
    m[2] += m[0] * x + m[1] * y;
    m[5] += m[3] * x + m[4] * y;
    m[8] += m[6] * x + m[7] * y;
}

void Matrix3x3::SetTransform(float x, float y, const PointF& pivot, float angle, float sx, float sy, float kx, float ky)
{
    *this = Identity;
    // Adding and subtracting the pivot would round a plain position.
    if (IsPureTranslation(angle, sx, sy, kx, ky))
        return SetTranslation(x, y);

    const auto [cosine, sine] = GetDirection(angle);
    m[0] = cosine * sx - sine * sy * ky;
    m[1] = cosine * sx * kx - sine * sy;
    m[3] = sine * sx + cosine * sy * ky;
    m[4] = sine * sx * kx + cosine * sy;
    SetTranslation(pivot.x + x, pivot.y + y);
    Translate(-pivot.x, -pivot.y);
}

void Matrix3x3::SetInverseTransform(float x, float y, const PointF& pivot, float angle, float sx, float sy, float kx,
                                    float ky)
{
    *this = Identity;
    if (IsPureTranslation(angle, sx, sy, kx, ky))
        return SetTranslation(-x, -y);

    if (angle == 0 && kx == 0 && ky == 0)
    {
        m[0] = SafeQuotient(1, sx);
        m[4] = SafeQuotient(1, sy);
    }
    else
    {
        // Undo the rotation and the scale, then the skew.
        const auto [cosine, sine] = GetDirection(-angle);
        const float unskew = SafeQuotient(1, 1 - kx * ky);
        const PointF top(SafeQuotient(cosine * unskew, sx), SafeQuotient(-sine * unskew, sx));
        const PointF bottom(SafeQuotient(sine * unskew, sy), SafeQuotient(cosine * unskew, sy));
        m[0] = top.x - kx * bottom.x;
        m[1] = top.y - kx * bottom.y;
        m[3] = bottom.x - ky * top.x;
        m[4] = bottom.y - ky * top.y;
    }
    SetTranslation(pivot.x, pivot.y);
    Translate(-(pivot.x + x), -(pivot.y + y));
}

} // namespace QV
