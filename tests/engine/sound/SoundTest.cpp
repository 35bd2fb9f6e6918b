#include "tests/engine/sound/support/SoundTest.h"

#include "engine/core/messages/Message.h"
#include "engine/io/resources/ResourceObject.h"
#include "engine/platform/audio/AudioKit.h"
#include "tests/engine/core/support/FakeGameWindow.h"
#include "tests/engine/io/support/IoTest.h"

namespace QV
{
namespace
{
using testing::HasSubstr;
using Testing::ReadMedia;

constexpr float silence = 0.001f;

class SoundTest : public WithSound<IoTest>
{
protected:
    /// Plays a second of a fresh sound, and gives the start of it.
    Testing::Recording Hear(const std::string& keys, float volume, float pan, float pitch)
    {
        const int channel = AddSound("s" + std::to_string(++sounds), keys)->PlaySample(volume, pan, pitch);
        const Testing::Recording start = Listen(310);
        FSOUND_StopSound(channel);
        return start;
    }

    Testing::FakeGameWindow window;
    int sounds = 0;
};

TEST_F(SoundTest, APlayMultipliesTheDefaultsOfItsSound)
{
    const float full = Hear("", 1, 0, 1).Level();
    soundManager.SetMusicVolume(0.3f);

    EXPECT_NEAR(Hear("volume = 0.5", 0.5f, 0, 1).Level() / full, 0.25f, 0.01f);
    EXPECT_NEAR(Hear("volume = nil", 1, 0, 1).Level() / full, 0.5f, 0.01f);
    EXPECT_NEAR(Hear("", 7, 0, 1).Level() / full, 1, 0.01f);
    EXPECT_NEAR(Hear("volume = 0.5", Sound::MusicVolume, 0, 1).Level() / full, 0.3f, 0.01f);

    EXPECT_NEAR(Hear("pitch = 1.5", 1, 0, 2).Frequency(), 1320, 5);
    EXPECT_LT(Hear("", 1, 2, 1).Left(), 0.01f);
    EXPECT_LT(Hear("panning = -1", 1, 3, 1).Right(), 0.01f);
    EXPECT_NEAR(Hear("panning = 0", 1, 1, 1).Left(), full, 0.01f);
}

TEST_F(SoundTest, LengthCountsAtTheMixingRateAndFrequencyIsBounded)
{
    const auto sound = AddSound("a");
    EXPECT_EQ(sound->GetLengthMs(), 1000);
    EXPECT_EQ(AddSound("b", "", "tone440_22k.ogg")->GetLengthMs(), 500);
    EXPECT_EQ(sound->GetFrequency(0), 100);
    EXPECT_EQ(sound->GetFrequency(1e30f), 705600);

    // Without its first frame, which states the length, an MP3 file can simply be repeated.
    const std::string second = ReadMedia("tone440.mp3");
    std::string file;
    for (int i = 0; i < 100; ++i)
        file += second.substr(second.find("\xFF\xFB", 4));
    content.Write("long.mp3", file);
    ASSERT_TRUE(sound->Load("long.mp3"));
    EXPECT_GT(sound->GetLengthMs(), 100'000);
}

TEST_F(SoundTest, EachVolumeReachesOnlyItsOwnKindOfSound)
{
    AddSound("effect")->PlaySample(1, 0, 1, true);
    soundManager.SwitchStream(AddMusic("music", "tone1000.ogg"));
    const Testing::Recording full = Listen();

    soundManager.SetSoundVolume(0.5f);
    soundManager.SetMusicVolume(0.2f);
    const Testing::Recording quiet = Listen();
    EXPECT_NEAR(quiet.LevelAt(440) / full.LevelAt(440), 0.5f, 0.02f);
    EXPECT_NEAR(quiet.LevelAt(1000) / full.LevelAt(1000), 0.2f, 0.02f);

    soundManager.SetSoundVolume(1.5f);
    EXPECT_EQ(soundManager.GetSoundVolume(), 1);
}

TEST_F(SoundTest, AllIsSilentWhileTheWindowIsAwayOrTheGameIsMuted)
{
    AddSound("effect")->PlaySample(1, 0, 1, true);
    soundManager.SwitchStream(AddMusic("music", "tone1000.ogg"));
    const float full = Listen().Level();

    const std::function<void(bool)> causes[] = {
        [&](bool on) {
            window.active = !on;
            soundManager.OnMessage(Message(MessageId::ActiveChanged));
        },
        [&](bool on) {
            window.iconified = on;
            soundManager.CheckWindowState();
        },
        [&](bool on) { soundManager.SetMuted(on); },
    };
    for (const auto& silenceBy : causes)
    {
        silenceBy(true);
        soundManager.SetSoundVolume(1);
        EXPECT_LT(output.Listen().Level(), silence);
        silenceBy(false);
        EXPECT_NEAR(output.Listen().Level(), full, 0.05f);
    }
}

TEST_F(SoundTest, ScriptsStartAndStopNamedLoops)
{
    AddSound("low");
    AddSound("high", "", "tone1000.ogg");
    Run("loopSound('low') loopSound('low') loopSound('high') loopSound('unknown') stopLoop('never')");
    Listen(1300);
    EXPECT_GT(Listen().LevelAt(440), 0.5f);

    soundManager.PauseLoops(true);
    EXPECT_LT(Listen().Level(), silence);
    soundManager.PauseLoops(false);
    Run("stopLoop('low')");
    EXPECT_LT(Listen().LevelAt(440), 0.01f);
    EXPECT_GT(Listen().LevelAt(1000), 0.2f);

    for (const char* stopAll : {"stopAllLoops()", "stopLoop('')"})
    {
        Run("loopSound('low')");
        Run(stopAll);
        EXPECT_LT(Listen().Level(), silence) << stopAll;
    }
}

TEST_F(SoundTest, AKeyHoldsOneLoop)
{
    const auto sound = AddSound("hum");
    sound->PlayLoop("oven");
    const float one = Listen().Level();
    sound->PlayLoop("oven");
    sound->StopLoop("other");
    EXPECT_NEAR(Listen().Level(), one, 0.02f);
    sound->StopLoop("oven");
    EXPECT_LT(Listen().Level(), silence);
}

TEST_F(SoundTest, ResourcesFindTheirFileInAnyFormat)
{
    for (const char* name : {"both.mp3", "both.ogg", "only.ogg", "apple.m4a", "d_mp3/x.mp3", "loud.OGG"})
        content.Write(name, ReadMedia("tone440.mp3"));

    const struct
    {
        std::string kind;
        std::string listed;
        const char* found;
    } cases[] = {{"Sound", "both.ogg", "both.mp3"},       {"Stream", "both.mp3", "both.ogg"},
                 {"Sound", "only.mp3", "only.ogg"},       {"Stream", "apple.ogg", "apple.m4a"},
                 {"Sound", "d_ogg/x.ogg", "d_mp3/x.mp3"}, {"Sound", "loud.OGG", "loud.OGG"}};

    for (const auto& [kind, listed, found] : cases)
    {
        const std::string id = kind + listed;
        AddResources("{class = '" + kind + "', id = '" + id + "', sections = 's', file = '" + listed + "'}");
        const auto resource = resources.GetLoadedResource(id);
        ASSERT_TRUE(resource) << id;
        EXPECT_EQ(resource->GetFile(), found);
    }
}

TEST_F(SoundTest, MissingAndDamagedSoundsAreNotHandedOut)
{
    content.Write("bad.mp3", "no sound");
    AddResources("{class = 'Sound', id = 'bad', sections = 's', file = 'bad.mp3'},"
                 "{class = 'Sound', id = 'gone', sections = 's', file = 'gone.mp3'},"
                 "{class = 'Stream', id = 'tune', sections = 's', file = 'gone.ogg'}");

    for (int request = 0; request < 2; ++request)
    {
        EXPECT_FALSE(resources.GetSound("bad"));
        EXPECT_FALSE(resources.GetSound("gone"));
        EXPECT_FALSE(resources.GetStream("tune"));
    }
    EXPECT_EQ(resources.FindResource("bad")->GetError(), ResourceError::Unspecified);
    EXPECT_EQ(resources.FindResource("gone")->GetError(), ResourceError::FileNotFound);
    EXPECT_THAT(TakeLog(), HasSubstr("'bad.mp3': Unknown file format"));

    EXPECT_EQ(Sound(1, 1, 1).PlaySample(), Audio::noChannel);
    EXPECT_THAT(TakeLog(), HasSubstr("ERROR: Sample not found!"));
}

TEST_F(SoundTest, APurgeEndsOnlyTheSoundsThatNobodyHolds)
{
    AddSound("dropped")->PlaySample();
    const auto held = AddSound("held", "", "tone1000.ogg");
    held->PlaySample();
    resources.Purge();

    const Testing::Recording mix = Listen();
    EXPECT_LT(mix.LevelAt(440), 0.01f);
    EXPECT_GT(mix.LevelAt(1000), 0.2f);
    EXPECT_EQ(resources.GetSound("held"), held);
}

using NoSoundDeviceTest = IoTest;

TEST_F(NoSoundDeviceTest, EverythingIsNeutral)
{
    Audio::SelectOutput(Audio::Output::None);
    SoundManager manager(&lua);
    Audio::SelectOutput(Audio::Output::Device);
    const Testing::ScopedService entry{&Services::soundManager, &manager};
    EXPECT_THAT(TakeLog(), HasSubstr("ERROR: Audio is not available. 'Error initializing output device.' (id: 3)"));

    Sound sound(1, 1, 1);
    EXPECT_TRUE(sound.Load("missing.mp3"));
    EXPECT_EQ(sound.PlayLoop("key"), Audio::noChannel);
    EXPECT_EQ(sound.GetLengthMs(), 0);
    EXPECT_FALSE(manager.SwitchStream(std::make_shared<SoundStream>()));
    EXPECT_FALSE(manager.PauseStream(0));
    Run("loopSound('a') stopLoop('a') stopAllLoops() setStreamVolumeTimed(1, 10)");
    manager.SetSoundVolume(0.25f);
    EXPECT_EQ(manager.GetSoundVolume(), 0.25f);
    EXPECT_EQ(TakeLog(), "");
}
} // namespace
} // namespace QV
