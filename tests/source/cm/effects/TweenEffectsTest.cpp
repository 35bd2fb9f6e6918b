#include "source/cm/effects/TweenEffects.h"

#include "engine/scene/AnimTree.h"
#include "source/cm/world/sprite/SpriteExt.h"
#include "tests/source/cm/support/LevelTest.h"

using namespace QV;

namespace
{

using TweenEffectsTest = LevelTest;

TEST_F(TweenEffectsTest, APopSquashesAndEndsAsAsked)
{
    const struct
    {
        const char* options;
        int delay;
        float scale;
        float alpha;
        bool removed;
    } cases[] = {
        {"{}", 0, 2, 1, false},
        {"{delayBefore = 50, popOut = true}", 50, 0, 1, false},
        {"{popIn = false, hide = true}", 0, 2, 0, false},
        {"{remove = true, hide = true}", 0, 0, 1, true},
    };

    LoadLevel();
    for (const auto& [options, delay, scale, alpha, removed] : cases)
    {
        const auto& box = Add<SpriteExt>("{class = 'SpriteExt', name = 'box', scaleX = 2, scaleY = 3}");
        Run(std::string("box:pop") + options);
        AnimTree::Get()->Update(delay + 130);
        EXPECT_EQ(box.GetScale(), PointF(2.4f, 1.6f)) << options;
        AnimTree::Get()->Update(301);
        EXPECT_EQ(box.GetScale(), PointF(scale, scale)) << options;
        EXPECT_EQ(box.GetAlpha(), alpha) << options;
        EXPECT_EQ(box.IsObsolete(), removed) << options;
    }
}

TEST_F(TweenEffectsTest, HeartsAndSparklesRemoveThemselves)
{
    AddImage("big_heart:gamescene", {20, 20});
    AddImage("sparkle", {80, 10}, "cols = 8");
    LoadLevel();
    auto& parent = Add<SpriteExt>("{class = 'SpriteExt'}");

    CreateBigHeartEffect(parent, 100, 300);
    const SmartPtr<GameNode> heart = parent.GetFirstChild();
    game.RunFor(1480);
    EXPECT_FALSE(heart->IsObsolete());
    game.RunFor(340);
    EXPECT_EQ(heart->GetParent(), nullptr);
    EXPECT_EQ(heart->GetY(), 220);

    CreateSparkleBurst(parent, {50, 50}, nullptr, true, 90, -1);
    const std::vector<SmartPtr<GameNode>> sparkles = parent.GetChildren();
    EXPECT_EQ(sparkles.size(), 40u);
    game.RunFor(450);
    EXPECT_EQ(parent.GetFirstChild(), nullptr);
    for (const SmartPtr<GameNode>& sparkle : sparkles)
        EXPECT_THAT(std::round((sparkle->GetLocation() - PointF(50, 50)).Length()), testing::AnyOf(60, 90));
}

} // namespace
