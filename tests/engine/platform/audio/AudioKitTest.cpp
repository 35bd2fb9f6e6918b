#include "engine/platform/audio/AudioKit.h"

#include "tests/engine/platform/support/Loopback.h"
#include "tests/engine/platform/support/Media.h"

#include <gtest/gtest.h>

#include <atomic>

using namespace Audio;
using namespace QV::Testing;

namespace
{
constexpr int channelCount = 4;

SampleHandle LoadSample(const std::string& file)
{
    return FSOUND_Sample_Load(std::as_bytes(std::span(file)));
}

class AudioKitTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(FSOUND_Init(44100, channelCount)); }
    void TearDown() override { FSOUND_Close(); }

    Loopback output;
};

TEST_F(AudioKitTest, BothFormatsPlayAtTheirOwnRateAndEnd)
{
    const struct
    {
        const char* file;
        unsigned frames;
        float hertz;
    } cases[] = {{"tone440.mp3", 44100, 440}, {"tone1000.ogg", 44100, 1000}, {"tone440_22k.ogg", 22050, 440}};

    for (const auto& [file, frames, hertz] : cases)
    {
        SCOPED_TRACE(file);
        const SampleHandle sample = LoadSample(ReadMedia(file));
        EXPECT_EQ(FSOUND_Sample_GetLength(sample), frames);

        const int channel = FSOUND_PlaySound(sample);
        const Recording start = output.Listen(950);
        EXPECT_NEAR(start.Frequency(), hertz, 5);
        EXPECT_GT(start.Left(), 0.25f);
        EXPECT_NEAR(start.Left(), start.Right(), 0.01f);

        output.Listen();
        EXPECT_LT(output.Listen().Level(), 0.001f);
        EXPECT_FALSE(FSOUND_StopSound(channel));
    }
}

TEST_F(AudioKitTest, MonoAndStereoSoundsPanAllTheWay)
{
    for (const char* file : {"tone440.mp3", "tone1000.ogg"})
    {
        SCOPED_TRACE(file);
        const int channel = FSOUND_PlaySound(LoadSample(ReadMedia(file)));
        const auto balanceAt = [&](int pan) {
            FSOUND_SetPan(channel, pan);
            const Recording mix = output.Listen();
            return mix.Right() / (mix.Left() + mix.Right());
        };

        EXPECT_NEAR(balanceAt(0), 0, 0.01f);
        EXPECT_NEAR(balanceAt(128), 0.5f, 0.01f);
        EXPECT_NEAR(balanceAt(192), 0.75f, 0.2f);
        EXPECT_NEAR(balanceAt(255), 1, 0.01f);
        EXPECT_NEAR(balanceAt(300), 1, 0.01f);
        FSOUND_StopSound(channel);
    }
}

TEST_F(AudioKitTest, AChannelKeepsItsLoopModeAndWaitsWhilePaused)
{
    const SampleHandle sample = LoadSample(ReadMedia("steps.ogg"));
    FSOUND_Sample_SetMode(sample, LoopMode::Normal);
    const int channel = FSOUND_PlaySoundEx(sample, true);
    FSOUND_Sample_SetMode(sample, LoopMode::Off);

    EXPECT_EQ(output.Listen(600).Level(), 0);
    FSOUND_SetPaused(channel, false);
    EXPECT_NEAR(output.Listen(450).Frequency(), 300, 10);

    FSOUND_SetPaused(channel, true);
    EXPECT_LT(output.Listen(700).Level(), 0.001f);
    FSOUND_SetPaused(channel, false);
    output.Listen(100);
    FSOUND_SetPaused(channel, false);
    EXPECT_NEAR(output.Listen(400).Frequency(), 600, 10);
    output.Listen(100);
    EXPECT_NEAR(output.Listen(400).Frequency(), 300, 10);
}

TEST_F(AudioKitTest, StaleHandlesNeverReachTheSoundThatTookTheirPlace)
{
    const SampleHandle sample = LoadSample(ReadMedia("tone440.mp3"));
    const int stale = FSOUND_PlaySound(sample);
    FSOUND_StopSound(stale);
    for (int i = 0; i < channelCount; ++i)
        EXPECT_GT(FSOUND_PlaySound(sample), 0);
    EXPECT_EQ(FSOUND_PlaySound(sample), noChannel);

    for (const int channel : {stale, noChannel, 0})
        EXPECT_FALSE(FSOUND_StopSound(channel)) << channel;
    EXPECT_GT(output.Listen().Level(), 1);

    FSOUND_Sample_Free(sample);
    EXPECT_LT(output.Listen().Level(), 0.001f);
    EXPECT_EQ(FSOUND_PlaySound(sample), noChannel);
    EXPECT_FALSE(FSOUND_Stream_Close(StreamHandle::None));
}

TEST_F(AudioKitTest, BadFilesGiveAnError)
{
    const std::string ogg = ReadMedia("tone1000.ogg");
    const std::string mp3 = ReadMedia("tone440.mp3");
    const std::string id3Tag = std::string("ID3\3\0\0\0\0\4\0", 10) + std::string(512, '\0');
    ASSERT_NE(LoadSample(id3Tag + mp3), SampleHandle::None);

    const struct
    {
        const char* what;
        std::string file;
        Error error;
    } cases[] = {
        {"empty", "", Error::UnknownFormat},
        {"m4a", std::string("\0\0\0 ftypM4A ", 12) + std::string(500, 'x'), Error::UnknownFormat},
        {"ogg cut in its headers", ogg.substr(0, 100), Error::DamagedFile},
        {"ogg cut near its end", ogg.substr(0, ogg.size() - 50), Error::DamagedFile},
        {"ogg corrupted", std::string(ogg).replace(ogg.size() - 200, 20, 20, 'x'), Error::DamagedFile},
        {"mp3 cut in its first frame", mp3.substr(0, 20), Error::DamagedFile},
        {"mp3 cut in half", mp3.substr(0, mp3.size() / 2), Error::DamagedFile},
        {"mp3 with a long tag cut in half", id3Tag + mp3.substr(0, mp3.size() / 2), Error::DamagedFile},
    };

    for (const auto& [what, file, error] : cases)
    {
        EXPECT_EQ(LoadSample(file), SampleHandle::None) << what;
        EXPECT_EQ(FSOUND_GetError(), static_cast<int>(error)) << what;
    }
}

TEST_F(AudioKitTest, AUserStreamPullsWholeBuffersAsTimePassesAndIgnoresTheMasterVolume)
{
    int pulls = 0;
    const auto fill = [&](std::span<std::int16_t> samples) {
        EXPECT_EQ(samples.size_bytes(), 16384u);
        std::ranges::fill(samples, 10000);
        ++pulls;
    };
    EXPECT_EQ(FSOUND_Stream_Create(fill, 16384, {3, 44100}), StreamHandle::None);

    const StreamHandle stream = FSOUND_Stream_Create(fill, 16384, {2, 40960});
    const int channel = FSOUND_Stream_Play(stream);
    EXPECT_EQ(FSOUND_Stream_Play(stream), channel);
    FSOUND_SetVolume(channel, 255);
    FSOUND_SetSFXMasterVolume(0);
    EXPECT_GT(output.Listen(2000).Level(), 0.3f);
    EXPECT_NEAR(pulls, 21, 1);

    FSOUND_SetPaused(channel, true);
    EXPECT_LT(output.Listen(1000).Level(), 0.001f);
    EXPECT_TRUE(FSOUND_Stream_Stop(stream));
    EXPECT_TRUE(FSOUND_Stream_Stop(stream));
    EXPECT_TRUE(FSOUND_Stream_Close(stream));
    output.Listen(1000);
    EXPECT_NEAR(pulls, 21, 1);
}

/// OpenAL chooses its drivers once, so each of these runs in a process of its own.
class AudioDeviceDeathTest : public testing::Test
{
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }

    static bool InitWithDriver(const char* driver)
    {
        setenv("ALSOFT_DRIVERS", driver, 1);
        return FSOUND_Init(44100, channelCount);
    }

    static bool PlaysOnItsOwnThreadUntilClosed()
    {
        std::atomic<int> pulls = 0;
        const auto count = [&](std::span<std::int16_t>) {
            ++pulls;
            pulls.notify_one();
        };
        if (!InitWithDriver("null") || FSOUND_Stream_Play(FSOUND_Stream_Create(count, 4096, {2, 44100})) < 0)
            return false;

        // Well beyond what the stream reads ahead.
        for (int seen = 0; seen < 12; seen = pulls)
            pulls.wait(seen);
        FSOUND_Close();
        return FSOUND_GetOutputRate() == 0;
    }
};

TEST_F(AudioDeviceDeathTest, AMissingDeviceFailsWithoutAWordOnTheTerminal)
{
    setenv("ALSA_CONFIG_PATH", "/dev/null", 1);
    EXPECT_EXIT(std::exit(InitWithDriver("alsa") ? 0 : FSOUND_GetError()), testing::ExitedWithCode(3), "^$");
}

TEST_F(AudioDeviceDeathTest, ADeviceIsFedInTheBackground)
{
    EXPECT_EXIT(std::exit(PlaysOnItsOwnThreadUntilClosed() ? 0 : 1), testing::ExitedWithCode(0), "^$");
}
} // namespace
