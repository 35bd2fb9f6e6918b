#include "engine/core/geometry/Clipping.h"

#include "engine/core/Numeric.h"
#include "engine/core/Rand.h"
#include "tests/engine/core/support/Printers.h"

namespace QV
{
namespace
{

PointF PositionOf(const PointF& point)
{
    return point;
}

PointF PositionOf(const Corner& corner)
{
    return corner.position;
}

/// Positive for clockwise polygons.
template <class Vertex>
float Area(const FanList<Vertex>& fans)
{
    float area = 0;
    for (const auto& fan : fans)
    {
        for (std::size_t index = 0; index < fan.size(); ++index)
            area += PositionOf(fan[index]).Cross(PositionOf(fan[(index + 1) % fan.size()])) / 2;
    }
    return area;
}

/// Not a plain rectangle: red fades out from left to right.
Quad MakeGradient(const RectF& rect)
{
    Quad quad(rect);
    quad.GetCornerForWrite(1).color.r = 0;
    quad.GetCornerForWrite(2).color.r = 0;
    return quad;
}

Fans_t MakePolygon(std::initializer_list<PointF> points)
{
    Fans_t shape;
    shape.AddFan() = points;
    return shape;
}

TEST(ClippingTest, PlainRectanglesStayQuads)
{
    const Fans_t clip(RectF(50, 0, 100, 100));
    ClipResult result;
    EXPECT_EQ(Quad({50, 0, 100, 100}).ClipTest(clip), ClipState::Inside);
    EXPECT_EQ(Quad({0, 0, 50, 100}).ClipTest(clip), ClipState::Outside);
    EXPECT_EQ(Quad({0, 0, 50, 100}).ClipTest(Fans_t()), ClipState::Outside);

    Quad quad({0, -25, 100, 100});
    quad.SetColor(Color::Blue);
    ClipQuad(quad, clip, result, Corner::ColorsAndTexCoords);
    ASSERT_TRUE(result.quad);
    EXPECT_EQ((*result.quad)[0], Corner({50, 0}, Color::Blue, 0.5f, 0.25f));
    EXPECT_EQ((*result.quad)[2], Corner({100, 75}, Color::Blue, 1, 1));

    ClipQuad(Quad({0, 0, 10, 10}), clip, result, Corner::Colors);
    EXPECT_TRUE(result.IsEmpty());
}

TEST(ClippingTest, NoAreaIsLostWhereCornersLieOnEdges)
{
    // A coarse grid makes shared corners and edges the usual case.
    Rand rand(1);
    const auto step = [&] { return static_cast<float>(rand.NextInt(4) * 20); };
    ClipResult result;

    for (int round = 0; round < 500; ++round)
    {
        const RectF drawn{step(), step(), step() + 20, step() + 20};
        const RectF window{step(), step(), step() + 20, step() + 20};
        const RectF common = drawn.Intersection(window);
        const Fans_t asRect(window);
        Fans_t asPolygon;
        asPolygon.AddFan() = asRect.GetFans()[0];

        for (const Fans_t& clip : {asRect, asPolygon})
        {
            ClipQuad(MakeGradient(drawn), clip, result, Corner::Colors);
            const float area = result.quad ? drawn.width * drawn.height : Area(result.polygons);
            ASSERT_NEAR(area, common.IsEmpty() ? 0 : common.width * common.height, 0.01)
                << testing::PrintToString(drawn) << " in " << testing::PrintToString(window);
        }
    }
}

TEST(ClippingTest, NewCornersGetOnlyTheChosenAttributes)
{
    const Fans_t clip = MakePolygon({{50, 10}, {90, 50}, {20, 80}});
    ClipResult result;

    for (const int attributes : {Corner::Colors, Corner::ColorsAndTexCoords})
    {
        ClipQuad(MakeGradient({0, 0, 100, 100}), clip, result, attributes);
        EXPECT_NEAR(Area(result.polygons), Area(clip.GetFans()), 0.01);
        for (const auto& polygon : result.polygons)
        {
            for (const Corner& corner : polygon)
            {
                const PointF texture = attributes == Corner::Colors ? PointF() : corner.position / 100;
                EXPECT_THAT(PointF(corner.u, corner.v), Testing::IsNear(texture));
                EXPECT_NEAR(corner.color.r, 1 - corner.position.x / 100, 0.001);
            }
        }
    }
}

TEST(ClippingTest, ShapesIntersect)
{
    Fans_t result;
    IntersectFans(MakePolygon({{0, -4}, {6, 2}, {-6, 2}}), MakePolygon({{0, 4}, {-6, -2}, {6, -2}}), result);
    ASSERT_EQ(result.GetFans().size(), 1u);
    EXPECT_EQ(result.GetFans()[0].size(), 6u);
    EXPECT_FLOAT_EQ(Area(result.GetFans()), 24);

    const Fans_t square(RectF(10, 10, -10, -10));
    IntersectFans(square, Fans_t(RectF(5, 5, 10, 10)), result);
    ASSERT_NE(result.GetRect(), nullptr);
    EXPECT_EQ(*result.GetRect(), RectF(5, 5, 5, 5));

    for (const Fans_t& apart : {Fans_t(RectF(10, 0, 5, 5)), MakePolygon({{1, 1}, {1, 1}, {1, 1}}), Fans_t()})
    {
        IntersectFans(square, apart, result);
        EXPECT_TRUE(result.IsEmpty());
    }
}

TEST(ClippingTest, MirroredShapesStillLetThingsThrough)
{
    for (const float angle : {0.0f, Pi / 4})
    {
        Matrix3x3 matrix;
        matrix.SetTransform(0, 0, {}, angle, -2, 1, 0, 0);
        Fans_t shape(RectF(0, 0, 10, 10));
        shape.Transform(matrix);
        EXPECT_EQ(shape.GetRect() != nullptr, angle == 0);

        ClipResult result;
        ClipQuad(MakeGradient({-50, -50, 100, 100}), shape, result, Corner::Colors);
        EXPECT_NEAR(Area(result.polygons), 200, 0.01);
    }
}

} // namespace
} // namespace QV
