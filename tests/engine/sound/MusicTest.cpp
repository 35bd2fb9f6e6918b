#include "tests/engine/core/support/FakeGameWindow.h"
#include "tests/engine/io/support/IoTest.h"
#include "tests/engine/sound/support/SoundTest.h"

namespace QV
{
namespace
{
constexpr float silence = 0.001f;

class MusicTest : public WithSound<IoTest>
{
protected:
    /// How loud the 440 Hz music is, where 1 is its level in a mono stream at full volume.
    float LowLevel() { return Listen(60).LevelAt(440) / fullLevel; }

    void SetUp() override
    {
        soundManager.SwitchStream(low);
        Listen();
        fullLevel = Listen().LevelAt(440);
        ASSERT_GT(fullLevel, 0.25f);
    }

    Testing::FakeGameWindow window;
    const std::shared_ptr<SoundStream> low = AddMusic("low", "tone440.mp3");
    const std::shared_ptr<SoundStream> high = AddMusic("high", "tone1000.ogg");
    /// 300 Hz, and 600 Hz from the half second on.
    const std::shared_ptr<SoundStream> steps = AddMusic("steps", "steps.ogg");
    float fullLevel = 0;
};

TEST_F(MusicTest, MusicLoopsUnlessTheNextOpeningIsToldNotTo)
{
    PlayFor(2200);
    EXPECT_NEAR(LowLevel(), 1, 0.05f);

    soundManager.SetLoopNextStream(false);
    EXPECT_TRUE(soundManager.SwitchStream(high));
    EXPECT_NEAR(Listen(900).Frequency(), 1000, 5);
    PlayFor(200);
    EXPECT_LT(Listen().Level(), silence);

    soundManager.SwitchStream(steps);
    PlayFor(2100);
    EXPECT_NEAR(Listen(300).Frequency(), 300, 10);
}

TEST_F(MusicTest, ACrossFadeWaitsRewindsAndHandsOver)
{
    soundManager.CrossFadeStream(1000, 0.8f, 200, steps, 600);
    PlayFor(500);
    EXPECT_NEAR(LowLevel(), 0.5f, 0.03f);
    EXPECT_EQ(steps->GetLevel(), 0);

    PlayFor(200);
    const Testing::Recording both = Listen();
    EXPECT_NEAR(both.LevelAt(440) / fullLevel, 0.3f, 0.03f);
    EXPECT_NEAR(both.LevelAt(300) / fullLevel, 0.4f, 0.04f);

    PlayFor(320);
    EXPECT_EQ(soundManager.GetPlayingStream(), steps);
    EXPECT_FALSE(low->IsOpen());
    EXPECT_FLOAT_EQ(steps->GetLevel(), 0.8f);

    soundManager.SwitchStream(low);
    EXPECT_NEAR(LowLevel(), 1, 0.05f) << "music that was faded out returns at full level";
}

TEST_F(MusicTest, ACrossFadeToThePlayingFileOnlyChangesItsLevel)
{
    soundManager.SwitchStream(steps);
    AddResources("{class = 'Stream', id = 'twin', sections = 'default', file = 'steps_steps.ogg'}");
    PlayFor(500);
    soundManager.CrossFadeStream(100, 0.5f, 5000, resources.GetStream("twin"), 0);
    PlayFor(110);

    EXPECT_EQ(soundManager.GetPlayingStream(), steps);
    EXPECT_NEAR(Listen().LevelAt(600) / fullLevel, 0.5f, 0.05f);
}

TEST_F(MusicTest, AfterAFadeToNothingTheNextMusicFadesInAtItsOwnPace)
{
    soundManager.CrossFadeStream(100, 1, 100, nullptr, 0);
    PlayFor(200);
    EXPECT_LT(Listen().Level(), silence);

    soundManager.CrossFadeStream(100, 1, 1000, high, 0);
    PlayFor(500);
    EXPECT_NEAR(high->GetLevel(), 0.5f, 0.01f);
    PlayFor(600);
    EXPECT_GT(Listen().LevelAt(1000), 0.2f);

    soundManager.CrossFadeStream(100, 1, 100, nullptr, 0);
    EXPECT_FALSE(soundManager.PauseStream(0));
    EXPECT_LT(Listen().Level(), silence);
}

TEST_F(MusicTest, APauseKeepsThePosition)
{
    soundManager.SwitchStream(steps);
    PlayFor(400);
    EXPECT_TRUE(soundManager.PauseStream(0));
    EXPECT_FALSE(soundManager.PauseStream(0));
    EXPECT_TRUE(soundManager.SwitchStream(steps));
    EXPECT_LT(Listen(700).Level(), silence);

    soundManager.SwitchStream(nullptr);
    EXPECT_FALSE(soundManager.IsPaused());
    EXPECT_NEAR(Listen(90).Frequency(), 300, 20);
    PlayFor(20);
    EXPECT_NEAR(Listen(90).Frequency(), 600, 20);
}

TEST_F(MusicTest, AFadedPauseComesAtTheEndOfItsFadeAndACrossFadeUndoesIt)
{
    EXPECT_FALSE(soundManager.PauseStream(500));
    PlayFor(250);
    EXPECT_TRUE(soundManager.IsPausePending());
    EXPECT_NEAR(LowLevel(), 0.5f, 0.03f);
    PlayFor(270);
    EXPECT_TRUE(soundManager.IsPaused());

    soundManager.CrossFadeStream(100, 1, 100, low, 0);
    PlayFor(110);
    EXPECT_NEAR(LowLevel(), 1, 0.05f);
}

TEST_F(MusicTest, APauseDuringACrossFadeKeepsTheIncomingMusic)
{
    soundManager.CrossFadeStream(1000, 1, 100, high, 0);
    PlayFor(200);
    EXPECT_TRUE(soundManager.PauseStream(0));
    EXPECT_LT(Listen().Level(), silence);
    soundManager.SwitchStream(nullptr);
    EXPECT_NEAR(Listen().Frequency(), 1000, 15);
}

TEST_F(MusicTest, ScriptsFadeTheMusicAndLoudFilesDoNotWrap)
{
    Run("setStreamVolumeTimed(0.2, 0)");
    PlayFor(10);
    EXPECT_NEAR(LowLevel(), 0.2f, 0.02f);

    soundManager.SwitchStream(AddMusic("loud", "tone440.mp3", "volume = 1.2"));
    Listen();
    EXPECT_NEAR(LowLevel(), 1, 0.05f);
}

TEST_F(MusicTest, StoppedOrFailedMusicIsOpenedAgain)
{
    EXPECT_TRUE(soundManager.StopMusic());
    EXPECT_LT(Listen().Level(), silence);
    EXPECT_TRUE(soundManager.SwitchStream(low));
    EXPECT_NEAR(Listen().Frequency(), 440, 15);

    content.Write("high_tone1000.ogg", "no music");
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        EXPECT_FALSE(soundManager.SwitchStream(high));
        EXPECT_THAT(TakeLog(), testing::HasSubstr("high_tone1000.ogg'. Seems to be wrong file format!"));
    }
}
} // namespace
} // namespace QV
