#include "engine/script/LuaState.h"
#include "source/cm/world/sprite/SpriteExt.h"
#include "tests/source/cm/support/LevelTest.h"

using namespace QV;

namespace
{

class SpriteExtClipTest : public LevelTest
{
protected:
    SpriteExtClipTest()
    {
        for (const char* id : {"cook", "cook_idle", "cook_walk", "cook_walk_glad", "cook_glad", "cook_walk_right",
                               "cook_a_b", "cook_b_a", "cook_walk_glad:other", "cook:other"})
        {
            AddImage(id, {80, 20}, "cols = 4");
        }
    }

    SpriteExt& AddCook(const std::string& fields = {})
    {
        if (!game.IsRunning())
            LoadLevel();
        return Add<SpriteExt>("{class = 'SpriteExt', name = 'cook', baseAnimation = 'cook', defaultSection = 'test', " +
                              fields + "}");
    }

    /// The frame now and after each of the steps of 100 ms.
    static std::string Frames(SpriteExt& sprite, int steps)
    {
        std::string frames = std::to_string(sprite.GetFrame());
        for (int i = 0; i < steps; ++i)
        {
            sprite.Tick(100);
            frames += std::to_string(sprite.GetFrame());
        }
        return frames;
    }
};

TEST_F(SpriteExtClipTest, DescriptionsAndPropertiesFillAClip)
{
    Start();
    const Animation clip(Eval("{'walk', 3, 80, 'rewind', true, false, 'Ping pong', animation = 'run', endFrame = 0, "
                              "reversed = true, frozenFrames = {{x = 2, y = 3}, {y = 4}, {x = 2, y = 1}}}"));
    EXPECT_EQ(std::tuple(clip.name, clip.cycles, clip.frameTime, clip.endFrame, clip.flipped, clip.reversed),
              std::tuple("run", 3, 80, -1, true, false));
    EXPECT_EQ(clip.whenFinished, Animation::WhenFinished::Rewind);
    EXPECT_EQ(clip.playDuringStory, Animation::PlayDuringStory::No);
    EXPECT_TRUE(clip.IsPingPong());
    ASSERT_EQ(clip.frozenFrames.size(), 1u);
    EXPECT_EQ(clip.frozenFrames.at(2).hold, 1);

    GetLuaGlobals().SetField("clip", &clip);
    Run("clip.cycles = 'ever' clip.frameTime = 'calculate' clip.whenFinished = 'Stay' clip.playDuringStory = nil "
        "clip.playbackType = 'Reversed' clip.endFrame = 0");
    EXPECT_TRUE(IsTrue("clip.cycles == -1 and clip.frameTime == -2 and clip.whenFinished == 'rewind' and "
                       "clip.playDuringStory == nil and clip.reversed and clip.endFrame == 0"));
}

TEST_F(SpriteExtClipTest, PicksTheBestImageThatExists)
{
    const struct
    {
        const char* script;
        const char* image;
        bool mirrored = false;
    } cases[] = {
        {"cook:setAppearance{'emo', 'glad', 'low'} cook:playAnimation('walk')", "cook_walk_glad"},
        {"cook:setAppearance{'emo', 'sad'} cook:playAnimation('walk')", "cook_walk"},
        {"cook:setAppearance{'emo', 'glad'} cook:playAnimation('idle')", "cook_idle"},
        {"cook:setAppearance{'emo', 'glad'} cook:playAnimation('dance')", "cook"},
        {"cook:setAppearance{'emo', 'glad', mandatory = true} cook:playAnimation('walk')", "cook_walk_glad"},
        {"cook:playAnimation('walk') cook:setAppearance{'emo', 'glad'} cook:removeAppearance('emo')", "cook_walk"},
        {"cook:setAppearance{'1', 'b'} cook:setAppearance{'2', 'a'}", "cook_b_a"},
        {"cook:setAppearance{'1', 'b', 5} cook:setAppearance{'2', 'a', 6}", "cook_a_b"},
        {"cook:playAnimation('walk') cook.defaultSection = 'other' cook:playAnimation('walk')", "cook"},
        {"cook.allowAutoHorizontalFlip = true cook:setAppearance{'way', 'left'} cook:playAnimation('walk')",
         "cook_walk_right", true},
        {"cook.allowAutoHorizontalFlip = true cook:setAppearance{'way', 'left'} cook:playAnimation('walk') "
         "cook:setAppearance{'way', 'right'}",
         "cook_walk_right"},
    };

    for (const auto& [script, image, mirrored] : cases)
    {
        const SpriteExt& cook = AddCook();
        Run(script);
        EXPECT_EQ(cook.GetAnimationFull(), image) << script;
        EXPECT_EQ(cook.IsFlippedHorizontal(), mirrored) << script;
    }
    EXPECT_TRUE(IsTrue("cook:canPlayAnimation('idle') and not cook:canPlayAnimation('dance')"));
}

TEST_F(SpriteExtClipTest, StepsThroughTheFrames)
{
    const struct
    {
        const char* clip;
        std::string frames;
    } cases[] = {
        {"cycles = 0", "000"},
        {"cycles = 1", "0123333"},
        {"cycles = 2, whenFinished = 'rewind'", "0123012300"},
        {"cycles = -1, frameTime = 200", "0011223300"},
        {"cycles = -1, frameTime = 50", "0202"},
        {"cycles = 1, playbackType = 'Reversed'", "321000"},
        {"cycles = -1, playbackType = 'Ping pong'", "012321012"},
        {"cycles = 1, playbackType = 'Ping pong'", "012333"},
        {"cycles = -1, startFrame = 1, endFrame = 2", "12121"},
        {"cycles = -1, startFrame = 9, endFrame = 1", "0101"},
        {"cycles = -1, startFrame = 2, endFrame = 1", "2323"},
        {"cycles = -1, frozenFrames = {{x = 1, y = 2}}", "0111230112"},
    };

    for (const auto& [clip, frames] : cases)
    {
        SpriteExt& cook = AddCook();
        Run(std::string("cook:playAnimation{'walk', ") + clip + "}");
        EXPECT_EQ(Frames(cook, std::ssize(frames) - 1), frames) << clip;
    }
}

TEST_F(SpriteExtClipTest, ARetainedFrameGoesOnAndTheClipStillEnds)
{
    SpriteExt& cook = AddCook("retainFrame = true, frame = 2");
    Run("cook:playAnimation{'walk', 1}");
    EXPECT_EQ(Frames(cook, 3), "2333");
    EXPECT_FALSE(cook.IsPlayingAnimation());
}

TEST_F(SpriteExtClipTest, TheEndCallsBackOnceAndReturnsToTheDefaultClip)
{
    SpriteExt& cook = AddCook("defaultAnimation = 'idle', defaultCycles = -1");
    Run("ends = 0 cook:playAnimation{'walk', 2, whenFinished = 'default', onFinishedCallback = function(self) "
        "ends = ends + (self == cook and 1 or 100) end} cook:matchFrameTimeTo(1000)");
    EXPECT_EQ(cook.currentAnimation.frameTime, 125);

    cook.Tick(999);
    EXPECT_EQ(Number("ends"), 0);
    cook.Tick(1);
    EXPECT_EQ(cook.GetAnimationFull(), "cook_idle");
    cook.FinishCycleAnimation();
    EXPECT_TRUE(cook.IsInfiniteAnimation());

    Run("cook:playAnimation{'walk', 1, 100, 'default'} cook:matchFrameTimeTo(0)");
    cook.Tick(4);
    EXPECT_EQ(cook.GetAnimationFull(), "cook_idle");
    EXPECT_EQ(Number("ends"), 1);
}

TEST_F(SpriteExtClipTest, ACallbackMayChainTheNextClip)
{
    SpriteExt& cook = AddCook();
    std::string ended;
    Animation first("walk", 1);
    Animation second("idle", 1);
    second.SetFinishedAction([&] { ended += "second"; });
    first.SetFinishedAction([&, label = std::string("the first, then the ")] {
        cook.PlayAnimation(second);
        ended += label;
    });

    cook.PlayAnimation(first);
    EXPECT_EQ(Frames(cook, 8), "012301233");
    EXPECT_EQ(ended, "the first, then the second");
}

TEST_F(SpriteExtClipTest, AStoryStopsOnlyTheClipsThatAskForIt)
{
    SpriteExt& cook = AddCook();
    GetCurrentLevel()->StartStory(false, false, false);
    Run("cook:playAnimation{'walk', -1, playDuringStory = false}");
    EXPECT_EQ(Frames(cook, 2), "000");
    Run("cook:playAnimation{'walk', -1}");
    EXPECT_EQ(Frames(cook, 2), "012");
}

TEST_F(SpriteExtClipTest, ALayerIsDrawnCentredAtTheBottomOfTheImage)
{
    AddImage("box_hat=layer", {40, 20}, "", Color::Blue);
    LoadLevel();
    const auto& box = Add<SpriteExt>("{class = 'SpriteExt', baseAnimation = 'box', name = 'box', x = 250, y = 300, "
                                     "anchor = 'bottom'}");
    Run("box:setAppearance{'hat', 'hat'}");

    const Testing::Picture picture = game.Capture();
    EXPECT_EQ(picture.GetBoundsOf(Color::Red), RectI(100, 100, 50, 50));
    EXPECT_EQ(picture.GetBoundsOf(Color::Blue), RectI(115, 140, 20, 10));
    EXPECT_EQ(box.GetSize(), PointF(100, 100));
}

class SpriteExtPacingTest : public SpriteExtClipTest
{
protected:
    struct PacingLevel : FixtureLevel
    {
        int GetAnimationHoldCycleDuration(const Animation&) const override { return 200; }
        float GetTickSpeedFactor() const override { return 0.25f; }
    };

    void RegisterClasses(ObjectFactory& factory) override { factory.Register<PacingLevel>("PacingLevel"); }
    void SetUp() override { LoadLevel("class = 'PacingLevel'"); }
};

TEST_F(SpriteExtPacingTest, TheLevelHoldsEveryCycleBeforeItBegins)
{
    SpriteExt& cook = AddCook();
    Run("cook:playAnimation{'walk', -1}");
    EXPECT_EQ(Frames(cook, 9), "0001230001");
}

TEST_F(SpriteExtPacingTest, AStoryFadesOverheadsThatDoNotAskToStay)
{
    SpriteExt& cook = AddCook();
    GetCurrentLevel()->StartStory(false, false, false);
    for (const auto& [show, alpha] : {std::pair("false", 0.25f), {"true", 1}})
    {
        Run(std::string("cook:createOverhead{'box:test', showDuringStory = ") + show + "}");
        cook.Tick(16);
        EXPECT_EQ(cook.GetOverhead()->GetAlpha(), alpha);
    }
}

} // namespace
