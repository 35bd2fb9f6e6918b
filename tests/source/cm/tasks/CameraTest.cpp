#include "engine/core/Numeric.h"
#include "source/cm/level/LevelLayer.h"
#include "source/cm/tasks/View.h"
#include "tests/source/cm/tasks/TaskTest.h"

using QV::PointF;

namespace
{

using CameraTest = TaskTest;

TEST_F(CameraTest, ViewShowsTheWantedPointWithinThePlayArea)
{
    const struct
    {
        bool clamp;
        float zoom;
        PointF wanted, center, offset;
    } cases[] = {
        {true, 1, {0, 0}, {1024, 768}, {0, 0}},
        {true, 1, {2500, 768}, {1976, 768}, {-952, 0}},
        {false, 1, {2500, 768}, {2500, 768}, {-1476, 0}},
        {true, 2, {0, 2000}, {512, 1152}, {0, -1536}},
        {true, 5, {1000, 700}, {1000, 700}, {-976, -632}},
    };
    Level& level = *GetCurrentLevel();
    View& view = *level.GetView();
    level.playArea = {0, 0, 3000, 1536};

    for (const auto& [clamp, zoom, wanted, center, offset] : cases)
    {
        view.clampToLevel = clamp;
        view.SetZoom(zoom);
        view.CenterOn(wanted);
        EXPECT_EQ(view.GetViewCenter(), center) << wanted.x;
        EXPECT_EQ(level.GetGameLayer()->GetLocation(), offset) << wanted.x;
        EXPECT_EQ(level.GetTopLayer()->GetLocation(), offset) << wanted.x;
    }
}

TEST_F(CameraTest, ZoomCentresAPointAndIsUndone)
{
    Level& level = *GetCurrentLevel();
    const LevelLayer& layer = *level.GetGameLayer();
    level.SetLocation(40, 20);

    Run("give(hero, {class = 'SetZoomTask', zoomAmount = 2, zoomAt = {600, 500}, duration = 320, ease = 'easeInOut'})");
    game.Step(11);
    EXPECT_NEAR(layer.GetScaleX(), 1.5, 0.01);
    ASSERT_TRUE(RunUntilAllDone());
    EXPECT_EQ(layer.ToNodeGlobal(600, 500), PointF(1024, 768));
    EXPECT_EQ(level.GetGuiLayer()->GetScaleX(), 1);

    Run("give(hero, {class = 'RemoveZoomTask'})");
    ASSERT_TRUE(RunUntilAllDone());
    EXPECT_EQ(layer.ToNodeGlobal(600, 500), PointF(640, 520));
}

TEST_F(CameraTest, RecordingFrameSticksToTheScreenUntilItIsSwitchedOff)
{
    Level& level = *GetCurrentLevel();
    const LevelLayer& layer = *level.GetEffectLayer();
    level.SetLocation(300, 300);

    Run("give(hero, {class = 'RecordingFXTask'}); give(hero, {class = 'RecordingFXTask'})");
    ASSERT_TRUE(RunUntilAllDone());
    EXPECT_EQ(layer.GetChildren().size(), 5U);
    const auto* corner = layer.FindChild<QV::Sprite>("recordingBRBorder");
    ASSERT_TRUE(corner);
    EXPECT_EQ(corner->GetScreenLocation(), PointF(2048, 1536));
    EXPECT_EQ(corner->GetRotation(), QV::Pi);

    Run("give(hero, {class = 'RecordingFXTask', showFX = false})");
    ASSERT_TRUE(RunUntilAllDone());
    EXPECT_TRUE(layer.GetChildren().empty());
    EXPECT_EQ(layer.GetParent(), &level);
}

TEST_F(CameraTest, RecordingFrameGoesWithItsLevel)
{
    const QV::WeakPtr<LevelLayer> layer = GetCurrentLevel()->GetEffectLayer();
    Run("give(hero, {class = 'RecordingFXTask'})");
    ASSERT_TRUE(RunUntilAllDone());

    UnloadLevel();
    game.Step();
    EXPECT_TRUE(layer.IsExpired());
}

} // namespace
