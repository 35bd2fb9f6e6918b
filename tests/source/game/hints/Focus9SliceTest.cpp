#include "source/game/hints/Focus9Slice.h"

#include "source/cm/level/LevelLayer.h"
#include "source/game/hints/HintClasses.h"
#include "tests/source/cm/support/LevelTest.h"

namespace
{

class Focus9SliceTest : public LevelTest
{
protected:
    void RegisterClasses(QV::ObjectFactory& factory) override { RegisterHintClasses(factory); }

    Focus9Slice& Create()
    {
        LoadLevel(R"(objects = {
            {class = "Object", name = "back", image = "box:test", x = 400, y = 400},
            {class = "Object", name = "front", image = "box:test", x = 1400, y = 1000}})");
        Run("spot = level:newChild{class = 'Focus9Slice'}");
        return Get<Focus9Slice>("spot");
    }
};

TEST_F(Focus9SliceTest, DarkensAllButAHoleAtItsTarget)
{
    AddImage("ring", QV::Testing::Picture(256, 256, QV::Color(0, 0, 0, 0)));
    Focus9Slice& spot = Create();
    Run("spot.setFollowTarget = 'back' spot.setCustomImage = 'ring:test' spot.setTargetScale = 0.5");
    Run("spot:show('Unknown', 1)");
    EXPECT_FALSE(spot.IsVisible());

    Run("spot:show('Custom', 0.8)");
    game.RunFor(600);
    const auto& frame = dynamic_cast<QV::BorderSprite&>(*spot.GetFirstChild());
    EXPECT_FLOAT_EQ(spot.GetAlpha(), 0.8f);
    EXPECT_EQ(frame.GetSize(), QV::PointF(2048, 1536));
    EXPECT_EQ(frame.GetImageSize(), QV::PointF(128, 128));
    EXPECT_EQ(frame.GetCenterOffset(), QV::PointF(400 - 1024, 400 - 75 - 768));

    // This style has no image here.
    Run("spot:show('Angel', 1)");
    game.RunFor(600);
    EXPECT_EQ(frame.GetCenterOffset().y, 400 - 75 - 64 - 768);
    Run("spot:hide()");
    game.RunFor(300);
    EXPECT_FALSE(spot.IsVisible());
    EXPECT_EQ(spot.GetChildren().size(), 2u);
}

TEST_F(Focus9SliceTest, ATargetGoesBackToItsPlace)
{
    Focus9Slice& spot = Create();
    const LevelLayer& layer = *GetCurrentLevel()->GetGameLayer();
    const auto before = layer.GetChildren();
    for (const std::string name : {"back", "front"})
    {
        Run("spot.setFollowTarget = '" + name + "' spot:showTargetInFront() spot:showTargetInFront()");
        EXPECT_EQ(spot.GetSibling()->GetName(), name);
        Run("spot:hide()");
        EXPECT_TRUE(layer.GetChildren() == before) << name;
    }
}

} // namespace
