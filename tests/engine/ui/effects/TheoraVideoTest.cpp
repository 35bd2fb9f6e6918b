#include "engine/ui/effects/TheoraVideo.h"

#include "tests/engine/core/support/VirtualClock.h"
#include "tests/engine/sound/support/SoundTest.h"
#include "tests/engine/ui/support/UiTest.h"

namespace QV
{
namespace
{
using Testing::ReadMedia;

constexpr float silence = 0.001f;

class TheoraVideoTest : public WithSound<UiTest>, public iMessageListener
{
protected:
    TheoraVideoTest()
    {
        SetScreenSize(96, 64);
        messages.AddListener(this);
    }

    ~TheoraVideoTest() override { messages.RemoveListener(this); }

    void OnMessage(const Message& message) override
    {
        if (message.id == MessageId::VideoEnded)
            endedNodes.push_back(message.GetValue<void*>().value());
    }

    SmartPtr<TheoraVideo> AddVideo(const std::string& file, const std::string& keys = "")
    {
        scene->ReleaseChildren();
        content.Write("video.ogv", file);
        Run("ends = 0");
        return Add<TheoraVideo>("TheoraVideo",
                                "{file = 'video.ogv', onEndReached = function() ends = ends + 1 end, " + keys + "}",
                                "video");
    }

    /// Frames, with the wall clock and the mix in step. Gives what was heard.
    Testing::Recording Watch(int ms)
    {
        constexpr int frameMs = 20;
        Testing::Recording heard;
        for (; ms > 0; ms -= frameMs)
        {
            Frame(frameMs);
            const auto samples = Listen(frameMs).stereoSamples;
            heard.stereoSamples.insert(heard.stereoSamples.end(), samples.begin(), samples.end());
            clock.Advance(frameMs);
        }
        return heard;
    }

    /// "red", "green" or "blue" when the picture clearly is that.
    std::string Showing()
    {
        const Color color = Draw().At(40, 16);
        const auto only = [](float high, float low, float lower) { return high > 0.9f && low + lower < 0.1f; };
        if (only(color.r, color.g, color.b))
            return "red";
        if (only(color.g, color.r, color.b))
            return "green";
        return only(color.b, color.r, color.g) ? "blue" : testing::PrintToString(color);
    }

    int Ends() { return Eval("ends").ToInt(); }

    Testing::VirtualClock clock;
    std::vector<void*> endedNodes;
};

TEST_F(TheoraVideoTest, EveryPixelFormatPlaysToItsEndAndHoldsTheLastPicture)
{
    const struct
    {
        const char* file;
        bool audible;
    } cases[] = {{"colors.ogv", true}, {"colors422_silent.ogv", false}, {"colors444_3channels.ogv", false}};

    for (const auto& [file, audible] : cases)
    {
        SCOPED_TRACE(file);
        const auto video = AddVideo(ReadMedia(file));
        Watch(20);
        EXPECT_EQ(Showing(), "red");
        EXPECT_GT(PixelAt(4, 2).b, 0.8f) << "the white block is at the top left";
        EXPECT_EQ(video->GetWidth(), 64);

        EXPECT_EQ(Watch(680).Level() > 0.2f, audible);
        EXPECT_EQ(Showing(), "green");
        Watch(500);
        EXPECT_EQ(Showing(), "blue");
        EXPECT_EQ(Ends(), 0);

        Watch(600);
        Deliver();
        EXPECT_EQ(Ends(), 1);
        EXPECT_THAT(std::exchange(endedNodes, {}), testing::ElementsAre(static_cast<GameNode*>(video.Get())));
        EXPECT_TRUE(Eval("video.paused and not video.playing").ToBool());
        EXPECT_EQ(Showing(), "blue");
    }
}

TEST_F(TheoraVideoTest, APauseSkipsNothing)
{
    for (const char* file : {"colors.ogv", "colors422_silent.ogv"})
    {
        SCOPED_TRACE(file);
        AddVideo(ReadMedia(file));
        Watch(200);
        Run("video:hide(true)");
        EXPECT_LT(Watch(3000).Level(), silence);

        Run("video:show(true)");
        Watch(500);
        EXPECT_EQ(Showing(), "green");
    }
}

TEST_F(TheoraVideoTest, ItLoopsOrClosesAtTheEnd)
{
    AddVideo(ReadMedia("colors422_silent.ogv"), "looped = true, holdLastFrame = false");
    Watch(3300);
    EXPECT_EQ(Ends(), 2);
    EXPECT_EQ(Showing(), "red");

    Run("video.looped = false");
    Watch(1500);
    EXPECT_TRUE(Draw().GetDrawnBounds().IsEmpty());
    Run("video.paused = false");
    EXPECT_EQ(Showing(), "red");
}

TEST_F(TheoraVideoTest, ItsSoundFollowsBothVolumesAndTheMute)
{
    AddVideo(ReadMedia("colors.ogv"));
    Watch(200);
    const float full = Watch(200).Level();
    Run("video.volume = 0.5");
    soundManager.SetSoundVolume(0.5f);
    EXPECT_NEAR(Watch(200).Level() / full, 0.25f, 0.02f);

    soundManager.SetMuted(true);
    EXPECT_LT(Watch(100).Level(), silence);
    soundManager.SetMuted(false);
    EXPECT_NEAR(Watch(200).Level() / full, 0.25f, 0.02f);
}

TEST_F(TheoraVideoTest, ItsMusicPausesAndStopsWithIt)
{
    AddMusic("tune", "tone1000.ogg");
    AddVideo(ReadMedia("colors422_silent.ogv"), "customStream = 'tune'");

    for (const char* interruption : {"video:pause()", "video:stop()", "video:pause() video:stop()"})
    {
        Run("video:play()");
        EXPECT_GT(Watch(100).Level(), 0.2f) << "before " << interruption;
        Run(interruption);
        EXPECT_LT(Watch(100).Level(), silence) << interruption;
    }
    Run("video:play()");
    scene->ReleaseChildren();
    EXPECT_LT(Watch(100).Level(), silence);
}

TEST_F(TheoraVideoTest, ADamagedOrMissingFileEnds)
{
    const std::string good = ReadMedia("colors.ogv");
    for (std::size_t at = 0; at < good.size(); at += 397)
    {
        for (const std::string& bad : {good.substr(0, at), std::string(good).replace(at, 8, "damaged!")})
        {
            AddVideo(bad);
            Watch(2000);
            EXPECT_EQ(Ends(), 1) << bad.size() << " bytes, at " << at;
        }
    }

    EXPECT_FALSE(Run("video:stop() return video:open('missing.ogv')").ToBool());
    Run("video:play()");
    Watch(20);
    EXPECT_EQ(Ends(), 2);
    EXPECT_TRUE(Draw().GetDrawnBounds().IsEmpty());

    // The failed decoder has paused at its end; a good file plays from the open on, as after a first open.
    content.Write("good.ogv", good);
    EXPECT_FALSE(Run("return video:open('missing.ogv')").ToBool());
    EXPECT_TRUE(Run("return video:open('good.ogv')").ToBool());
    EXPECT_TRUE(Eval("video.playing").ToBool());
    Watch(700);
    EXPECT_EQ(Showing(), "green");
    Watch(1500);
    EXPECT_EQ(Ends(), 3);
}
} // namespace
} // namespace QV
