#include "engine/scene/SoundNode.h"

#include "tests/engine/core/support/FakeGameWindow.h"
#include "tests/engine/io/support/IoTest.h"
#include "tests/engine/scene/support/SceneTest.h"
#include "tests/engine/sound/support/SoundTest.h"

namespace QV
{
namespace
{
constexpr float silence = 0.001f;

class SoundNodeTest : public WithScene<WithSound<IoTest>>
{
protected:
    SoundNode& AddNode(const std::string& keys = "", const std::string& soundKeys = "")
    {
        AddSound("hum", soundKeys);
        return AddToScene<SoundNode>("SoundNode", "{sound = 'hum', section = 'default', " + keys + "}", "node");
    }

    Testing::FakeGameWindow window;
};

TEST_F(SoundNodeTest, AOneShotRestartsOnlyAfterItsIntervalOrWhenForced)
{
    SoundNode& node = AddNode();
    const int first = node.PlayDefault(false);
    Advance(100);
    EXPECT_EQ(node.PlayDefault(false), first);
    Advance(100);
    const int second = node.PlayDefault(false);
    EXPECT_NE(second, first);
    EXPECT_NE(node.Play(1, 0, 1, false, true), second);

    EXPECT_EQ(node.GetUsers(), 4);
    Advance(999);
    EXPECT_EQ(node.GetUsers(), 4);
    Advance(2000);
    EXPECT_EQ(node.GetUsers(), 3);
}

TEST_F(SoundNodeTest, ALoopPlaysUntilItsLastUserIsGone)
{
    SoundNode& node = AddNode("looped = true");
    EXPECT_FALSE(node.Stop());
    const int channel = node.PlayDefault(false);
    Advance(1500);
    EXPECT_EQ(node.PlayDefault(false), channel);

    EXPECT_FALSE(node.Stop());
    EXPECT_GT(Listen(1500).Level(), 0.2f);
    EXPECT_TRUE(node.SetPaused(true));
    EXPECT_TRUE(node.IsSuspended());
    EXPECT_LT(Listen().Level(), silence);
    EXPECT_TRUE(node.Stop());

    Run("node.forcedStop = true");
    node.PlayDefault(true);
    node.PlayDefault(true);
    EXPECT_TRUE(node.Stop());

    node.PlayDefault(true);
    scene->ReleaseChildren();
    EXPECT_LT(Listen().Level(), silence);
}

TEST_F(SoundNodeTest, PropertiesReachThePlayingSoundWithoutWrapping)
{
    AddNode("", "volume = 1.5, panning = 2").PlayDefault(true);
    const float full = Listen().Level();

    Run("node.volume = 3");
    EXPECT_NEAR(Listen().Level(), full, 0.02f);
    Run("node.volume = 0.2 node.pitch = 2");
    EXPECT_NEAR(Listen().Level() / full, 0.3f, 0.02f);
    EXPECT_NEAR(Listen().Frequency(), 880, 15);

    Run("node.panning = 1.5 node.pitch = 1");
    EXPECT_EQ(Eval("node.panning").ToFloat(), 1);
    EXPECT_LT(Listen().Left(), 0.005f);
    EXPECT_GT(Listen().Right(), 0.1f);
}

TEST_F(SoundNodeTest, PanningFollowsTheParentAcrossTheScreen)
{
    SoundNode& node = AddNode("screenPosPanning = true, panMaxValue = 0.75");
    for (const auto& [x, panning] : {std::pair{512.0f, 0.5f}, {1024.0f, 0.75f}})
    {
        scene->SetX(x);
        Frame();
        EXPECT_EQ(node.GetPanning(), panning);
    }

    const auto orphan = Create<SoundNode>("SoundNode", "{screenPosPanning = true, sound = 'unknown'}");
    orphan->Tick(16);
    EXPECT_EQ(orphan->GetPanning(), 0);
    EXPECT_EQ(orphan->PlayDefault(false), Audio::noChannel);
}
} // namespace
} // namespace QV
