#include "engine/platform/audio/AudioKit.h"
#include "engine/platform/audio/SoundDecoder.h"
#include "tests/engine/platform/support/Loopback.h"

#include <gtest/gtest.h>

#include <sndfile.h>

#include <cmath>
#include <numbers>

using namespace Audio;
using namespace QV::Testing;

namespace
{
constexpr int seconds = 3;
constexpr int hissMs = 100;

/// A file in memory, for the kit's stream callbacks to read.
struct MemoryFile
{
    std::string bytes;
    sf_count_t position = 0;
};

MemoryFile& File(void* userData)
{
    return *static_cast<MemoryFile*>(userData);
}

/// Three seconds of a 440 Hz tone that starts with a tenth of a second of hiss. The hiss makes the first frames of a
/// file whose bit rate varies larger than the rest, so that a length estimated from the first frame falls short.
std::vector<std::int16_t> MakeHissThenTone(int rate, int channels)
{
    std::vector<std::int16_t> samples;
    unsigned noise = 1;
    for (int frame = 0; frame < seconds * rate; ++frame)
    {
        noise = noise * 1664525u + 1013904223u;
        const double tone = 0.5 * std::sin(2 * std::numbers::pi * 440 * frame / rate);
        const double value = frame < rate * hissMs / 1000 ? (static_cast<int>(noise >> 16) - 32768) / 65536.0 : tone;
        samples.insert(samples.end(), channels, static_cast<std::int16_t>(value * INT16_MAX));
    }
    return samples;
}

/// Encoded as libsndfile has lame do it, with the Info header. The compression runs from 0 (best) to 1 (smallest).
std::string EncodeMp3(int rate, int channels, int bitRateMode, double compression)
{
    // A real file: the encoder goes back to its start at the end, to write the header.
    std::FILE* file = std::tmpfile();
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
    SNDFILE* encoder = sf_open_fd(fileno(file), SFM_WRITE, &info, false);
    EXPECT_TRUE(encoder) << sf_strerror(nullptr);
    sf_command(encoder, SFC_SET_BITRATE_MODE, &bitRateMode, sizeof bitRateMode);
    sf_command(encoder, SFC_SET_COMPRESSION_LEVEL, &compression, sizeof compression);
    const std::vector<std::int16_t> samples = MakeHissThenTone(rate, channels);
    sf_write_short(encoder, samples.data(), std::ssize(samples));
    sf_close(encoder);

    std::string bytes(std::ftell(file), '\0');
    std::rewind(file);
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
    std::fclose(file);
    return bytes;
}

/// The size of the MP3 frame that starts the text; 0 when none does.
std::size_t GetFrameSize(std::string_view frame)
{
    // In kbps: for MPEG-2 and 2.5, then for MPEG-1.
    static constexpr int bitRates[2][16] = {{0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0},
                                            {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0}};
    static constexpr int ratesMpeg1[4] = {44100, 48000, 32000, 0};
    if (frame.size() < 4)
        return 0;
    const auto byte = [&](std::size_t index) {
        return static_cast<unsigned>(static_cast<unsigned char>(frame[index]));
    };
    if (byte(0) != 0xFF || (byte(1) & 0xE0) != 0xE0)
        return 0;

    const bool mpeg1 = (byte(1) >> 3 & 3) == 3;
    const int bitRate = bitRates[mpeg1 ? 1 : 0][byte(2) >> 4] * 1000;
    const int rate = ratesMpeg1[byte(2) >> 2 & 3] / (mpeg1 ? 1 : 2);
    const int padding = byte(2) >> 1 & 1;
    return rate == 0 ? 0 : (mpeg1 ? 144 : 72) * bitRate / rate + padding;
}

int CountFrames(std::string_view file)
{
    int count = 0;
    for (std::size_t size; (size = GetFrameSize(file)) != 0; file.remove_prefix(std::min(size, file.size())))
        ++count;
    return count;
}

/// The same file without the frame in front of the sound that says how long the sound is, if it has one.
std::string WithoutHeader(const std::string& file)
{
    const std::string_view first = std::string_view(file).substr(0, GetFrameSize(file));
    const bool hasHeader = first.find("Xing") != first.npos || first.find("Info") != first.npos;
    return hasHeader ? file.substr(first.size()) : file;
}

std::vector<std::int16_t> Decode(const std::string& file)
{
    SoundDecoder decoder(
        std::vector<std::byte>(std::as_bytes(std::span(file)).begin(), std::as_bytes(std::span(file)).end()));
    EXPECT_EQ(decoder.GetError(), Error::None);
    return decoder.GetError() == Error::None ? decoder.ReadAll() : std::vector<std::int16_t>();
}

/// Where the whole of `part` lies in `whole`, give or take rounding, starting at most `maxOffset` samples in; -1 if
/// not.
std::ptrdiff_t FindIn(const std::vector<std::int16_t>& whole, const std::vector<std::int16_t>& part,
                      std::size_t maxOffset)
{
    constexpr int tolerance = 2;
    for (std::size_t offset = 0; offset <= maxOffset && offset + part.size() <= whole.size(); ++offset)
    {
        if (std::equal(part.begin(), part.end(), whole.begin() + offset,
                       [](std::int16_t a, std::int16_t b) { return std::abs(a - b) <= tolerance; }))
            return static_cast<std::ptrdiff_t>(offset);
    }
    return -1;
}

struct Case
{
    int rate;
    int channels;
    /// About 32 kbps in the two mono cases.
    double compression;
};
constexpr Case cases[] = {{22050, 1, 0.3}, {44100, 1, 1.0}, {44100, 2, 1.0}};

int GetFrameSamples(int rate)
{
    return rate > 24000 ? 1152 : 576;
}

TEST(Mp3LengthTest, AVariableRateFileWithoutHeaderDecodesToItsLastFrame)
{
    constexpr std::size_t oneFrame = 1152;
    for (const auto& [rate, channels, compression] : cases)
    {
        SCOPED_TRACE(testing::Message() << rate << " Hz, " << channels << " channels");
        const std::string withHeader = EncodeMp3(rate, channels, SF_BITRATE_MODE_AVERAGE, compression);
        const std::string bare = WithoutHeader(withHeader);
        ASSERT_LT(bare.size(), withHeader.size());
        const std::vector<std::int16_t> whole = Decode(bare);
        const std::size_t frames = whole.size() / channels;
        EXPECT_EQ(frames, static_cast<std::size_t>(CountFrames(bare) * GetFrameSamples(rate)));

        // The header also says how much of the first and of the last frame is the encoder's padding.
        const std::vector<std::int16_t> trimmed = Decode(withHeader);
        EXPECT_EQ(trimmed.size() / channels, static_cast<std::size_t>(seconds * rate));
        const std::ptrdiff_t offset = FindIn(whole, trimmed, oneFrame * channels);
        EXPECT_GE(offset, 0) << "the sound with its header lies whole in the sound without";
        EXPECT_LE(whole.size() - offset - trimmed.size(), oneFrame * channels);

        const std::size_t constantFrames =
            Decode(WithoutHeader(EncodeMp3(rate, channels, SF_BITRATE_MODE_CONSTANT, compression))).size() / channels;
        EXPECT_NEAR(static_cast<double>(constantFrames), static_cast<double>(frames), oneFrame);
    }
}

class Mp3StreamTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FSOUND_Init(44100, 2));
        FSOUND_File_SetCallbacks({
            .open = [](void* file, const char*) { return file; },
            .close = [](void*) {},
            .read =
                [](void* file, void* to, int size) {
                    MemoryFile& memory = File(file);
                    const int count = std::clamp<int>(std::ssize(memory.bytes) - memory.position, 0, size);
                    std::memcpy(to, memory.bytes.data() + memory.position, count);
                    memory.position += count;
                    return count;
                },
            .seek =
                [](void* file, int position, signed char mode) {
                    MemoryFile& memory = File(file);
                    const sf_count_t base = mode == SEEK_SET   ? 0
                                            : mode == SEEK_CUR ? memory.position
                                                               : memory.bytes.size();
                    return static_cast<int>(memory.position = base + position);
                },
            .tell = [](void* file) { return static_cast<int>(File(file).position); },
        });
    }
    void TearDown() override { FSOUND_Close(); }

    Loopback output;
};

TEST_F(Mp3StreamTest, AVariableRateFileWithoutHeaderPlaysToItsEndAndLoopsFromThere)
{
    for (const auto& [rate, channels, compression] : cases)
    {
        SCOPED_TRACE(testing::Message() << rate << " Hz, " << channels << " channels");
        MemoryFile file{WithoutHeader(EncodeMp3(rate, channels, SF_BITRATE_MODE_AVERAGE, compression))};
        const std::uint64_t frames = CountFrames(file.bytes) * GetFrameSamples(rate);

        const StreamHandle once = FSOUND_Stream_Open("once.mp3", LoopMode::Off, &file);
        const int channel = FSOUND_Stream_Play(once);
        output.Listen(seconds * 1000 - 100);
        // The encoder's stereo at this rate hisses, so it is the tone's own level that shows whether it plays.
        EXPECT_GT(output.Listen(60).LevelAt(440), 0.15f) << "the tone plays to its last tenth of a second";
        output.Listen(200);
        EXPECT_LT(output.Listen().Level(), 0.001f);
        EXPECT_FALSE(FSOUND_StopSound(channel));
        FSOUND_Stream_Close(once);

        file.position = 0;
        const StreamHandle looped = FSOUND_Stream_Open("looped.mp3", LoopMode::Normal, &file);
        FSOUND_Stream_Play(looped);
        EXPECT_TRUE(FSOUND_Stream_SetPosition(looped, frames - rate / 20));
        output.Listen(150);
        EXPECT_GT(output.Listen(30).Level(), 0.1f) << "it plays on from its start";
        EXPECT_LT(FSOUND_Stream_GetPosition(looped), static_cast<std::uint64_t>(rate / 5));
        FSOUND_Stream_Close(looped);
    }
}
} // namespace
