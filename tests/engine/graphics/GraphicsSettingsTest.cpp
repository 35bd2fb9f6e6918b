#include "engine/graphics/GraphicsSettings.h"
#include "engine/core/Numeric.h"
#include "tests/engine/core/support/Printers.h"
#include "tests/engine/script/support/ScriptTest.h"

namespace QV::Testing
{
namespace
{

using Flag = eGraphicsSettingsFlag;

struct PlacedSettings : GraphicsSettings
{
    float GetOffsetX() const override { return position.x; }
    float GetOffsetY() const override { return position.y; }

    PointF position;
};

using GraphicsSettingsTest = ScriptTest;

TEST_F(GraphicsSettingsTest, DescriptionsPlaceALocalPoint)
{
    // The node stands at (100, 200); the point is (30, 10) of its shape.
    const struct
    {
        const char* description;
        PointF expected;
    } cases[] = {
        {"{}", {130, 210}},
        {"{anchor = {10, 10}}", {120, 200}},
        {"{anchor = {10, 10}, anchorOffset = {5, -5}}", {115, 205}},
        {"{anchor = {10, 10}, anchorOffset = {x = 5}}", {120, 200}},
        {"{anchor = {10, 10}, rotation = 90}", {100, 220}},
        {"{pivot = {10, 10}, rotation = 90}", {110, 230}},
        {"{anchor = {10, 0}, pivotPoint = {20, 10}, scale = 3}", {140, 210}},
        {"{scale = {2, 3}}", {160, 230}},
        {"{scale = 2, scaleY = -1}", {160, 190}},
        {"{skewX = 0.5, skewY = 0.1}", {135, 213}},
        {"{scale = 'big', rotation = '90'}", {130, 210}},
    };
    for (const auto& [description, expected] : cases)
    {
        PlacedSettings settings;
        settings.position = {100, 200};
        settings.Setup(Eval(description));

        Matrix3x3 matrix;
        EXPECT_TRUE(settings.ApplyTransform(matrix));
        EXPECT_THAT(PointF(30, 10).Transformed(matrix), IsNear(expected)) << description;
        EXPECT_THAT(expected.Transformed(settings.GetLocalInverseTransform()) + settings.GetAnchor().GetPoint(),
                    IsNear(PointF(30, 10)))
            << description;
    }
}

TEST_F(GraphicsSettingsTest, TheTransformIsRebuiltOnlyAfterAChange)
{
    PlacedSettings settings;
    settings.SetRotation(TwoPi);
    Matrix3x3 matrix;
    EXPECT_FALSE(settings.ApplyTransform(matrix));
    EXPECT_EQ(matrix, Matrix3x3::Identity);

    // The owner has not reported its move, so only a rebuild would show it.
    settings.position = {5, 0};
    settings.SetSkewX(0);
    settings.SetScale(1);
    settings.SetAlpha(0.5f);
    EXPECT_FALSE(settings.IsTransformed());

    settings.SetRotation(0);
    EXPECT_EQ(PointF().Transformed(settings.GetLocalInverseTransform()), PointF(-5, 0));
    settings.SetScale(5);
    EXPECT_THAT(PointF().Transformed(settings.GetLocalInverseTransform()), IsNear(PointF(-1, 0)));
}

TEST_F(GraphicsSettingsTest, ThePivotFollowsTheAnchorUntilItIsSet)
{
    GraphicsSettings settings;
    settings.SetAnchorPosition(10, 20);
    EXPECT_EQ(settings.GetPivot(), Anchor(10, 20));

    settings.SetPivotPosition(10, 20);
    settings.SetAnchorType(Anchor::Center);
    EXPECT_FALSE(settings.IsPivotLinked());
    EXPECT_EQ(settings.GetPivot(), Anchor(10, 20));
}

TEST_F(GraphicsSettingsTest, WhatIsSerializedSetsUpTheSameSettings)
{
    GraphicsSettings original;
    original.Setup(Eval(R"({color32 = 0x80FF0000, alpha = 0.25, color = {r = 0.5, a = 0}, anchor = "bottom",
        pivot = "center", skewX = 2, rotation = 90, scaleY = 3, flip = "vertical", blendMode = "screen",
        draw = "lines", colorChildren = true, alphaChildren = false, ignoreParentsTransform = true})"));
    LuaVar written(&lua);
    original.Serialize(written);
    EXPECT_NEAR(written["rotation"].ToNumber(), 90, 1e-4);
    EXPECT_TRUE(written["scaleX"].IsNil() && written["skewY"].IsNil() && written["useAlpha"].IsNil());

    GraphicsSettings copy;
    copy.Setup(written);
    EXPECT_EQ(copy.GetColor(), Color(0.25f, 0.5f, 1, 1));
    EXPECT_EQ(copy.GetAnchor(), Anchor(Anchor::Bottom));
    EXPECT_EQ(copy.GetPivot(), Anchor(Anchor::Center));
    EXPECT_THAT(PointF(1, 1).Transformed(copy.GetLocalTransform()), IsNear(PointF(-3, 3)));
    EXPECT_TRUE(copy.IsFlippedVertical() && !copy.IsFlippedHorizontal());
    EXPECT_EQ(copy.GetBlendMode(), BlendMode::Screen);
    EXPECT_EQ(copy.GetDrawStyle(), DrawStyle::Lines);
    EXPECT_TRUE(copy.HasFlag(Flag::ColorChildren) && copy.HasFlag(Flag::IgnoreParentsTransform));
    EXPECT_FALSE(copy.HasFlag(Flag::AlphaChildren));
}

} // namespace
} // namespace QV::Testing
