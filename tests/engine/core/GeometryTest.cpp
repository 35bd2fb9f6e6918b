#include "engine/core/Numeric.h"
#include "engine/core/geometry/Anchor.h"
#include "engine/core/geometry/PolygonF.h"
#include "engine/core/geometry/Quad.h"
#include "tests/engine/core/support/Printers.h"

namespace QV
{
namespace
{

using Testing::IsNear;

PolygonF MakePath(std::initializer_list<PointF> points)
{
    PolygonF path;
    path.SetClosed(false);
    for (const PointF& point : points)
        path.AddCorner(Corner(point, Color::Red));
    return path;
}

TEST(MatrixTest, TransformsAroundThePivotAndBack)
{
    const struct
    {
        float angle;
        PointF scale;
        PointF skew;
        PointF image;
    } cases[] = {{0, {1, 1}, {0, 0}, {113, 224}},
                 {0, {2, -1}, {0, 0}, {116, 216}},
                 {Pi / 2, {1, 1}, {0, 0}, {106, 223}},
                 {0, {1, 1}, {0.5f, 0.25f}, {115, 224.75f}},
                 {Pi / 2, {2, 3}, {0.5f, 1}, {89, 230}}};
    const PointF pivot(10, 20);
    const PointF point(13, 24);

    for (const auto& [angle, scale, skew, image] : cases)
    {
        Matrix3x3 forward;
        Matrix3x3 inverse;
        forward.SetTransform(100, 200, pivot, angle, scale.x, scale.y, skew.x, skew.y);
        inverse.SetInverseTransform(100, 200, pivot, angle, scale.x, scale.y, skew.x, skew.y);
        EXPECT_THAT(point.Transformed(forward), IsNear(image));
        EXPECT_THAT(point.Transformed(inverse * forward), IsNear(point));
    }

    Matrix3x3 flattened;
    flattened.SetInverseTransform(0, 0, {}, 0, 0, 2, 0, 0);
    EXPECT_EQ(flattened, Matrix3x3(std::numeric_limits<float>::max(), 0.5f, 1));
}

TEST(QuadTest, MirroringKeepsItClockwiseAndItsCachesRight)
{
    Quad quad({10, 0, -10, 20});
    EXPECT_EQ(quad[0].position, PointF(0, 0));
    EXPECT_EQ(quad.GetBounds().width, -10);

    quad.Scale({-1, 1});
    EXPECT_TRUE(quad.IsConvex());
    EXPECT_FALSE(quad.IsRectangle());
    EXPECT_EQ(quad[1], Corner({0, 20}, Color::White, 0, 1));
    EXPECT_EQ(quad.GetBounds(), RectF(-10, 0, 10, 20));

    quad.Scale({2, 3});
    quad.Translate({5, 5});
    EXPECT_EQ(quad.GetBounds(), RectF(-15, 5, 20, 60));

    quad.Transform(Matrix3x3(-1, 1, 1));
    EXPECT_TRUE(quad.IsPlainRectangle());
    EXPECT_EQ(quad.GetBounds(), RectF(-5, 5, 20, 60));
}

TEST(QuadTest, ContainsFollowsItsEdges)
{
    Quad quad({0, 0, 10, 10});
    EXPECT_TRUE(quad.Contains({0, 0}));
    EXPECT_FALSE(quad.Contains({10, 5}));
    EXPECT_FALSE(quad.Contains({5, 10}));

    quad.GetCornerForWrite(2).position = {20, 10};
    EXPECT_TRUE(quad.Contains({15, 9}));
    EXPECT_FALSE(quad.Contains({15, 1}));
}

TEST(QuadTest, OutlineMovesInFromTheRightAndTheBottom)
{
    Quad quad({0, 0, 10, 20});
    quad.InsetOutline();
    EXPECT_TRUE(quad.IsRectangle());
    EXPECT_EQ(quad.GetBounds(), RectF(0, 0, 9, 19));
}

TEST(QuadTest, TextureIsFlippedInsideItsRectangle)
{
    Quad quad({0, 0, 1, 1});
    quad.MapTexture({0.5f, 0.25f, 0.25f, 0.5f}, true, false);
    EXPECT_EQ(PointF(quad[0].u, quad[0].v), PointF(0.75f, 0.25f));
    EXPECT_EQ(PointF(quad[2].u, quad[2].v), PointF(0.5f, 0.75f));
}

TEST(PolygonTest, PerimeterCountsTheClosingSegment)
{
    PolygonF square = MakePath({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    EXPECT_EQ(square.Perimeter(), 3);
    square.SetClosed(true);
    EXPECT_EQ(square.Perimeter(), 4);
    EXPECT_EQ(MakePath({}).Perimeter(), 0);
}

TEST(PolygonTest, SmoothingPassesThroughTheCorners)
{
    // Halfway along a segment the curve lies (T0 - T1) / 8 off its middle.
    for (const auto& [sharp, halfway] : {std::pair(true, PointF(3, -1)), std::pair(false, PointF(3, -2))})
    {
        PolygonF path = MakePath({{0, 0}, {8, 0}, {8, 8}});
        path.Smooth(10, sharp);

        ASSERT_EQ(path.CornerCount(), 21);
        EXPECT_FALSE(path.IsClosed());
        EXPECT_EQ(path[10], Corner({8, 0}, Color::Red));
        EXPECT_EQ(path[5], Corner(halfway));
    }
}

TEST(PolygonTest, SmoothingSurvivesOddRanges)
{
    const PolygonF source = MakePath({{0, 0}, {1, 0}, {2, 0}, {3, 0}});
    PolygonF result;

    SmoothPolygon(source, result, 3, 1, 1, false);
    EXPECT_THAT(result.GetCorners(), testing::ElementsAre(source[3], source[0], source[1]));
    SmoothPolygon(source, result, 2, 2, 5, false);
    EXPECT_EQ(result.GetCorners(), source.GetCorners());
    SmoothPolygon(PolygonF(), result, 0, 5, 5, false);
    EXPECT_EQ(result.CornerCount(), 0);
}

TEST(AnchorTest, OnlyNamedPointsAreRounded)
{
    EXPECT_EQ(Anchor(Anchor::Center).Resolve(101, 51), PointF(50, 25));
    EXPECT_EQ(Anchor(Anchor::TopRight).Resolve(101, 51), PointF(101, 0));
    EXPECT_EQ(Anchor(1.5f, 2.5f).Resolve(101, 51), PointF(1.5f, 2.5f));

    Anchor exact(*Anchor::TypeFromName("bottom"));
    exact.roundDown = false;
    EXPECT_EQ(exact.Resolve(101, 51), PointF(50.5f, 51));
    EXPECT_TRUE(exact == Anchor::Bottom);
}

TEST(ColorTest, PackingRoundsAndClamps)
{
    EXPECT_EQ(Color(0x80FF0001u).Pack(), 0x80FF0001u);
    EXPECT_EQ(Color(1.2f, -0.1f, 0.5f, std::nanf("")).Pack(), 0xFF008000u);
}

} // namespace
} // namespace QV
