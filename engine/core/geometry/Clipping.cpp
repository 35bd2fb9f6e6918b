#include "engine/core/geometry/Clipping.h"

#include <span>

namespace QV
{

namespace
{

using Triangle = std::array<PointF, 3>;

/// Output corners closer than this are one corner.
constexpr float MergeDistance = 0.001f;

/// Twice the area of the triangle; positive when it runs clockwise on screen.
double SignedArea(const PointF& a, const PointF& b, const PointF& c)
{
    const double originX = a.x;
    const double originY = a.y;
    return (b.x - originX) * (c.y - originY) - (b.y - originY) * (c.x - originX);
}

/// What is left of a triangle while it is cut by one clip edge after the other.
class Remainder
{
public:
    Remainder(const Triangle& triangle, std::span<const PointF> convexClip)
    {
        for (const PointF& point : triangle)
            Add(point);
        for (std::size_t index = 0; index < convexClip.size(); ++index)
            KeepInnerSide(convexClip[index], convexClip[(index + 1) % convexClip.size()]);
    }

    bool HasArea() const { return count >= 3; }
    const PointF* begin() const { return points.data(); }
    const PointF* end() const { return points.data() + count; }

private:
    static bool Coincide(const PointF& a, const PointF& b)
    {
        return std::abs(a.x - b.x) < MergeDistance && std::abs(a.y - b.y) < MergeDistance;
    }

    void Add(const PointF& point)
    {
        if (count == 0 || !(Coincide(point, points[0]) || Coincide(point, points[count - 1])))
            points[count++] = point;
    }

    void KeepInnerSide(const PointF& edgeStart, const PointF& edgeEnd)
    {
        const Remainder before = *this;
        count = 0;
        for (std::size_t index = 0; index < before.count; ++index)
        {
            const PointF& from = before.points[index];
            const PointF& to = before.points[(index + 1) % before.count];
            const double fromDepth = SignedArea(edgeStart, edgeEnd, from);
            const double toDepth = SignedArea(edgeStart, edgeEnd, to);

            if (fromDepth >= 0)
                Add(from);
            if (fromDepth * toDepth < 0)
            {
                const double t = fromDepth / (fromDepth - toDepth);
                Add({static_cast<float>(std::lerp(from.x, to.x, t)), static_cast<float>(std::lerp(from.y, to.y, t))});
            }
        }
    }

    // A cut adds one corner, or up to half as many again through rounding; a clip has at most four edges.
    std::array<PointF, 16> points;
    std::size_t count = 0;
};

/// Calls `keep` with each piece of the triangle that lies inside the clip shape.
template <class Keep>
void ForEachPiece(const Triangle& triangle, const Fans_t& clip, Keep keep)
{
    if (SignedArea(triangle[0], triangle[1], triangle[2]) == 0)
        return;

    const auto cutBy = [&](std::span<const PointF> convex) {
        if (SignedArea(convex[0], convex[1], convex[2]) <= 0)
            return;
        if (const Remainder piece(triangle, convex); piece.HasArea())
            keep(piece);
    };

    if (clip.GetRect())
        return cutBy(clip.GetFans()[0]);
    for (const QVVector<PointF>& fan : clip.GetFans())
    {
        for (std::size_t index = 2; index < fan.size(); ++index)
            cutBy(Triangle{fan[0], fan[index - 1], fan[index]});
    }
}

/// The corner at a position in the triangle a, b, c: one of these, or a new one with the chosen attributes blended.
Corner MakeCorner(const PointF& position, const Corner& a, const Corner& b, const Corner& c, int attributes)
{
    for (const Corner* original : {&a, &b, &c})
    {
        if (original->position == position)
            return *original;
    }

    const double area = SignedArea(a.position, b.position, c.position);
    const auto towardsB = static_cast<float>(SignedArea(a.position, position, c.position) / area);
    const auto towardsC = static_cast<float>(SignedArea(a.position, b.position, position) / area);
    const auto blend = [&](const auto& atA, const auto& atB, const auto& atC) {
        return atA + (atB - atA) * towardsB + (atC - atA) * towardsC;
    };

    Corner corner(position);
    corner.CopySelected(Corner(position, blend(a.color, b.color, c.color), blend(a.u, b.u, c.u), blend(a.v, b.v, c.v)),
                        attributes);
    return corner;
}

void ClipFan(std::span<const Corner> fan, const Fans_t& clip, FanList<Corner>& result, int attributes)
{
    for (std::size_t index = 2; index < fan.size(); ++index)
    {
        const Corner& a = fan[0];
        const Corner& b = fan[index - 1];
        const Corner& c = fan[index];
        ForEachPiece({a.position, b.position, c.position}, clip, [&](const Remainder& piece) {
            result.AddFan();
            for (const PointF& position : piece)
                result.AppendCorner(MakeCorner(position, a, b, c, attributes));
        });
    }
}

Quad ClipPlainRectQuad(const Quad& quad, const RectF& clip, int attributes)
{
    const RectF& whole = quad.GetBounds();
    const RectF part = whole.Intersection(clip);
    const auto u = [&](float x) { return std::lerp(quad[0].u, quad[2].u, (x - whole.x) / whole.width); };
    const auto v = [&](float y) { return std::lerp(quad[0].v, quad[2].v, (y - whole.y) / whole.height); };

    Quad clipped(part);
    if (attributes & Corner::Colors)
        clipped.SetColor(quad[0].color);
    if (attributes & Corner::TexCoords)
        clipped.SetTextureRect(u(part.x), v(part.y), u(part.Right()), v(part.Bottom()));
    else
        clipped.SetTextureRect(0, 0, 0, 0);
    return clipped;
}

} // namespace

void ClipQuad(const Quad& quad, const Fans_t& clip, ClipResult& result, int attributes)
{
    result.Clear();
    const ClipState state = quad.ClipTest(clip);
    if (state == ClipState::Inside)
        result.quad = quad;
    else if (state == ClipState::Outside || quad.GetBounds().IsEmpty())
        return;
    else if (clip.GetRect() && quad.IsPlainRectangle())
        result.quad = ClipPlainRectQuad(quad, *clip.GetRect(), attributes);
    else
        ClipFan(quad.GetCorners(), clip, result.polygons, attributes);
}

void ClipQuadPolygon(const ClipResult& source, const Fans_t& clip, ClipResult& result, int attributes)
{
    result.Clear();
    if (!source.polygons.empty())
        ClipFan(source.polygons[0], clip, result.polygons, attributes);
}

void ClipFans(const FanList<Corner>& source, const Fans_t& clip, FanList<Corner>& result, int attributes)
{
    result.Clear();
    for (const QVVector<Corner>& fan : source)
        ClipFan(fan, clip, result, attributes);
}

void IntersectFans(const Fans_t& a, const Fans_t& b, Fans_t& result)
{
    result.Clear();
    if (a.GetRect() && b.GetRect())
    {
        if (const RectF common = a.GetRect()->Intersection(*b.GetRect()); !common.IsEmpty())
            result.SetShapeRect(common);
        return;
    }

    for (const QVVector<PointF>& fan : a.GetFans())
    {
        for (std::size_t index = 2; index < fan.size(); ++index)
        {
            ForEachPiece({fan[0], fan[index - 1], fan[index]}, b,
                         [&](const Remainder& piece) { result.AddFan().assign(piece.begin(), piece.end()); });
        }
    }
}

} // namespace QV
