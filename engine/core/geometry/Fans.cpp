#include "engine/core/geometry/Fans.h"

#include "engine/core/geometry/Quad.h"

namespace QV
{

void Fans_t::Clear()
{
    rect.reset();
    fans.Clear();
}

void Fans_t::SetShapeRect(const RectF& rectangle)
{
    SetShape(Quad(rectangle));
}

void Fans_t::SetShape(const Quad& quad)
{
    Clear();
    fans.AddFan();
    for (const Corner& corner : quad.GetCorners())
        fans.AppendCorner(corner.position);
    if (quad.IsRectangle())
        rect = quad.GetBounds().Normalized();
}

QVVector<PointF>& Fans_t::AddFan()
{
    rect.reset();
    return fans.AddFan();
}

void Fans_t::Transform(const Matrix3x3& matrix)
{
    const float* m = matrix.m;
    if (rect && m[1] == 0 && m[3] == 0)
    {
        const PointF origin = rect->TopLeft().Transformed(matrix);
        SetShapeRect({origin.x, origin.y, rect->width * m[0], rect->height * m[4]});
        return;
    }

    rect.reset();
    const bool mirrors = m[0] * m[4] < m[1] * m[3];
    for (QVVector<PointF>& fan : fans)
    {
        for (PointF& point : fan)
            point.Transform(matrix);
        if (mirrors && !fan.empty())
            std::reverse(fan.begin() + 1, fan.end());
    }
}

} // namespace QV
